// Feeds one input to the reader that its extension picks, through the load dispatch on a stream
// over the input's memory (no run touches the file system), and checks that the picture left
// behind is one the rest of the program can walk safely.
#include "decode/formats.h"
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>
#include <cstring>

#ifndef FUZZ_EXTENSION
#error "FUZZ_EXTENSION names the reader"
#endif

namespace {

Picture picture;  // zero-filled, like the program's current picture
const char* const path = "input." FUZZ_EXTENSION;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Touches the ends of what the record says it owns, so that a record that claims more than it
// holds shows up under the address sanitizer.
void WalkPicture(const Picture& p) {
  if (!p.pixels) return;
  Check(p.bitsPerPixel == 1 || p.bitsPerPixel == 4 || p.bitsPerPixel == 8 || p.bitsPerPixel == 24);
  Check(p.width > 0 && p.height > 0);
  Check(p.rowBytes % 4 == 0 && p.rowBytes * 8ull >= uint64_t(p.width) * p.bitsPerPixel);
  Check(uint64_t(p.rowBytes) * uint64_t(p.height) == p.imageSize);
  Check(int64_t(p.width) * p.height <= kMaxPicturePixels);
  Check(p.palette == nullptr || p.bitsPerPixel < 24);
  // The first and last byte of the block and of every row (rows are cheap next to decoding,
  // while a declared picture of gigabytes is never touched whole).
  volatile uint8_t sum = p.pixels[0] + p.pixels[p.imageSize - 1];
  if (p.imageSize <= (64u << 20)) {
    for (int32_t y = 0; y < p.height; ++y) {
      sum = sum + p.pixels[size_t(y) * p.rowBytes] + p.pixels[size_t(y + 1) * p.rowBytes - 1];
    }
  }
  if (p.palette) {
    for (int i = 0; i < (1 << p.bitsPerPixel) * 3; ++i) sum = sum + p.palette[i];
  }
  Check(std::memchr(p.name, '\0', sizeof p.name) != nullptr);
}

// One load of the input's page, with the checks on what it leaves; the file's page count.
int LoadPage(const uint8_t* data, size_t size, int page) {
  // An empty buffer is no stream to the C library; an empty file is.
  FILE* file =
      size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  LoadContext context{};
  context.page = page;
  int result = LoadPictureStream(&picture, file, path, &context);
  std::fclose(file);
  Check(result <= 0);
  Check(result != 0 || picture.pixels != nullptr || picture.noPicture);
  // A failed load keeps no pixels (an incomplete picture keeps the rows read), and only a
  // declared size beyond the limit says so.
  Check(result == 0 || (result == kLoadShortRead && context.incomplete) ||
        picture.pixels == nullptr);
  Check(!context.tooLarge || result == kLoadNoMemory);
  Check(context.pageCount >= 1);
  WalkPicture(picture);
  FreePicture(&picture);
  std::memset(&picture, 0, sizeof picture);
  return context.pageCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef FUZZ_DISPLAY_BYTE
  // The first byte picks the display depth, so that every quantizing path is reached.
  static const int depths[] = {1, 4, 8, 24, 32};
  if (size == 0) return 0;
  displayBits = depths[data[0] % 5];
  ++data;
  --size;
#endif
  // The first page, and the last of a file of several.
  int pages = LoadPage(data, size, 0);
  if (pages > 1) LoadPage(data, size, pages - 1);
  return 0;
}

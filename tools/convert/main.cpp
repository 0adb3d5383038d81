// taviro-convert: decodes a picture with the program's own readers.
//   taviro-convert info FILE
//   taviro-convert decode [--display-bits N] FILE OUT
#include "decode/formats.h"
#include "decode/picture.h"
#include "tools/convert/host.h"
#include "tools/convert/write_image.h"

#ifdef TAVIRO_CONVERT_REDUCE
#include "reduce/reduce.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: taviro-convert info FILE\n"
               "       taviro-convert decode [--display-bits N] FILE OUT\n");
  return kExitUsage;
}

// Releases the picture's blocks on every way out.
struct PictureHolder {
  Picture picture{};
  ~PictureHolder() { FreePicture(&picture); }
};

int Info(const char* path) {
  PictureHolder holder;
  Picture& picture = holder.picture;
  int result = LoadPictureFile(&picture, path);
  unsigned bits = picture.bitsPerPixel;
  unsigned colours = bits >= 1 && bits < 24 ? 1u << bits : 0;
  std::printf("result=%d width=%d height=%d bits=%u sourceBits=%u colours=%u\n", result,
              picture.width, picture.height, bits, picture.sourceBits, colours);
  return result == kLoadOk ? 0 : kExitFailed;
}

// Reduces the picture to the display's depth as the viewer does after a load.
bool ReduceToDisplay(Picture* picture, int displayBits) {
#ifdef TAVIRO_CONVERT_REDUCE
  Picture second{};
  if (AllocatePicture(&second, displayBits, picture->width, picture->height) != kLoadOk) {
    FreePicture(&second);
    std::fprintf(stderr, "taviro-convert: not enough memory to reduce the colours\n");
    return false;
  }
  ReduceColours(picture, &second);
  FreePicture(picture);
  *picture = second;
  return true;
#else
  std::fprintf(stderr,
               "taviro-convert: this build has no colour reduction; --display-bits %d needs it\n",
               displayBits);
  return false;
#endif
}

bool ParseBits(const char* text, int* bits) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 32) return false;
  *bits = static_cast<int>(value);
  return true;
}

int Decode(int argc, char** argv) {
  int at = 0;
  if (argc >= 1 && std::strcmp(argv[0], "--display-bits") == 0) {
    if (argc < 2 || !ParseBits(argv[1], &convertDisplayBits)) {
      std::fprintf(stderr, "taviro-convert: --display-bits takes a number from 1 to 32\n");
      return kExitUsage;
    }
    at = 2;
  }
  if (argc - at != 2) return Usage();
  const char* path = argv[at];
  const char* out = argv[at + 1];

  PictureHolder holder;
  Picture& picture = holder.picture;
  int result = LoadPictureFile(&picture, path);
  if (result != kLoadOk) {
    std::fprintf(stderr, "taviro-convert: %s: load failed, result=%d\n", path, result);
    return kExitFailed;
  }
  if (picture.bitsPerPixel > static_cast<unsigned>(convertDisplayBits) &&
      !ReduceToDisplay(&picture, convertDisplayBits)) {
    return kExitFailed;
  }
  return WriteImageFile(&picture, out) == 0 ? 0 : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "info") == 0) return Info(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "decode") == 0) return Decode(argc - 2, argv + 2);
  return Usage();
}

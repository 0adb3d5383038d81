#include "decode/bmp.h"
#include "decode/owned.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr long kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kCoreHeader2Size = 64;
constexpr size_t kInfoHeaderRead = 40;

uint16_t Word(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Dword(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// What the reader takes from the headers of either kind.
struct BmpHeader {
  uint32_t pixelOffset;
  uint32_t headerSize;
  int32_t width;
  int32_t height;
  uint32_t planes;
  uint32_t bits;
  uint32_t compression;
  int entrySize;
};

int ReadHeaders(FILE* file, BmpHeader* header) {
  uint8_t bytes[kInfoHeaderRead];
  if (std::fread(bytes, 1, kFileHeaderSize, file) != kFileHeaderSize) return kLoadShortRead;
  header->pixelOffset = Dword(bytes + 10);
  if (std::fread(bytes, 1, 4, file) != 4) return kLoadShortRead;
  header->headerSize = Dword(bytes);
  if (std::fseek(file, kFileHeaderSize, SEEK_SET) != 0) return kLoadShortRead;

  if (header->headerSize == kCoreHeaderSize) {
    if (std::fread(bytes, 1, kCoreHeaderSize, file) != kCoreHeaderSize) return kLoadShortRead;
    header->width = static_cast<int16_t>(Word(bytes + 4));
    header->height = static_cast<int16_t>(Word(bytes + 6));
    header->planes = Word(bytes + 8);
    header->bits = Word(bytes + 10);
    header->compression = 0;
    header->entrySize = 3;
    return kLoadOk;
  }
  if (header->headerSize == kCoreHeader2Size) return kLoadUnsupported;
  if (std::fread(bytes, 1, kInfoHeaderRead, file) != kInfoHeaderRead) return kLoadShortRead;
  header->width = static_cast<int32_t>(Dword(bytes + 4));
  header->height = static_cast<int32_t>(Dword(bytes + 8));
  header->planes = Word(bytes + 12);
  header->bits = Word(bytes + 14);
  header->compression = Dword(bytes + 16);
  header->entrySize = 4;
  return kLoadOk;
}

// Depths whose file rows the reader understands: the DIB depths are read as they are, 16 and
// 32 bits are widened to 24. Anything else (no depth at all included) is refused.
bool KnownDepth(uint64_t depth) {
  return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 16 || depth == 32;
}

void ReadColourTable(Picture* picture, FILE* file, const BmpHeader& header) {
  // The room between header and pixels decides the count; none when it is negative.
  int64_t room = static_cast<int64_t>(header.pixelOffset) - kFileHeaderSize - header.headerSize;
  int64_t entries = room > 0 ? room / header.entrySize : 0;
  int64_t wanted = int64_t{1} << picture->bitsPerPixel;
  if (entries > wanted) entries = wanted;
  if (std::fseek(file, kFileHeaderSize + static_cast<long>(header.headerSize), SEEK_SET) != 0) {
    return;
  }
  uint8_t triples[256 * 3];
  int count = 0;
  for (; count < entries; ++count) {
    uint8_t entry[4];
    if (std::fread(entry, 1, header.entrySize, file) != static_cast<size_t>(header.entrySize)) {
      break;  // a cut file fails on its rows; the entries read so far are kept
    }
    std::memcpy(triples + count * 3, entry, 3);
  }
  CopyPalette(triples, picture->palette, count, 1);
}

// 5 bits to 8 by repeating the top bits below, so that 0 stays 0 and 31 becomes 255.
uint8_t Widen5(unsigned value) {
  return static_cast<uint8_t>(value << 3 | value >> 2);
}

}  // namespace

int ProbeBmp(FILE* file) {
  uint8_t magic[2];
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  if (std::fread(magic, 1, 2, file) != 2) return 0;
  return magic[0] == 'B' && magic[1] == 'M';
}

int LoadBmp(Picture* picture, FILE* file, LoadContext* context) {
  BmpHeader header{};
  int result = ReadHeaders(file, &header);
  if (result != kLoadOk) return result;
  if (header.compression != 0) return kLoadUnsupported;
  // Headers that leave no room or place the pixels inside themselves describe no bitmap.
  if (header.headerSize < kCoreHeaderSize) {
    return LoadFailure(context, kLoadDamaged, "damaged data: a bitmap header of %u bytes",
                       static_cast<unsigned>(header.headerSize));
  }
  if (header.pixelOffset < kFileHeaderSize + header.headerSize) {
    return LoadFailure(context, kLoadDamaged, "damaged data: the pixels begin inside the header");
  }
  if (header.width <= 0 || header.height == 0) {
    return LoadFailure(context, kLoadDamaged, "damaged data: a bitmap of %d x %d pixels",
                       static_cast<int>(header.width), static_cast<int>(header.height));
  }
  // A negative height is a bitmap stored top row first.
  bool topDown = header.height < 0;
  int64_t height = topDown ? -static_cast<int64_t>(header.height) : header.height;

  uint64_t depth = static_cast<uint64_t>(header.planes) * header.bits;
  if (!KnownDepth(depth)) return kLoadUnsupported;
  // A file too short for its rows still loads its bottom rows, from a pixel block that costs
  // only what they fill; a declared size beyond any display is refused from the header alone.
  if (CheckDeclaredSize(header.width, height, context) != kLoadOk) return kLoadNoMemory;
  // Rows are stored as they are: a file that holds less than half of its picture's rows is no
  // cut bitmap worth showing but a header with little behind it, whatever its size.
  uint64_t fileRow = (static_cast<uint64_t>(header.width) * depth + 31) / 32 * 4;
  int64_t size = StreamSize(file);
  int64_t available = size < 0 ? -1 : std::max<int64_t>(0, size - header.pixelOffset);
  if (available >= 0 &&
      static_cast<uint64_t>(available) < fileRow * static_cast<uint64_t>(height) / 2) {
    return LoadFailure(context, kLoadDamaged, "damaged data (the file is too small)");
  }
  if (AllocatePicture(picture, static_cast<int>(depth), header.width, static_cast<int>(height)) !=
      kLoadOk) {
    return kLoadNoMemory;
  }

  if (picture->palette) ReadColourTable(picture, file, header);

  if (std::fseek(file, static_cast<long>(header.pixelOffset), SEEK_SET) != 0) {
    return kLoadShortRead;
  }
  if (depth == 16 || depth == 32) {
    result = ReadBmpTrueColourRows(picture, file, static_cast<int>(depth), topDown, context);
  } else {
    result = ReadBmpRows(picture, file, topDown, context);
  }
  if (result == kLoadShortRead) {
    context->incomplete = 1;
    LoadFailure(context, result, "incomplete picture: the file ends in the pixel data");
  }
  return result;
}

// File rows have the layout of the stored rows, so each is read straight into its place; a row
// of any width fits.
int ReadBmpRows(Picture* picture, FILE* file, bool topDown, const LoadContext* context) {
  size_t length = picture->rowBytes;
  for (int i = 0; i < picture->height; ++i) {
    if (LoadStopped(context)) return kLoadStopped;
    int stored = topDown ? picture->height - 1 - i : i;
    uint8_t* row = picture->pixels + static_cast<size_t>(stored) * length;
    size_t got = std::fread(row, 1, length, file);
    if (got != length) {
      // A partly read row is not kept; the bytes that never came are still zero.
      std::memset(row, 0, got);
      return kLoadShortRead;
    }
  }
  return kLoadOk;
}

int ReadBmpTrueColourRows(Picture* picture, FILE* file, int fileBits, bool topDown,
                          const LoadContext* context) {
  size_t width = static_cast<size_t>(picture->width);
  size_t length = (width * static_cast<size_t>(fileBits) + 31) / 32 * 4;
  OwnedBlock buffer(static_cast<uint8_t*>(std::malloc(length)));
  if (!buffer) return kLoadNoMemory;
  const uint8_t* source = buffer.get();
  for (int i = 0; i < picture->height; ++i) {
    if (LoadStopped(context)) return kLoadStopped;
    if (std::fread(buffer.get(), 1, length, file) != length) return kLoadShortRead;
    int stored = topDown ? picture->height - 1 - i : i;
    uint8_t* row = picture->pixels + static_cast<size_t>(stored) * picture->rowBytes;
    for (size_t x = 0; x < width; ++x) {
      uint8_t* pixel = row + x * 3;
      if (fileBits == 16) {
        unsigned value = Word(source + x * 2);
        pixel[0] = Widen5(value & 0x1F);
        pixel[1] = Widen5((value >> 5) & 0x1F);
        pixel[2] = Widen5((value >> 10) & 0x1F);
      } else {
        std::memcpy(pixel, source + x * 4, 3);
      }
    }
  }
  return kLoadOk;
}

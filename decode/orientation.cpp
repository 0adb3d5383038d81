/*
 * Reads the orientation out of an EXIF block and rebuilds a picture's pixel block so that it shows
 * upright. ReadExifOrientation walks one directory through a bounds-tested view and answers 1
 * whenever something does not fit. TurnPictureUpright lays out a second record for the turned
 * size, has Turn fill a new block at the picture's depth, with SourceOf telling where pixels come
 * from, and only then replaces the old block. Until that moment the picture is untouched, so a
 * failed allocation leaves it usable.
 */
#include "decode/orientation.h"

#include "decode/pixel_block.h"

#include <cstring>
#include <utility>

namespace {

// A reader of the TIFF structure's numbers in its byte order that never reads past the end.
struct ExifBytes {
  const uint8_t* data;
  size_t size;
  bool bigEndian;

  // Compared by subtraction, since at + count could wrap for a huge offset. Short and Long test
  // nothing themselves: their callers must have asked Has, or know the size, first.
  bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
  unsigned Short(size_t at) const {
    return bigEndian ? data[at] << 8 | data[at + 1] : data[at + 1] << 8 | data[at];
  }
  uint32_t Long(size_t at) const {
    // The bytes 08 00 00 00 in little-endian order give high = Short(2) = 0 and low = Short(0) =
    // 8, so 8.
    uint32_t high = Short(bigEndian ? at : at + 2);
    uint32_t low = Short(bigEndian ? at + 2 : at);
    return high << 16 | low;
  }
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

// Pixel access by depth; x counts from the left, rows are the block's rows.
template <int kBits>
struct Pixels {
  static uint32_t Get(const uint8_t* row, int x) {
    if constexpr (kBits == 1) return (row[x >> 3] >> (7 - (x & 7))) & 1;
    if constexpr (kBits == 4) return x & 1 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    if constexpr (kBits == 8) return row[x];
    if constexpr (kBits == 24) {
      const uint8_t* p = row + static_cast<size_t>(x) * 3;
      return p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16;
    }
  }
  // The block starts zeroed, so set bits are only ever added.
  static void Put(uint8_t* row, int x, uint32_t value) {
    // The value must already fit the depth, as one from Get does; higher bits would spill into
    // neighbouring pixels.
    if constexpr (kBits == 1) row[x >> 3] |= static_cast<uint8_t>(value << (7 - (x & 7)));
    if constexpr (kBits == 4) row[x >> 1] |= static_cast<uint8_t>(x & 1 ? value : value << 4);
    if constexpr (kBits == 8) row[x] = static_cast<uint8_t>(value);
    if constexpr (kBits == 24) {
      uint8_t* p = row + static_cast<size_t>(x) * 3;
      p[0] = static_cast<uint8_t>(value);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value >> 16);
    }
  }
};

// Where upright pixel (x, y) comes from in the stored picture of width x height, both counted
// from the top left.
void SourceOf(int orientation, int x, int y, int width, int height, int* sx, int* sy) {
  // Width and height are the stored ones. With orientation 6 and 4 x 3 stored pixels, upright (0,
  // 0) comes from (0, 2), the bottom left corner.
  switch (orientation) {
    case 2:
      *sx = width - 1 - x;
      *sy = y;
      break;
    case 3:
      *sx = width - 1 - x;
      *sy = height - 1 - y;
      break;
    case 4:
      *sx = x;
      *sy = height - 1 - y;
      break;
    case 5:
      *sx = y;
      *sy = x;
      break;
    case 6:
      *sx = y;
      *sy = height - 1 - x;
      break;
    case 7:
      *sx = width - 1 - y;
      *sy = height - 1 - x;
      break;
    default:
      *sx = width - 1 - y;
      *sy = x;
      break;  // 8
  }
}

template <int kBits>
void Turn(const Picture& stored, const Picture& upright, uint8_t* block, int orientation) {
  using P = Pixels<kBits>;
  // Blocks keep their bottom row first.
  auto storedRow = [&](int y) {
    return stored.pixels + static_cast<size_t>(stored.height - 1 - y) * stored.rowBytes;
  };
  for (int y = 0; y < upright.height; ++y) {
    uint8_t* row = block + static_cast<size_t>(upright.height - 1 - y) * upright.rowBytes;
    if (orientation <= 4) {
      // Whole rows of the stored picture, walked forwards or backwards.
      int sx, sy;
      SourceOf(orientation, 0, y, stored.width, stored.height, &sx, &sy);
      const uint8_t* from = storedRow(sy);
      // Orientation 4 starts at column 0, 2 and 3 at the last one. A picture one pixel wide also
      // gets here with 2 or 3, where mirroring a row changes nothing.
      if (sx == 0) {
        std::memcpy(row, from, upright.rowBytes);
      } else {
        for (int x = 0; x < upright.width; ++x) P::Put(row, x, P::Get(from, sx - x));
      }
      continue;
    }
    // One stored column per upright row.
    int sx, sy0, sy1, unused;
    // The column depends on y alone, so two samples give the whole walk: orientation 6 with 3
    // stored rows has sy0 = 2 and sy1 = 1, step -1, and reads rows 2, 1, 0.
    SourceOf(orientation, 0, y, stored.width, stored.height, &sx, &sy0);
    SourceOf(orientation, 1, y, stored.width, stored.height, &unused, &sy1);
    int step = sy1 - sy0;
    for (int x = 0; x < upright.width; ++x) P::Put(row, x, P::Get(storedRow(sy0 + step * x), sx));
  }
}

}  // namespace

int ReadExifOrientation(const uint8_t* data, size_t size) {
  if (!data) return 1;
  // Offsets in the block count from the TIFF header, so the prefix must go before any is used.
  if (size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0) {
    data += 6;
    size -= 6;
  }
  if (size < 8) return 1;
  ExifBytes exif{data, size, false};
  if (std::memcmp(data, "MM\0*", 4) == 0) {
    exif.bigEndian = true;
  } else if (std::memcmp(data, "II*\0", 4) != 0) {
    return 1;
  }
  // The orientation lives in the first directory; the others are not walked.
  size_t directory = exif.Long(4);
  if (!exif.Has(directory, 2)) return 1;
  unsigned count = exif.Short(directory);
  for (unsigned i = 0; i < count; ++i) {
    size_t entry = directory + 2 + static_cast<size_t>(i) * 12;
    // The count comes from the file; the first entry that does not fit ends the walk.
    if (!exif.Has(entry, 12)) return 1;
    if (exif.Short(entry) != kOrientationTag) continue;
    if (exif.Short(entry + 2) != kShortType || exif.Long(entry + 4) < 1) return 1;
    // A short sits in the first two bytes of the four-byte value field in either byte order, so
    // reading a Long here would be wrong for big-endian files.
    unsigned value = exif.Short(entry + 8);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

int TurnPictureUpright(Picture* picture, int orientation) {
  if (orientation < 2 || orientation > 8 || !picture->pixels) return kLoadOk;
  bool across = orientation >= 5;
  // The layout call resets the name, source depth and pixel sizes, and zeroes the dimensions when
  // it refuses, so it works on a copy.
  Picture upright = *picture;
  int width = across ? picture->height : picture->width;
  int height = across ? picture->width : picture->height;
  if (SetPictureLayout(&upright, static_cast<int>(picture->bitsPerPixel), width, height) !=
      kLoadOk) {
    return kLoadNoMemory;
  }
  // Row padding can change the size: 32 x 1 pixels of 1 bit take 4 bytes, turned to 1 x 32 they
  // take 128.
  uint8_t* block = NewPixelBlock(upright.imageSize);
  if (!block) return kLoadNoMemory;
  switch (picture->bitsPerPixel) {
    case 1:
      Turn<1>(*picture, upright, block, orientation);
      break;
    case 4:
      Turn<4>(*picture, upright, block, orientation);
      break;
    case 8:
      Turn<8>(*picture, upright, block, orientation);
      break;
    default:
      Turn<24>(*picture, upright, block, orientation);
      break;
  }
  FreePixelBlock(picture->pixels);
  picture->pixels = block;
  // Just the fields that the turn changes are taken over; the copy's pixels pointer still names
  // the freed block.
  picture->width = upright.width;
  picture->height = upright.height;
  picture->rowBytes = upright.rowBytes;
  picture->planeRowBytes = upright.planeRowBytes;
  picture->imageSize = upright.imageSize;
  if (across) std::swap(picture->pixelWidthMicrons, picture->pixelHeightMicrons);
  return kLoadOk;
}

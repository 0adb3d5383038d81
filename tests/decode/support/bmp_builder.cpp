/*
 * Assembles a BMP file in memory, field by field in little-endian order, and reads single pixel
 * colours back from a decoded picture. Header values are copied from the layout unchecked, so a
 * layout may describe a file that contradicts itself. Pixel bytes are appended untouched, which
 * leaves row padding and row order to the caller.
 */
#include "tests/decode/support/bmp_builder.h"

namespace {

void PutWord(Bytes* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

void PutDword(Bytes* out, uint32_t value) {
  PutWord(out, value & 0xFFFF);
  PutWord(out, value >> 16);
}

}  // namespace

// Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so
// 16 bytes.
size_t BmpRowBytes(int width, int bits) {
  return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

Bytes BuildBmp(const BmpLayout& layout) {
  bool core = layout.headerSize == 12;
  size_t entrySize = core ? 3 : 4;
  uint32_t tableEnd =
      static_cast<uint32_t>(14 + layout.headerSize + layout.colours.size() * entrySize);
  // A negative pixelOffset puts the pixels right after the colour table: with a 40-byte header and
  // 256 colours, at 14 + 40 + 1024 = 1078.
  uint32_t offset = layout.pixelOffset < 0 ? tableEnd : static_cast<uint32_t>(layout.pixelOffset);

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  PutDword(&out, static_cast<uint32_t>(offset + layout.pixels.size()));
  PutDword(&out, 0);
  PutDword(&out, offset);
  PutDword(&out, layout.headerSize);
  if (core) {
    PutWord(&out, static_cast<uint16_t>(layout.width));
    PutWord(&out, static_cast<uint16_t>(layout.height));
    PutWord(&out, layout.planes);
    PutWord(&out, layout.bits);
  } else {
    // The cast keeps the two's complement bits, so a negative height, the mark of a top-down BMP,
    // reaches the file intact.
    PutDword(&out, static_cast<uint32_t>(layout.width));
    PutDword(&out, static_cast<uint32_t>(layout.height));
    PutWord(&out, layout.planes);
    PutWord(&out, layout.bits);
    PutDword(&out, layout.compression);
    PutDword(&out, static_cast<uint32_t>(layout.pixels.size()));
    PutDword(&out, 2835);
    PutDword(&out, 2835);
    PutDword(&out, 0);
    PutDword(&out, 0);
    while (out.size() < 14 + layout.headerSize) out.push_back(0);
  }
  for (const auto& colour : layout.colours) {
    out.insert(out.end(), colour.begin(), colour.end());
    if (!core) out.push_back(0);
  }
  // This only pads. An offset short of the table's end cuts nothing: the pixels still follow the
  // table while the header keeps the given offset.
  if (out.size() < offset) out.resize(offset, 0);
  out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
  return out;
}

std::array<uint8_t, 3> PixelColour(const Picture& picture, int x, int y) {
  const uint8_t* row =
      picture.pixels + static_cast<size_t>(picture.height - 1 - y) * picture.rowBytes;
  if (picture.bitsPerPixel == 24) return {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
  int index = 0;
  switch (picture.bitsPerPixel) {
    case 1:
      index = (row[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      break;
    default:
      index = row[x];
      break;
  }
  const uint8_t* entry = picture.palette + index * 3;
  return {entry[2], entry[1], entry[0]};
}

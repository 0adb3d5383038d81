/*
 * Writes a BMP file into a byte vector field by field, taking the values from a BmpLayout as they
 * stand, even where they contradict each other. The header size decides between 16-bit and 32-bit
 * dimensions and between 3-byte and 4-byte colour entries.
 */
#include "tests/support/bmp_encoder.h"

size_t BmpRowBytes(int width, int bits) {
  // Rounds the bits up to whole 32-bit units: 61 pixels of 24 bits are 1464 bits, which makes 46
  // units or 184 bytes.
  return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

Bytes BuildBmp(const BmpLayout& layout) {
  bool core = layout.headerSize == 12;
  size_t entrySize = core ? 3 : 4;
  uint32_t tableEnd =
      static_cast<uint32_t>(14 + layout.headerSize + layout.colours.size() * entrySize);
  uint32_t offset = layout.pixelOffset < 0 ? tableEnd : static_cast<uint32_t>(layout.pixelOffset);

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, static_cast<uint32_t>(offset + layout.pixels.size()));
  PutLe32(out, 0);
  PutLe32(out, offset);
  PutLe32(out, layout.headerSize);
  if (core) {
    PutLe16(out, static_cast<uint16_t>(layout.width));
    PutLe16(out, static_cast<uint16_t>(layout.height));
    PutLe16(out, layout.planes);
    PutLe16(out, layout.bits);
  } else {
    PutLe32(out, static_cast<uint32_t>(layout.width));
    PutLe32(out, static_cast<uint32_t>(layout.height));
    PutLe16(out, layout.planes);
    PutLe16(out, layout.bits);
    PutLe32(out, layout.compression);
    PutLe32(out, static_cast<uint32_t>(layout.pixels.size()));
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    while (out.size() < 14 + layout.headerSize) out.push_back(0);
  }
  for (const auto& colour : layout.colours) {
    out.insert(out.end(), colour.begin(), colour.end());
    if (!core) out.push_back(0);
  }
  // Fills a gap up to a later pixel offset. An offset inside the headers cuts nothing: the pixels
  // still follow the table.
  if (out.size() < offset) out.resize(offset, 0);
  out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
  return out;
}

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

size_t BmpRowBytes(int width, int bits) {
  return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

Bytes BuildBmp(const BmpSpec& spec) {
  bool core = spec.headerSize == 12;
  size_t entrySize = core ? 3 : 4;
  uint32_t tableEnd = static_cast<uint32_t>(14 + spec.headerSize + spec.colours.size() * entrySize);
  uint32_t offset = spec.pixelOffset < 0 ? tableEnd : static_cast<uint32_t>(spec.pixelOffset);

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  PutDword(&out, static_cast<uint32_t>(offset + spec.pixels.size()));
  PutDword(&out, 0);
  PutDword(&out, offset);
  PutDword(&out, spec.headerSize);
  if (core) {
    PutWord(&out, static_cast<uint16_t>(spec.width));
    PutWord(&out, static_cast<uint16_t>(spec.height));
    PutWord(&out, spec.planes);
    PutWord(&out, spec.bits);
  } else {
    PutDword(&out, static_cast<uint32_t>(spec.width));
    PutDword(&out, static_cast<uint32_t>(spec.height));
    PutWord(&out, spec.planes);
    PutWord(&out, spec.bits);
    PutDword(&out, spec.compression);
    PutDword(&out, static_cast<uint32_t>(spec.pixels.size()));
    PutDword(&out, 2835);
    PutDword(&out, 2835);
    PutDword(&out, 0);
    PutDword(&out, 0);
    while (out.size() < 14 + spec.headerSize) out.push_back(0);
  }
  for (const auto& colour : spec.colours) {
    out.insert(out.end(), colour.begin(), colour.end());
    if (!core) out.push_back(0);
  }
  if (out.size() < offset) out.resize(offset, 0);
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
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

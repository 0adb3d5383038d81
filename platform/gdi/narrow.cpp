// Bitmaps kept at the display's depth: 1 byte a pixel on displays of 8 bits or fewer, 2 on 16.
#include "platform/gdi/objects.h"

#include <cstring>
#include <new>

namespace taviro::gdi {
namespace {

// Rows follow one another without padding. In a bitmap 10 wide at 2 bytes a pixel, x 3 of row 2 is
// pixel 23, at byte 46.
const uint8_t* NarrowAt(const Bitmap& bitmap, int y, int x) {
  size_t index =
      static_cast<size_t>(y) * static_cast<size_t>(bitmap.surface.width) + static_cast<size_t>(x);
  return reinterpret_cast<const uint8_t*>(bitmap.narrow.data()) +
         index * static_cast<size_t>(bitmap.narrowBytes);
}

void WidenRow(const uint8_t* in, int bytes, int count, uint32_t* out) {
  if (bytes == 1) {
    for (int i = 0; i < count; ++i) out[i] = in[i];
    return;
  }
  for (int i = 0; i < count; ++i) {
    uint16_t value;
    // The input is a byte pointer, and memcpy reads the pair without needing it aligned.
    std::memcpy(&value, in + 2 * i, 2);
    out[i] = value;
  }
}

}  // namespace

int NarrowBytes(int displayBits) {
  if (displayBits <= 8) return 1;
  // 0 means a full 32-bit value for each pixel.
  return displayBits == 16 ? 2 : 0;
}

bool Widen(Bitmap& bitmap) {
  if (!bitmap.narrowBytes) return true;
  PixelStore wide;
  try {
    // The wide copy is complete before the bitmap changes, so when memory runs out the narrow
    // pixels stay as they were.
    wide.resize(static_cast<size_t>(bitmap.surface.width) *
                static_cast<size_t>(bitmap.surface.height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int y = 0; y < bitmap.surface.height; ++y)
    WidenRow(NarrowAt(bitmap, y, 0), bitmap.narrowBytes, bitmap.surface.width,
             wide.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.surface.width));
  bitmap.surface.pixels.swap(wide);
  // Swapping with an empty temporary gives the narrow memory back at once. A narrowBytes of 0 then
  // marks the bitmap as wide.
  PixelStore().swap(bitmap.narrow);
  bitmap.narrowBytes = 0;
  return true;
}

void StoreNarrowRow(Bitmap& bitmap, int y, const uint32_t* values) {
  uint8_t* out = const_cast<uint8_t*>(NarrowAt(bitmap, y, 0));
  int width = bitmap.surface.width;
  if (bitmap.narrowBytes == 1) {
    for (int i = 0; i < width; ++i) out[i] = static_cast<uint8_t>(values[i]);
    return;
  }
  for (int i = 0; i < width; ++i) {
    uint16_t value = static_cast<uint16_t>(values[i]);
    std::memcpy(out + 2 * i, &value, 2);
  }
}

uint8_t* NarrowRow(Bitmap& bitmap, int y) {
  return const_cast<uint8_t*>(NarrowAt(bitmap, y, 0));
}

const uint32_t* SourcePixels::Row(int y, int x, int count, uint32_t* buffer) const {
  // A wide source is read in place and buffer is left untouched, so callers must use the returned
  // pointer, not buffer.
  if (!narrow) return surface->pixels.data() + static_cast<size_t>(y) * surface->width + x;
  WidenRow(NarrowAt(*narrow, y, x), narrow->narrowBytes, count, buffer);
  return buffer;
}

}  // namespace taviro::gdi

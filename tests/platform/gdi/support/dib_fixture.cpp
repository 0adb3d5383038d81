/*
 * Builds the bitmaps and drawing surfaces that the GDI tests work on, and reads the pixels back.
 * MakeDib lays out a DIB in memory from a callback, ready to be handed to a GDI call. SurfaceDC
 * joins a pixel array with a DC that draws into it, so a test can draw through the DC and then
 * look at the array. InkBox finds the area that drawing has changed.
 */
#include "dib_fixture.h"

#include <cstring>

namespace gditest {

Dib MakeDib(int bits, int width, int height, const std::vector<uint32_t>& table,
            const std::function<uint32_t(int x, int y)>& pixel, bool topDown) {
  Dib dib;
  // The extra 4 bytes make room for the one colour entry that BITMAPINFO itself contains, so the
  // buffer covers the whole structure even with an empty table.
  dib.info.assign(sizeof(BITMAPINFOHEADER) + 4 * table.size() + 4, 0);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  // A negative height marks a DIB whose first stored row is the top one.
  header.biHeight = topDown ? -height : height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<DWORD>(table.size());
  std::memcpy(dib.info.data(), &header, sizeof header);
  for (size_t i = 0; i < table.size(); ++i) {
    uint8_t* q = dib.info.data() + sizeof header + 4 * i;
    // Colour entries are stored blue, green, red; the fourth byte stays 0 from the assign above.
    q[0] = table[i] & 0xFF;
    q[1] = (table[i] >> 8) & 0xFF;
    q[2] = (table[i] >> 16) & 0xFF;
  }
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  dib.bits.assign(stride * height, 0xA5);  // padding bytes that must not show
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dib.bits.data() + stride * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t v = pixel(x, y);
      switch (bits) {
        case 1:
          // The first pixel of each byte clears the 0xA5 fill, since the later ones are only ORed
          // in. The leftmost pixel takes the highest bit.
          if (x % 8 == 0) row[x / 8] = 0;
          row[x / 8] |= (v & 1) << (7 - x % 8);
          break;
        case 4:
          if (x % 2 == 0)
            row[x / 2] = static_cast<uint8_t>((v & 15) << 4);
          else
            row[x / 2] |= v & 15;
          break;
        case 8:
          row[x] = static_cast<uint8_t>(v);
          break;
        default:
          row[3 * x] = v & 0xFF;
          row[3 * x + 1] = (v >> 8) & 0xFF;
          row[3 * x + 2] = (v >> 16) & 0xFF;
      }
    }
  }
  return dib;
}

SurfaceDC::SurfaceDC(int width, int height, uint32_t fill, RECT clip, POINT origin) {
  surface.width = width;
  surface.height = height;
  surface.pixels.assign(static_cast<size_t>(width) * height, fill);
  dc = taviro::gdi::CreateSurfaceDC(&surface, nullptr, origin, clip);
}

// The DC goes first, while the surface it draws into still exists; members are destroyed after
// this body.
SurfaceDC::~SurfaceDC() {
  taviro::gdi::DeleteSurfaceDC(dc);
}

uint32_t BitmapPixel(HBITMAP bitmap, int x, int y) {
  const taviro::gdi::Surface* s = taviro::gdi::BitmapSurface(bitmap);
  return s->pixels[static_cast<size_t>(y) * s->width + x];
}

// The box starts inside out, so the first differing pixel sets all four sides. Right and bottom
// are exclusive: a lone pixel at (3, 2) gives 3, 2, 4, 3.
RECT InkBox(const taviro::gdi::Surface& surface, uint32_t background) {
  RECT box{surface.width, surface.height, 0, 0};
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x)
      if (surface.pixels[static_cast<size_t>(y) * surface.width + x] != background) {
        if (x < box.left) box.left = x;
        if (y < box.top) box.top = y;
        if (x + 1 > box.right) box.right = x + 1;
        if (y + 1 > box.bottom) box.bottom = y + 1;
      }
  return box;
}

}  // namespace gditest

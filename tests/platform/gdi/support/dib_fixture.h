// Small DIBs and surfaces made by the GDI tests themselves.
#pragma once

#include "platform/gdi/device.h"
#include "platform/win32.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gditest {

// A packed DIB: header, colour table and rows, as a program hands them to CreateDIBitmap.
struct Dib {
  std::vector<uint8_t> info;  // BITMAPINFO with its colour table
  std::vector<uint8_t> bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
  const BITMAPINFOHEADER* Header() const { return &Info()->bmiHeader; }
};

// pixel(x, y) with y counted from the top gives the index (1, 4, 8 bits) or 0x00RRGGBB (24 bits).
Dib MakeDib(int bits, int width, int height, const std::vector<uint32_t>& table,
            const std::function<uint32_t(int x, int y)>& pixel, bool topDown = false);

// A surface of its own with a DC on it, deleted with the fixture.
struct SurfaceDC {
  taviro::gdi::Surface surface;
  HDC dc = nullptr;
  SurfaceDC(int width, int height, uint32_t fill = 0, RECT clip = RECT{0, 0, 1 << 20, 1 << 20},
            POINT origin = POINT{0, 0});
  ~SurfaceDC();
  uint32_t At(int x, int y) const {
    return surface.pixels[static_cast<size_t>(y) * surface.width + x];
  }
  // Every pixel, row by row.
  std::vector<uint32_t> Pixels() const { return {surface.pixels.begin(), surface.pixels.end()}; }
};

uint32_t BitmapPixel(HBITMAP bitmap, int x, int y);

// The box of the pixels that differ from background; empty (left >= right) when none do.
RECT InkBox(const taviro::gdi::Surface& surface, uint32_t background);

}  // namespace gditest

// What the user part and the drivers need of GDI beyond the Win32 calls: the display's depth,
// the surfaces that windows draw into, and device contexts on them.
#pragma once

#include "platform/kernel/large_block.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace taviro::gdi {

// TAVIRO_DISPLAY_BITS: 1, 4, 8, 16, 24 or 32 (default 32), read once.
int DisplayBits();

// Device pixel values: 0x00RRGGBB at 24 and 32 bits, a 5-6-5 value at 16, a system palette
// index at 8, a VGA colour index at 4, 0 or 1 at 1 bit.
uint32_t DeviceValue(COLORREF colour);
uint32_t DeviceToRgb(uint32_t value);  // 0x00RRGGBB as the screen shows the value now

// Pixel blocks of surfaces and bitmaps, the large ones on huge pages where the system has them.
template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    void* block = NewLargeBlock(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { FreeLargeBlock(block); }
  // A pixel made without a value keeps what its block holds, which for a fresh block is 0
  // already: a large bitmap is not written over once more only to clear it. (A store made
  // smaller and then larger again keeps its old values in the part regained.)
  template <typename U>
  void construct(U* pixel) noexcept {
    ::new (static_cast<void*>(pixel)) U;
  }
  template <typename U, typename... Args>
  void construct(U* pixel, Args&&... args) {
    ::new (static_cast<void*>(pixel)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};
using PixelStore = std::vector<uint32_t, PixelAllocator<uint32_t>>;

// The pixels of one top-level window (frame, caption, menu bar and client area), device values.
struct Surface {
  int width = 0;
  int height = 0;
  PixelStore pixels;
};

// A device context that draws into a surface for a window: logical (0, 0) lies at origin in the
// surface, and nothing outside clip (surface coordinates) is touched.
HDC CreateSurfaceDC(Surface* surface, HWND window, POINT origin, RECT clip);
void DeleteSurfaceDC(HDC dc);

// Called after a RealizePalette changed the 8-bit system palette, with the DC's window, so the
// user part can send WM_PALETTECHANGED to every top-level window.
void SetPaletteChangedHandler(void (*handler)(HWND realizer));

// The classic system colour scheme (COLOR_SCROLLBAR 0 .. COLOR_INFOBK 24); GetSysColor returns it
// and FillRect takes (HBRUSH)(index + 1) as that colour's brush.
COLORREF SystemColour(int index);

// Colours as the screen shows them, 0x00RRGGBB per pixel, for drivers and screenshots.
void SurfaceToRgb(const Surface& surface, uint32_t* out);

// The screen's size for GetDeviceCaps HORZRES and VERTRES: TAVIRO_SCREEN (WxH) or 1024 x 768
// until the driver sets it.
SIZE ScreenSize();
void SetScreenSize(int width, int height);

// The pixels of a bitmap (device values, or 0 black / 1 white for monochrome bitmaps), for
// drawing icons and cursors; none for a handle that is no bitmap. A bitmap kept at the display's
// depth is widened to four bytes a pixel for good.
const Surface* BitmapSurface(HBITMAP bitmap);
// The bytes a bitmap's pixels take in memory: 1, 2 or 4 a pixel; 0 for no bitmap.
size_t BitmapBytes(HBITMAP bitmap);
int BitmapBits(HBITMAP bitmap);  // 1 for monochrome bitmaps, else DisplayBits(); 0 for no bitmap

}  // namespace taviro::gdi

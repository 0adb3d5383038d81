// Direct drawing of the non-client parts (frames, captions, scroll bars) into a window's
// surface, clipped to what of the window is visible.
#pragma once

#include "platform/user/window.h"

namespace taviro::user {

struct Canvas {
  gdi::Surface* surface = nullptr;
  POINT origin{0, 0};  // surface position of the window's top-left corner
  RECT clip{};         // surface coordinates
  bool valid() const { return surface != nullptr; }
  // All rectangles and points in window coordinates.
  void Fill(const RECT& rect, uint32_t value) const;
  void FillColour(const RECT& rect, int colourIndex) const;
  void Pixel(int x, int y, uint32_t value) const;
  // Two-pixel 3-D edges as classic buttons and frames have them; sunken reverses them.
  void Raised(const RECT& rect, bool sunken) const;
  void Frame(const RECT& rect, int colourIndex) const;  // one pixel wide
};

uint32_t Colour(int index);  // the device value of a system colour
Canvas CanvasFor(Window* window);

}  // namespace taviro::user

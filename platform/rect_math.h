// Rectangle arithmetic shared by the areas of the Win32 subset (right and bottom exclusive).
#pragma once

#include "platform/types.h"

namespace taviro {

// The common part of two rectangles; an empty one (right == left or bottom == top) when none.
inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
inline bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}
inline bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace taviro

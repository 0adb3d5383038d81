// Rectangle helpers and DrawEdge.
#include "platform/user/window.h"

#include <algorithm>

// Does half-open rectangle arithmetic and paints bevelled edges with FillRect. Right and bottom
// lie just outside the area, which the empty test, the hit test and the one-pixel strips of Ring
// depend on. DrawEdge works on a copy: it draws the outer ring, shrinks the copy, does the same
// for the inner ring, and what remains is the middle.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Negative amounts shrink, and the sides may cross: 0 to 4 with dx -3 becomes 3 to 1, which
  // IsRectEmpty reports as empty.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Built in a local so that out may be the same rectangle as a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (r.right <= r.left || r.bottom <= r.top) {
    *out = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}

namespace {

void Line(HDC dc, int left, int top, int right, int bottom, int colour) {
  RECT r{left, top, right, bottom};
  // Win32 takes a system colour index plus one as a brush handle; the one keeps index 0 from
  // looking like null.
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(colour + 1)));
}

// One one-pixel ring of an edge: topLeft colour on the top and left sides, bottomRight on the
// other two.
void Ring(HDC dc, const RECT& r, UINT flags, int topLeft, int bottomRight) {
  if (flags & BF_BOTTOM) Line(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  if (flags & BF_RIGHT) Line(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
  // Stops a pixel short, leaving the top-right corner to the bottomRight colour.
  if (flags & BF_TOP) Line(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
  if (flags & BF_LEFT) Line(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
}

void Shrink(RECT* r, UINT flags) {
  if (flags & BF_LEFT) ++r->left;
  if (flags & BF_TOP) ++r->top;
  if (flags & BF_RIGHT) --r->right;
  if (flags & BF_BOTTOM) --r->bottom;
}

}  // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!dc || !rect) return FALSE;
  RECT r = *rect;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    // Raised wins when both outer bits are set.
    if (edge & BDR_RAISEDOUTER)
      Ring(dc, r, flags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else
      Ring(dc, r, flags, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Shrink(&r, flags);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER)
      Ring(dc, r, flags, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    else
      Ring(dc, r, flags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    Shrink(&r, flags);
  }
  if (flags & BF_MIDDLE) FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

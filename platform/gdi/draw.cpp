// Lines, rectangles and single pixels with the DC's pen and brush.
#include "platform/gdi/objects.h"

#include <cstdlib>
#include <utility>

namespace taviro::gdi {
namespace {

// Turns calls on an HDC into writes to the pixels of the DC's target surface. Drawing calls
// resolve the handle with ToDc, map logical points through ToSurface and test against ClipRect
// before touching memory. Pen work goes through a Plotter, which MakePlotter loads from the DC and
// which applies the raster operation pixel by pixel; brush work goes through FillSurfaceRect,
// which overwrites whole boxes. MoveToEx and LineTo share the DC's current position, so their
// order decides where a line starts.
struct Plotter {
  Surface* surface = nullptr;
  RECT clip{};
  uint32_t value = 0;
  int rop2 = R2_COPYPEN;
  uint32_t mask = 0;

  void Plot(LONG x, LONG y) const {
    // This test must come before the index below, which has no bounds check of its own and relies
    // on the clip lying within the surface.
    if (!Inside(clip, x, y)) return;
    ApplyRop2(&surface->pixels[static_cast<size_t>(y) * surface->width + x], value, rop2, mask);
  }
  void Square(LONG x, LONG y, int width) const {
    if (width <= 1) return Plot(x, y);
    // Centres the square on the point; an even width leans to the left and top. Width 3 covers
    // offsets -1 to 1, width 4 covers -2 to 1.
    LONG first = -(width / 2);
    for (LONG dy = first; dy < first + width; ++dy)
      for (LONG dx = first; dx < first + width; ++dx) Plot(x + dx, y + dy);
  }
};

bool MakePlotter(Dc& dc, COLORREF colour, Plotter* plotter) {
  plotter->surface = Target(dc);
  if (!plotter->surface) return false;
  plotter->clip = ClipRect(dc);
  plotter->value = ColourValue(dc, colour);
  plotter->rop2 = dc.state.rop2;
  plotter->mask = ValueMask(TargetBits(dc));
  return true;
}

// On and off runs of the styled cosmetic pens, in pixels.
const int* DashPattern(UINT style, int* length) {
  // Even entries are drawn and odd ones skipped. Each table has an even length, so wrapping round
  // starts with a drawn run again. They are static because the caller keeps the pointer.
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                   dashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      *length = 2;
      return dash;
    case PS_DOT:
      *length = 2;
      return dot;
    case PS_DASHDOT:
      *length = 4;
      return dashDot;
    case PS_DASHDOTDOT:
      *length = 6;
      return dashDotDot;
    default:
      *length = 0;
      return nullptr;
  }
}

// The result may point at scratch, so scratch has to outlive its use. A handle value of 6, for
// example, becomes a solid brush in SystemColour(5).
Brush* BrushOf(HBRUSH handle, Brush* scratch) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value >= 1 && value <= 25) {  // (HBRUSH)(COLOR_x + 1)
    scratch->style = BS_SOLID;
    scratch->colour = SystemColour(static_cast<int>(value - 1));
    return scratch;
  }
  return ObjectAs<Brush>(handle, OBJ_BRUSH);
}

// Takes surface coordinates, not logical ones, and ignores the DC's rop2: PATCOPY replaces what
// was there.
void FillSurfaceRect(Dc& dc, RECT box, COLORREF colour) {
  Surface* surface = Target(dc);
  if (!surface) return;
  box = Intersect(box, ClipRect(dc));
  if (Empty(box)) return;
  FillValue(*surface, box, ColourValue(dc, colour), PATCOPY, ValueMask(TargetBits(dc)));
}

RECT SurfaceRect(Dc& dc, const RECT& r) {
  POINT a = ToSurface(dc, r.left, r.top), b = ToSurface(dc, r.right, r.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

}  // namespace
}  // namespace taviro::gdi

using namespace taviro::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  // Has to be read before the next line overwrites it. The position stays in logical units; LineTo
  // maps it when it draws.
  if (previous) *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  Dc* dc = ToDc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

// Bresenham from the current position; the end point is left for the next line.
BOOL LineTo(HDC hdc, int x, int y) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state.position;
  // Moved ahead of the pen checks, so a line with no visible pen still advances the position.
  dc->state.position = POINT{x, y};
  Pen* pen = dc->state.pen;
  if (!pen || pen->style == PS_NULL) return TRUE;
  Plotter plotter;
  if (!MakePlotter(*dc, pen->colour, &plotter)) return FALSE;
  POINT a = ToSurface(*dc, from.x, from.y), b = ToSurface(*dc, x, y);
  int patternLength = 0;
  // Only pens up to one pixel wide are dashed; wider ones get no pattern and draw solid. The
  // pattern starts afresh with each call.
  const int* pattern = pen->width <= 1 ? DashPattern(pen->style, &patternLength) : nullptr;
  int run = 0, left = pattern ? pattern[0] : 0;
  long dx = std::labs(static_cast<long>(b.x) - a.x), dy = -std::labs(static_cast<long>(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // dy is held negative, so this one sum tracks the drift on both axes. From (0,0) to (3,1) it
  // starts at 3 - 1 = 2, and the loop plots (0,0), (1,0) and (2,1), then stops on the end point
  // without drawing it.
  long error = dx + dy;
  LONG px = a.x, py = a.y;
  while (px != b.x || py != b.y) {
    if (!pattern || run % 2 == 0) plotter.Square(px, py, pen->width);
    // Counts steps rather than length, so a diagonal step uses up one pixel of the run just as a
    // straight one does.
    if (pattern && --left == 0) {
      run = (run + 1) % patternLength;
      left = pattern[run];
    }
    // Taken once for both tests, because the first branch changes error. When both pass, the step
    // is diagonal.
    long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += sx;
    }
    if (twice <= dx) {
      error += dx;
      py += sy;
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Right and bottom are exclusive. Rectangle(0, 0, 10, 5) outlines columns 0 and 9 and rows 0 and
  // 4, and its brush fills columns 1 to 8 of rows 1 to 3.
  if (right - left < 2 || bottom - top < 2) return TRUE;
  Pen* pen = dc->state.pen;
  bool outline = pen && pen->style != PS_NULL;
  Brush* brush = dc->state.brush;
  if (brush && brush->style != BS_NULL) {
    // Without a pen the filled area is one pixel smaller, as on Windows.
    RECT inside = outline ? RECT{left + 1, top + 1, right - 1, bottom - 1}
                          : RECT{left, top, right - 1, bottom - 1};
    FillSurfaceRect(*dc, SurfaceRect(*dc, inside), brush->colour);
  }
  if (outline) {
    Plotter plotter;
    if (!MakePlotter(*dc, pen->colour, &plotter)) return FALSE;
    POINT a = ToSurface(*dc, left, top), b = ToSurface(*dc, right - 1, bottom - 1);
    for (LONG x = a.x; x <= b.x; ++x) {
      plotter.Plot(x, a.y);
      plotter.Plot(x, b.y);
    }
    // Leaves out the corner rows, which the loop above has drawn; plotting a corner twice would
    // undo it under an inverting rop2 such as R2_NOT.
    for (LONG y = a.y + 1; y < b.y; ++y) {
      plotter.Plot(a.x, y);
      plotter.Plot(b.x, y);
    }
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  Dc* dc = ToDc(hdc);
  if (!dc) return CLR_INVALID;
  Surface* surface = Target(*dc);
  POINT p = ToSurface(*dc, x, y);
  if (!surface || !Inside(ClipRect(*dc), p.x, p.y)) return CLR_INVALID;
  uint32_t value = ColourValue(*dc, colour);
  surface->pixels[static_cast<size_t>(p.y) * surface->width + p.x] = value;
  // Reads the pixel back, so the caller gets the colour the surface could hold: on a one-bit
  // target, black or white.
  return GetPixel(hdc, x, y);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Dc* dc = ToDc(hdc);
  if (!dc) return CLR_INVALID;
  Surface* surface = Target(*dc);
  POINT p = ToSurface(*dc, x, y);
  if (!surface || !Inside(ClipRect(*dc), p.x, p.y)) return CLR_INVALID;
  uint32_t value = surface->pixels[static_cast<size_t>(p.y) * surface->width + p.x];
  uint32_t rgb = TargetBits(*dc) == 1 ? (value & 1 ? 0xFFFFFF : 0) : DeviceToRgb(value);
  // Red sits in the high byte of rgb but in the low byte of a COLORREF, so the channels are picked
  // out singly: 0xFF8000 comes back as 0x0080FF.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH handle) {
  Dc* dc = ToDc(hdc);
  Brush scratch;
  Brush* brush = BrushOf(handle, &scratch);
  if (!dc || !rect || !brush) return 0;
  // A null brush paints nothing but still counts as success.
  if (brush->style != BS_NULL) FillSurfaceRect(*dc, SurfaceRect(*dc, *rect), brush->colour);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH handle) {
  Dc* dc = ToDc(hdc);
  Brush scratch;
  Brush* brush = BrushOf(handle, &scratch);
  if (!dc || !rect || !brush) return 0;
  RECT r = SurfaceRect(*dc, *rect);
  if (Empty(r) || brush->style == BS_NULL) return 1;
  // Four strips one pixel thick, laid inside the rectangle. They overlap at the corners, which
  // does no harm because each writes the same value.
  FillSurfaceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, brush->colour);
  FillSurfaceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush->colour);
  FillSurfaceRect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, brush->colour);
  FillSurfaceRect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, brush->colour);
  return 1;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  Dc* dc = ToDc(hdc);
  if (!dc || !rect) return FALSE;
  Surface* surface = Target(*dc);
  if (!surface) return FALSE;
  RECT r = SurfaceRect(*dc, *rect);
  if (Empty(r)) return TRUE;
  RECT clip = ClipRect(*dc);
  uint32_t mask = ValueMask(TargetBits(*dc));
  // Every other pixel of the frame, on a checkerboard of the surface, each visited once.
  auto flip = [&](LONG x, LONG y) {
    // XOR with a fixed mask is its own inverse, so a second call with the same rectangle and clip
    // restores the pixels. Parity comes from surface coordinates, not from the rectangle's corner.
    if (((x + y) & 1) == 0 && Inside(clip, x, y))
      surface->pixels[static_cast<size_t>(y) * surface->width + x] ^= mask;
  };
  for (LONG x = r.left; x < r.right; ++x) {
    flip(x, r.top);
    // In a frame one pixel high both edges are the same row, and a second flip would cancel the
    // first. The column loop guards a width of one in the same way.
    if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
  }
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
    flip(r.left, y);
    if (r.right - 1 > r.left) flip(r.right - 1, y);
  }
  return TRUE;
}

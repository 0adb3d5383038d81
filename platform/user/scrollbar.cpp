// The standard scroll bars of WS_HSCROLL / WS_VSCROLL windows: their state, their drawing and
// the mouse on arrows, page areas and thumb.
#include "platform/user/canvas.h"

#include <algorithm>

namespace taviro::user {

namespace {

// Turns a bar's range, page and position into pixels, and back again while the thumb is dragged.
// Geometry supplies the layout for painting, hit testing and tracking alike. TrackScrollBar finds
// the pressed part, publishes its local Track through current so that DrawScrollBars can show it
// pressed, and hands TrackStep to TrackMouse. Scroll messages leave through Notify, and because
// their handlers may destroy the window, the code keeps the HWND and looks the Window up again
// afterwards. The SetScrollInfo family clamps the stored state and shows, hides or greys the bar
// to match.
constexpr int kArrow = 16;
// Lower limit for a proportional thumb, and the fixed length when no page is set.
constexpr int kMinThumb = 16;

// The order matters: both kCodes tables are indexed by these values. Up means towards the start of
// the bar, so kArrowUp is the left arrow of a horizontal one.
enum Part { kNone, kArrowUp, kPageUp, kThumb, kPageDown, kArrowDown };

struct BarGeometry {
  bool vertical = true;
  RECT rect{};    // window coordinates
  int start = 0;  // along the bar, window coordinates
  int length = 0;
  int arrow = 0;  // length of each arrow
  int trackStart = 0, trackLength = 0;
  int thumbStart = 0, thumbLength = 0;  // thumbLength 0: no thumb
};

// The highest position is the one where the last page ends at max: range 0 to 99 with page 10
// gives 99 - 9 = 90. Without a page it is max itself.
int MaxPos(const ScrollBar& bar) {
  int top = bar.max - (bar.page > 0 ? static_cast<int>(bar.page) - 1 : 0);
  return std::max(bar.min, top);
}

// True when there is nothing to scroll. For 0 to 99, page 100 covers the whole range and counts as
// empty, while page 99 still leaves positions 0 and 1. The 64-bit subtraction keeps very wide
// ranges from overflowing.
bool RangeEmpty(const ScrollBar& bar) {
  if (bar.max <= bar.min) return true;
  return bar.page > 0 &&
         static_cast<long long>(bar.page) > static_cast<long long>(bar.max) - bar.min;
}

BarGeometry Geometry(const Window* window, int which, int pos) {
  BarGeometry g;
  const ScrollBar& bar = which == SB_VERT ? window->vbar : window->hbar;
  g.vertical = which == SB_VERT;
  g.rect = ScrollBarRect(window, which);
  g.start = g.vertical ? g.rect.top : g.rect.left;
  g.length = g.vertical ? g.rect.bottom - g.rect.top : g.rect.right - g.rect.left;
  // A bar too short for two full arrows is split between them: length 20 gives two arrows of 10
  // and no track.
  g.arrow = std::min(kArrow, g.length / 2);
  g.trackStart = g.start + g.arrow;
  g.trackLength = std::max(0, g.length - 2 * g.arrow);
  // Leaving thumbLength at 0 makes PartAt answer kNone on the track, so just the arrows remain.
  if (bar.disabled || RangeEmpty(bar)) return g;
  long long range = static_cast<long long>(bar.max) - bar.min + 1;
  // The thumb takes the page's share of the track: track 200, range 100 and page 10 give 20
  // pixels. Page 5 would give 10 and is raised to 16.
  int thumb = bar.page > 0
                  ? static_cast<int>(std::max<long long>(
                        kMinThumb, g.trackLength * static_cast<long long>(bar.page) / range))
                  : kMinThumb;
  if (thumb > g.trackLength) return g;
  g.thumbLength = thumb;
  int maxPos = MaxPos(bar);
  int p = std::clamp(pos, bar.min, maxPos);
  long long span = static_cast<long long>(maxPos) - bar.min;
  // Maps the position onto the room the thumb can move in. With the track at 16, length 200, thumb
  // 20 and positions 0 to 90, position 45 gives 16 + 45 * 180 / 90 = 106.
  g.thumbStart = g.trackStart + (span > 0 ? static_cast<int>((static_cast<long long>(p) - bar.min) *
                                                             (g.trackLength - thumb) / span)
                                          : 0);
  return g;
}

// Looks along the bar's axis alone; a caller that cares about the other axis has to test the
// rectangle itself, as TrackStep does.
Part PartAt(const BarGeometry& g, int along) {
  if (along < g.start || along >= g.start + g.length) return kNone;
  if (along < g.trackStart) return kArrowUp;
  if (along >= g.trackStart + g.trackLength) return kArrowDown;
  if (g.thumbLength == 0) return kNone;
  if (along < g.thumbStart) return kPageUp;
  if (along >= g.thumbStart + g.thumbLength) return kPageDown;
  return kThumb;
}

RECT Span(const BarGeometry& g, int from, int to) {
  return g.vertical ? RECT{g.rect.left, from, g.rect.right, to}
                    : RECT{from, g.rect.top, to, g.rect.bottom};
}

void DrawArrow(const Canvas& canvas, const RECT& r, bool vertical, bool towardsStart, bool pressed,
               bool grey) {
  canvas.FillColour(r, COLOR_BTNFACE);
  if (pressed) {
    canvas.Frame(r, COLOR_BTNSHADOW);
  } else {
    canvas.Raised(r, false);
  }
  uint32_t ink = Colour(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  // A pressed arrow moves its glyph one pixel right and down.
  int d = pressed ? 1 : 0;
  int cx = (r.left + r.right) / 2 - 1 + d, cy = (r.top + r.bottom) / 2 - 1 + d;
  // Draws a triangle from four lines of 1, 3, 5 and 7 pixels. Reversing the row order puts the
  // one-pixel tip at the other end.
  for (int i = 0; i < 4; ++i) {
    int row = towardsStart ? i : 3 - i;
    if (vertical) {
      int y = cy - 2 + row;
      canvas.Fill(RECT{cx - i, y, cx + i + 1, y + 1}, ink);
    } else {
      int x = cx - 2 + row;
      canvas.Fill(RECT{x, cy - i, x + 1, cy + i + 1}, ink);
    }
  }
}

// Lives on the stack of TrackScrollBar for one press. It holds the handle and not a Window
// pointer, so a window destroyed meanwhile is noticed at the next lookup.
struct Track {
  HWND window;
  int which;
  Part part;
  int grab = 0;  // thumb: distance of the grab point from the thumb start
  bool pressed = true;
};

// Points at a local of TrackScrollBar, which must reset it before returning.
Track* current = nullptr;  // the bar being tracked, for drawing

UINT MessageOf(int which) {
  return which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
}

// The position travels in the high word, so just its low 16 bits arrive: 70000 is received as
// 4464. During a drag GetScrollInfo with SIF_TRACKPOS gives the full value. The zero lParam marks
// a standard bar, not a scroll bar control.
void Notify(HWND handle, int which, int code, int pos) {
  SendMessage(handle, MessageOf(which), MAKEWPARAM(code, pos), 0);
}

// Subtracts the window's own origin, not the client area's, because BarGeometry uses window
// coordinates.
int Along(const BarGeometry& g, const Window* window, POINT screen) {
  RECT r = ScreenRect(window);
  return g.vertical ? screen.y - r.top : screen.x - r.left;
}

void Redraw(Window* window) {
  DrawNonClient(window);
  PresentDirty();
}

// Callback run by TrackMouse with the Track as context. A thumb drag converts the mouse position
// to trackPos and reports changes; the other parts send their line or page code on a call that
// finds the mouse over the pressed part.
void TrackStep(POINT screen, bool up, void* context) {
  auto* track = static_cast<Track*>(context);
  Window* window = FromHandle(track->window);
  if (!window) return;
  ScrollBar* bar = BarOf(window, track->which);
  if (track->part == kThumb) {
    BarGeometry g = Geometry(window, track->which, bar->trackPos);
    // The release changes nothing here; TrackScrollBar then sends the last trackPos as
    // SB_THUMBPOSITION.
    if (up) return;
    if (g.thumbLength == 0) return;
    // Subtracting grab keeps the grabbed pixel under the mouse, and the clamp holds the thumb
    // inside the track.
    int start = std::clamp(Along(g, window, screen) - track->grab, g.trackStart,
                           g.trackStart + g.trackLength - g.thumbLength);
    int room = g.trackLength - g.thumbLength;
    int maxPos = MaxPos(*bar);
    // The inverse of the mapping in Geometry; adding room / 2 rounds to the nearest position. With
    // room 180 and positions 0 to 90, an offset of 91 gives (8190 + 90) / 180 = 46, where plain
    // division would give 45.
    int pos = room > 0 ? bar->min + static_cast<int>((static_cast<long long>(start - g.trackStart) *
                                                          (maxPos - bar->min) +
                                                      room / 2) /
                                                     room)
                       : bar->min;
    // Mouse moves that stay within one position send no message.
    if (pos != bar->trackPos) {
      bar->trackPos = pos;
      Notify(track->window, track->which, SB_THUMBTRACK, pos);
      if ((window = FromHandle(track->window))) Redraw(window);
    }
    return;
  }
  if (up) return;
  BarGeometry g = Geometry(window, track->which, bar->pos);
  // Tested afresh against the current position, since paging moves the thumb. Once the thumb
  // arrives under the mouse the part becomes kThumb and paging stops.
  Part now = PartAt(g, Along(g, window, screen));
  RECT r = ScreenRect(window);
  RECT barRect = g.rect;
  bool inBar = Inside(RECT{barRect.left + r.left, barRect.top + r.top, barRect.right + r.left,
                           barRect.bottom + r.top},
                      screen.x, screen.y);
  bool pressed = inBar && now == track->part;
  // Sliding off the part releases it visibly and pauses the scrolling; sliding back resumes both.
  if (pressed != track->pressed) {
    track->pressed = pressed;
    Redraw(window);
  }
  if (!pressed) return;
  // Indexed by Part. The zeros stand for kNone and kThumb, which do not get this far. Win32 gives
  // the left and right codes the same values as up and down, so one table serves both bars.
  static const int kCodes[] = {0, SB_LINEUP, SB_PAGEUP, 0, SB_PAGEDOWN, SB_LINEDOWN};
  Notify(track->window, track->which, kCodes[track->part], 0);
}

}  // namespace

// Values such as SB_BOTH yield null, which the public functions use to reject a bad bar or a dead
// handle.
ScrollBar* BarOf(Window* window, int bar) {
  if (!window) return nullptr;
  if (bar == SB_VERT) return &window->vbar;
  if (bar == SB_HORZ) return &window->hbar;
  return nullptr;
}

void DrawScrollBars(Window* window, gdi::Surface& surface, POINT origin, RECT clip) {
  Canvas canvas{&surface, origin, clip};
  for (int which : {SB_HORZ, SB_VERT}) {
    ScrollBar& bar = which == SB_VERT ? window->vbar : window->hbar;
    if (!bar.shown) continue;
    bool tracking = current && current->window == window->handle && current->which == which;
    // While dragging, the thumb follows trackPos even if the application leaves pos alone.
    BarGeometry g = Geometry(window, which, bar.tracking ? bar.trackPos : bar.pos);
    if (Empty(g.rect)) continue;
    bool grey = bar.disabled || RangeEmpty(bar);
    bool pressedUp = tracking && current->part == kArrowUp && current->pressed;
    bool pressedDown = tracking && current->part == kArrowDown && current->pressed;
    DrawArrow(canvas, Span(g, g.start, g.start + g.arrow), g.vertical, true, pressedUp, grey);
    DrawArrow(canvas, Span(g, g.start + g.length - g.arrow, g.start + g.length), g.vertical, false,
              pressedDown, grey);
    // The track: the classic fine checker of highlight and face.
    RECT track = Span(g, g.trackStart, g.trackStart + g.trackLength);
    uint32_t light = Colour(COLOR_BTNHIGHLIGHT), face = Colour(COLOR_SCROLLBAR);
    // The parity of the window coordinates picks the colour, so the pattern stays put when the
    // thumb moves over it.
    for (int y = track.top; y < track.bottom; ++y)
      for (int x = track.left; x < track.right; ++x)
        canvas.Pixel(x, y, ((x + y) & 1) ? face : light);
    if (tracking && current->pressed && (current->part == kPageUp || current->part == kPageDown)) {
      RECT page = current->part == kPageUp
                      ? Span(g, g.trackStart, g.thumbStart)
                      : Span(g, g.thumbStart + g.thumbLength, g.trackStart + g.trackLength);
      canvas.FillColour(page, COLOR_3DDKSHADOW);
    }
    if (g.thumbLength > 0) {
      RECT thumb = Span(g, g.thumbStart, g.thumbStart + g.thumbLength);
      canvas.FillColour(thumb, COLOR_BTNFACE);
      canvas.Raised(thumb, false);
    }
  }
}

// Handles one press from start to end. A thumb drag sends SB_THUMBTRACK for changes, then
// SB_THUMBPOSITION; other parts send their code at least once. SB_ENDSCROLL closes both sequences
// if the window still exists.
void TrackScrollBar(Window* window, int which, POINT screen) {
  ScrollBar* bar = BarOf(window, which);
  if (!bar || !bar->shown || bar->disabled || RangeEmpty(*bar)) return;
  HWND handle = window->handle;
  BarGeometry g = Geometry(window, which, bar->pos);
  int along = Along(g, window, screen);
  Track track{handle, which, PartAt(g, along)};
  if (track.part == kNone) return;
  // Set before the first Redraw, so that the part is already painted as pressed.
  current = &track;
  if (track.part == kThumb) {
    track.grab = along - g.thumbStart;
    bar->tracking = true;
    bar->trackPos = bar->pos;
    Redraw(window);
    TrackMouse(TrackStep, &track, 0);
    current = nullptr;
    window = FromHandle(handle);
    if (!window) return;
    bar = BarOf(window, which);
    int pos = bar->trackPos;
    Notify(handle, which, SB_THUMBPOSITION, pos);
    if ((window = FromHandle(handle))) {
      // Cleared after SB_THUMBPOSITION, so the handler can still read the final trackPos. If it
      // did not store a new position, this redraw puts the thumb back at pos.
      BarOf(window, which)->tracking = false;
      Redraw(window);
    }
  } else {
    static const int kCodes[] = {0, SB_LINEUP, SB_PAGEUP, 0, SB_PAGEDOWN, SB_LINEDOWN};
    Redraw(window);
    // The first step goes out at once, before TrackMouse takes over.
    Notify(handle, which, kCodes[track.part], 0);
    TrackMouse(TrackStep, &track, 120);
    current = nullptr;
    if ((window = FromHandle(handle))) Redraw(window);
  }
  if (IsWindow(handle)) Notify(handle, which, SB_ENDSCROLL, 0);
}

}  // namespace taviro::user

using namespace taviro::user;

namespace {

// Applies a change of a bar's visibility: the client area grows or shrinks (WM_SIZE follows).
void ShowBar(Window* window, int which, bool show) {
  ScrollBar* bar = BarOf(window, which);
  DWORD bit = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (bar->shown == show) return;
  // The shown flag and the style bit must change together, and before SetWindowPos has the frame
  // worked out anew.
  bar->shown = show;
  window->style = show ? (window->style | bit) : (window->style & ~bit);
  // This can run window procedures, so callers must look the window up again before using it.
  SetWindowPos(window->handle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Range, page and position are applied in that order because each is limited by the ones before.
// Returns the position after clamping, or 0 without a bar.
int SetScrollInfo(HWND handle, int which, LPCSCROLLINFO info, BOOL redraw) {
  Window* window = FromHandle(handle);
  ScrollBar* bar = BarOf(window, which);
  if (!bar || !info) return 0;
  if (info->fMask & SIF_RANGE) {
    bar->min = info->nMin;
    bar->max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) {
    // The page cannot exceed the range: 0 to 99 with page 500 stores 100.
    long long span = static_cast<long long>(bar->max) - bar->min + 1;
    bar->page = static_cast<UINT>(std::min<long long>(info->nPage, span));
  }
  if (info->fMask & SIF_POS) bar->pos = info->nPos;
  // Done even without SIF_POS, since a new range can strand the old position: 80 becomes 41 when
  // the range shrinks to 0 to 50 with page 10.
  bar->pos = std::clamp(bar->pos, bar->min, MaxPos(*bar));
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool empty = RangeEmpty(*bar);
    // With this flag an unneeded bar stays visible but grey; without it the bar disappears.
    if (info->fMask & SIF_DISABLENOSCROLL) {
      bar->disabled = empty;
      ShowBar(window, which, true);
    } else {
      bar->disabled = false;
      ShowBar(window, which, !empty);
    }
    window = FromHandle(handle);
    if (!window) return 0;
    bar = BarOf(window, which);
  }
  // Just marks the frame as needing paint; nothing is drawn here.
  if (redraw && bar->shown && IsVisibleDeep(window)) window->needNcPaint = true;
  return bar->pos;
}

BOOL GetScrollInfo(HWND handle, int which, LPSCROLLINFO info) {
  ScrollBar* bar = BarOf(FromHandle(handle), which);
  if (!bar || !info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = bar->min;
    info->nMax = bar->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = bar->page;
  if (info->fMask & SIF_POS) info->nPos = bar->pos;
  // Outside a drag trackPos is left over from the last one, so pos is reported.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = bar->tracking ? bar->trackPos : bar->pos;
  return TRUE;
}

int SetScrollPos(HWND handle, int which, int pos, BOOL redraw) {
  ScrollBar* bar = BarOf(FromHandle(handle), which);
  if (!bar) return 0;
  // Saved first because SetScrollInfo returns the new position, while this function returns the
  // old one.
  int old = bar->pos;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(handle, which, &info, redraw);
  return old;
}

int GetScrollPos(HWND handle, int which) {
  ScrollBar* bar = BarOf(FromHandle(handle), which);
  return bar ? bar->pos : 0;
}

BOOL SetScrollRange(HWND handle, int which, int minPos, int maxPos, BOOL redraw) {
  if (!BarOf(FromHandle(handle), which)) return FALSE;
  // The page size stays as it was, and the new range may show or hide the bar.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(handle, which, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND handle, int which, int* minPos, int* maxPos) {
  ScrollBar* bar = BarOf(FromHandle(handle), which);
  if (!bar) return FALSE;
  if (minPos) *minPos = bar->min;
  if (maxPos) *maxPos = bar->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND handle, int which, BOOL show) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  if (which == SB_BOTH || which == SB_HORZ) ShowBar(window, SB_HORZ, show != FALSE);
  // Changing the horizontal bar may have destroyed the window; the result is then FALSE.
  window = FromHandle(handle);
  if (window && (which == SB_BOTH || which == SB_VERT)) ShowBar(window, SB_VERT, show != FALSE);
  return window != nullptr;
}

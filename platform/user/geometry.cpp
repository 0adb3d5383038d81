// Window rectangles: the non-client layout, moving, sizing and showing windows, coordinates.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

#include <algorithm>
#include <vector>

namespace taviro::user {

namespace {

// Heights of the caption and the menu bar and the thickness of a scroll bar, in pixels.
// AdjustWindowRectEx repeats the 18 of the first two as literals, so a change here has to be made
// there too.
constexpr int kCaption = 18;
constexpr int kMenuBar = 18;
constexpr int kBar = 16;

// The parts of one window in its own coordinates, with (0, 0) at the window's top left corner. A
// part the window lacks stays an empty rectangle.
struct Layout {
  RECT caption{};
  RECT menuBar{};
  RECT hbar{};
  RECT vbar{};
  RECT sizeBox{};
  RECT client{};
};

int EdgeWidth(DWORD exStyle) {
  if (exStyle & WS_EX_CLIENTEDGE) return 2;
  if (exStyle & WS_EX_STATICEDGE) return 1;
  return 0;
}

// Peels the parts off from the outside in: frame, caption, menu bar, edge, scroll bars; what is
// left is the client area. With a frame of 3, no menu and no edge, a captioned 200 by 100 window
// with both bars gets a caption (3,3)-(197,21), a vertical bar (181,21)-(197,81), a horizontal bar
// (3,81)-(181,97), a size box (181,81)-(197,97) and a client area (3,21)-(181,81).
Layout Compute(const Window* window) {
  Layout out;
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  int frame = FrameWidth(window->style, window->exStyle, (window->style & WS_CHILD) != 0);
  int top = frame;
  if (HasCaption(window)) {
    out.caption = RECT{frame, top, width - frame, top + kCaption};
    top += kCaption;
  }
  if (HasMenuBar(window)) {
    out.menuBar = RECT{frame, top, width - frame, top + kMenuBar};
    top += kMenuBar;
  }
  int edge = EdgeWidth(window->exStyle);
  RECT inner{frame + edge, top + edge, width - frame - edge, height - frame - edge};
  // A window too small for its frame and caption gets an empty interior, not one with negative
  // width or height.
  if (inner.right < inner.left) inner.right = inner.left;
  if (inner.bottom < inner.top) inner.bottom = inner.top;
  bool v = window->vbar.shown, h = window->hbar.shown;
  if (v) {
    // In an interior narrower than the bar, the bar shrinks to fit and the client width becomes 0.
    int left = std::max(inner.left, inner.right - kBar);
    out.vbar =
        RECT{left, inner.top, inner.right, std::max(inner.top, inner.bottom - (h ? kBar : 0))};
    // The horizontal bar below takes its right end from this, so the two bars do not overlap and
    // the corner is left for the size box.
    inner.right = left;
  }
  if (h) {
    int barTop = std::max(inner.top, inner.bottom - kBar);
    out.hbar = RECT{inner.left, barTop, inner.right, inner.bottom};
    inner.bottom = barTop;
  }
  if (v && h) out.sizeBox = RECT{out.vbar.left, out.hbar.top, out.vbar.right, out.hbar.bottom};
  out.client = inner;
  return out;
}

RECT Offset(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

// Applies a new window rectangle and visibility, then repaints and notifies as Win32 does.
void Apply(Window* window, const RECT& rect, UINT flags, HWND insertAfter) {
  // Kept because the window may be destroyed during the steps below; the pointer is looked up from
  // it again.
  HWND handle = window->handle;
  bool topLevel = IsTopLevel(window);
  // The state before the change, against which size, position and visibility are compared further
  // down. It has to be read before anything is written.
  RECT oldRect = window->rect, oldClient = window->client;
  bool wasVisible = IsVisibleDeep(window);

  // One missing flag is enough to take the whole rectangle: SetWindowPos has already filled a
  // suppressed position or size with the current values.
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) window->rect = rect;
  // No WM_SIZE from here; the WM_WINDOWPOSCHANGED at the end reports the change.
  RecalcClient(window, false);
  if (topLevel) FitSurface(window);

  if (!(flags & SWP_NOZORDER) && window->parent) {
    // The list runs from the topmost child to the bottom one, the order in which the hit tests
    // walk it. The window is taken out first so that the place found for it is not its own.
    auto& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    auto at = siblings.begin();
    if (insertAfter == HWND_BOTTOM) {
      at = siblings.end();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
               insertAfter != HWND_NOTOPMOST) {
      Window* after = FromHandle(insertAfter);
      auto found = std::find(siblings.begin(), siblings.end(), after);
      // A window that is not among the siblings, or no longer exists, counts as a request for the
      // top.
      at = found == siblings.end() ? siblings.begin() : found + 1;
    }
    siblings.insert(at, window);
  }
  if (flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) {
    // Runs while the window still has WS_VISIBLE, and may end with the window gone, hence the new
    // lookup before the style is changed.
    WindowGoing(window);
    window = FromHandle(handle);
    if (!window) return;
    window->style &= ~WS_VISIBLE;
  }

  bool visible = IsVisibleDeep(window);
  // The client size counts as well, so a frame or scroll bar that comes or goes is a change of
  // size even where the outer rectangle stays the same.
  bool sized = Width(oldRect) != Width(window->rect) || Height(oldRect) != Height(window->rect) ||
               Width(oldClient) != Width(window->client) ||
               Height(oldClient) != Height(window->client);
  bool moved = oldRect.left != window->rect.left || oldRect.top != window->rect.top ||
               oldClient.left != window->client.left || oldClient.top != window->client.top;

  if (!(flags & SWP_NOREDRAW)) {
    // A move alone repaints a child but not a top-level window. A child is also repainted when its
    // place among its siblings was set, as other parts of it may now show.
    bool changed = sized || (moved && !topLevel) || (flags & SWP_FRAMECHANGED) ||
                   (visible && !wasVisible) || (!topLevel && !(flags & SWP_NOZORDER));
    if (visible && changed) InvalidateTree(window, true);
    // The parent repaints what the child used to cover. The old rectangle is already in the
    // parent's client coordinates, so it is passed on without conversion.
    if (!topLevel && window->parent && wasVisible && (sized || moved || !visible))
      Invalidate(window->parent, &oldRect, true);
  }
  if (topLevel) drivers::CurrentDriver().WindowChanged(window);

  // Reports what really happened, not what was asked: the two flags below are set or cleared from
  // the comparison, so a resize to the same size arrives with SWP_NOSIZE.
  WINDOWPOS pos{handle,
                insertAfter,
                window->rect.left,
                window->rect.top,
                Width(window->rect),
                Height(window->rect),
                flags};
  if (!sized)
    pos.flags |= SWP_NOSIZE;
  else
    pos.flags &= ~SWP_NOSIZE;
  if (!moved)
    pos.flags |= SWP_NOMOVE;
  else
    pos.flags &= ~SWP_NOMOVE;
  Send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

}  // namespace

// The first matching style decides, from the sizing frame down to the thin border. WS_CAPTION
// contains the WS_DLGFRAME bit, so a captioned window without a sizing frame gets the dialog frame
// width.
int FrameWidth(DWORD style, DWORD exStyle, bool child) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

bool HasCaption(const Window* window) {
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for either one would give a
  // caption to a window that has just a border.
  return (window->style & WS_CAPTION) == WS_CAPTION;
}

bool HasMenuBar(const Window* window) {
  // A child window gets no menu bar whatever its menu field holds.
  return !(window->style & WS_CHILD) && window->menu != nullptr;
}

RECT CaptionRect(const Window* window) {
  return Compute(window).caption;
}
RECT MenuBarRect(const Window* window) {
  return Compute(window).menuBar;
}
RECT SizeBoxRect(const Window* window) {
  return Compute(window).sizeBox;
}
RECT ScrollBarRect(const Window* window, int bar) {
  Layout layout = Compute(window);
  return bar == SB_VERT ? layout.vbar : layout.hbar;
}

// Turns the layout into the stored client rectangle, which, like the window rectangle, is relative
// to the parent's client area. It has to run after a change to the rectangle, the frame styles,
// the menu or the scroll bars. WM_SIZE goes out just for a changed size, and after the new
// rectangle is stored, so that the handler sees it.
void RecalcClient(Window* window, bool notify) {
  Layout layout = Compute(window);
  RECT old = window->client;
  window->client = Offset(layout.client, window->rect.left, window->rect.top);
  if (notify && (Width(old) != Width(window->client) || Height(old) != Height(window->client)))
    Send(window, WM_SIZE, IsZoomed(window->handle) ? SIZE_MAXIMIZED : SIZE_RESTORED,
         MAKELPARAM(Width(window->client), Height(window->client)));
}

// Adds up the client offsets from the window to its outermost ancestor. A child whose client
// starts at (12, 10) in a window whose client starts at (104, 122) gives (116, 132). The desktop
// adds nothing, so its own origin is (0, 0).
POINT ClientOrigin(const Window* window) {
  POINT at{0, 0};
  for (const Window* w = window; w && w != Desktop(); w = w->parent) {
    at.x += w->client.left;
    at.y += w->client.top;
  }
  return at;
}

RECT ScreenRect(const Window* window) {
  // Without a parent the rectangle is in screen coordinates already.
  if (!window->parent) return window->rect;
  POINT origin = ClientOrigin(window->parent);
  return Offset(window->rect, origin.x, origin.y);
}

RECT ScreenClient(const Window* window) {
  POINT origin = ClientOrigin(window);
  return RECT{origin.x, origin.y, origin.x + Width(window->client),
              origin.y + Height(window->client)};
}

// With notify the change takes the full public path, where the program can alter it through
// WM_WINDOWPOSCHANGING and the limits apply. Without it both are skipped, but Apply still sends
// WM_WINDOWPOSCHANGED.
void SetWindowRectInternal(Window* window, const RECT& rect, bool notify, bool repaint) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
  if (notify) {
    SetWindowPos(window->handle, nullptr, rect.left, rect.top, Width(rect), Height(rect), flags);
  } else {
    Apply(window, rect, flags, nullptr);
  }
}

}  // namespace taviro::user

using namespace taviro::user;

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* window = FromHandle(handle);
  if (!window || window == Desktop()) return FALSE;
  WINDOWPOS pos{handle, insertAfter, x, y, width, height, flags};
  // Apply takes the rectangle as a whole, so a part that is to stay is filled in with its present
  // value. The program then also sees real numbers in WM_WINDOWPOSCHANGING.
  if (flags & SWP_NOMOVE) {
    pos.x = window->rect.left;
    pos.y = window->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = window->rect.right - window->rect.left;
    pos.cy = window->rect.bottom - window->rect.top;
  }
  // The handler may rewrite the position, size and flags in pos, or destroy the window. For that
  // reason the lookup and the clamping come after it.
  Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  window = FromHandle(handle);
  if (!window) return FALSE;
  pos.x = std::clamp(pos.x, -kMaxPosition, kMaxPosition);
  pos.y = std::clamp(pos.y, -kMaxPosition, kMaxPosition);
  pos.cx = std::clamp(pos.cx, 0, kMaxSize);
  pos.cy = std::clamp(pos.cy, 0, kMaxSize);
  // Has to be worked out before Apply, which sets WS_VISIBLE. Without it, a window that was
  // visible all along would be activated.
  bool showing = (pos.flags & SWP_SHOWWINDOW) && !(window->style & WS_VISIBLE);
  Apply(window, RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy}, pos.flags, insertAfter);
  window = FromHandle(handle);
  if (window && showing && IsTopLevel(window) && !(pos.flags & SWP_NOACTIVATE))
    Activate(window, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  // Negative sizes become 0 here, before the program sees them in WM_WINDOWPOSCHANGING.
  return SetWindowPos(handle, nullptr, x, y, std::max(0, width), std::max(0, height),
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window was visible before, not whether the call worked. Messages sent on the
// way can destroy the window, so it is looked up again from its handle after them.
BOOL ShowWindow(HWND handle, int command) {
  Window* window = FromHandle(handle);
  if (!window || window == Desktop()) return FALSE;
  bool wasVisible = (window->style & WS_VISIBLE) != 0;
  bool topLevel = IsTopLevel(window);
  // Sends WM_SHOWWINDOW when the visibility is about to change, and returns false if the window
  // did not survive it. It must run before WS_VISIBLE is altered, as it compares with that bit.
  auto showFlag = [&](bool show) {
    if (show != ((FromHandle(handle)->style & WS_VISIBLE) != 0))
      Send(FromHandle(handle), WM_SHOWWINDOW, show, 0);
    return FromHandle(handle) != nullptr;
  };
  auto sizeMessage = [&](WPARAM kind) {
    Window* w = FromHandle(handle);
    if (w)
      Send(w, WM_SIZE, kind,
           kind == SIZE_MINIMIZED
               ? 0
               : MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  };

  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      if (!showFlag(false)) return TRUE;
      SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;

    case SW_MAXIMIZE: {
      // Children have no maximised state here; the command just shows them, by the code after the
      // switch.
      if (!topLevel) break;
      if (!showFlag(true)) return wasVisible;
      window = FromHandle(handle);
      // The normal rectangle is saved from the normal state alone. A window maximised while
      // minimised, or maximised twice, keeps the one it had.
      if (!(window->style & (WS_MAXIMIZE | WS_MINIMIZE))) window->normalRect = window->rect;
      window->style = (window->style & ~WS_MINIMIZE) | WS_MAXIMIZE | WS_VISIBLE;
      // The work area, not the screen: the desktop's task bar stays in view.
      int frame = FrameWidth(window->style, window->exStyle, false);
      RECT area = taviro::drivers::CurrentDriver().WorkArea();
      // The frame is pushed outside the work area: with a frame of 3, an area of (0,0)-(1000,700)
      // gives a window of (-3,-3)-(1003,703). The width is taken after the style change above.
      RECT full{area.left - frame, area.top - frame, area.right + frame, area.bottom + frame};
      Apply(window, full, SWP_NOZORDER | SWP_FRAMECHANGED, nullptr);
      window = FromHandle(handle);
      if (window) {
        window->needNcPaint = true;
        Activate(window, WA_ACTIVE);
      }
      return wasVisible;
    }

    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      if (!topLevel) break;
      if (!showFlag(true)) return wasVisible;
      window = FromHandle(handle);
      if (!(window->style & (WS_MAXIMIZE | WS_MINIMIZE))) window->normalRect = window->rect;
      bool alreadyMinimised = (window->style & WS_MINIMIZE) != 0;
      // WS_MAXIMIZE is left set on purpose of the restore below, which reads it to go back to the
      // maximised state. The window rectangle does not change either.
      window->style |= WS_MINIMIZE | WS_VISIBLE;
      if (!alreadyMinimised) {
        WindowGoing(window);
        window = FromHandle(handle);
        if (!window) return wasVisible;
        taviro::drivers::CurrentDriver().WindowChanged(window);
        sizeMessage(SIZE_MINIMIZED);
      }
      return wasVisible;
    }

    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      // A window in the normal state has nothing to restore and falls through to a plain show.
      if (window->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        if (!showFlag(true)) return wasVisible;
        window = FromHandle(handle);
        bool wasMaximised = (window->style & WS_MAXIMIZE) != 0;
        bool wasMinimised = (window->style & WS_MINIMIZE) != 0;
        window->style &= ~WS_MINIMIZE;
        window->style |= WS_VISIBLE;
        // SW_RESTORE alone returns to the maximised state; SW_SHOWNORMAL and SW_SHOWDEFAULT go on
        // to the normal rectangle. The window kept its maximised rectangle while minimised, so a
        // repaint and WM_SIZE are enough.
        if (wasMinimised && wasMaximised && command == SW_RESTORE) {
          // Back to the maximised state it was minimised from.
          InvalidateTree(window, true);
          taviro::drivers::CurrentDriver().WindowChanged(window);
          sizeMessage(SIZE_MAXIMIZED);
        } else {
          window->style &= ~WS_MAXIMIZE;
          RECT normal = window->normalRect;
          Apply(window, normal, SWP_NOZORDER | SWP_FRAMECHANGED, nullptr);
          window = FromHandle(handle);
          // Minimising left the rectangle alone, so Apply may find no change of size to report.
          // The WM_SIZE sent here takes back the earlier SIZE_MINIMIZED.
          if (window && wasMinimised && !wasMaximised) {
            InvalidateTree(window, true);
            sizeMessage(SIZE_RESTORED);
          }
        }
        window = FromHandle(handle);
        if (window) Activate(window, WA_ACTIVE);
        return wasVisible;
      }
      [[fallthrough]];
    default:
      break;
  }

  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE and the plain cases above.
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (!wasVisible) {
    if (!showFlag(true)) return FALSE;
    // Activation is left to SetWindowPos, which does it for a top-level window that was hidden
    // until now.
    SetWindowPos(
        handle, nullptr, 0, 0, 0, 0,
        SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
  } else if (topLevel && activate) {
    window = FromHandle(handle);
    if (window) Activate(window, WA_ACTIVE);
  }
  return wasVisible;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
  Window* window = FromHandle(handle);
  if (!window || !rect) return FALSE;
  *rect = RECT{0, 0, window->client.right - window->client.left,
               window->client.bottom - window->client.top};
  return TRUE;
}

// Gives screen coordinates for a child too, although its rectangle is stored relative to the
// parent.
BOOL GetWindowRect(HWND handle, LPRECT rect) {
  Window* window = FromHandle(handle);
  if (!window || !rect) return FALSE;
  *rect = ScreenRect(window);
  return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
  Window* window = FromHandle(handle);
  if (!window || !point) return FALSE;
  POINT origin = ClientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
  Window* window = FromHandle(handle);
  if (!window || !point) return FALSE;
  POINT origin = ClientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Moves points from one client area to another; a null handle stands for the screen. From an
// origin of (116, 132) to one of (100, 100) each point moves by (16, 32). The shift is returned
// with x in the low word and y in the high word, even when points is null. A result of 0 can mean
// a bad handle or simply no shift.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Window* a = from ? FromHandle(from) : Desktop();
  Window* b = to ? FromHandle(to) : Desktop();
  if (!a || !b) return 0;
  POINT pa = ClientOrigin(a), pb = ClientOrigin(b);
  int dx = pa.x - pb.x, dy = pa.y - pb.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

// The reverse of the layout: grows a client rectangle to the window rectangle around it. With a
// caption and a frame of 3, (0,0)-(100,50) becomes (-3,-21)-(103,53). Scroll bars are not counted,
// so a window with them ends up with a smaller client area.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  int frame = FrameWidth(style, exStyle, (style & WS_CHILD) != 0);
  int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : (exStyle & WS_EX_STATICEDGE) ? 1 : 0;
  rect->left -= frame + edge;
  rect->right += frame + edge;
  rect->bottom += frame + edge;
  rect->top -= frame + edge;
  if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= 18;
  if (menu) rect->top -= 18;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace {

// The deepest visible, enabled window under a screen point below parent (parent itself when
// no child is there). A child that answers WM_NCHITTEST with HTTRANSPARENT (a group box) lets
// the point through to the next sibling below it.
Window* DeepestAt(Window* parent, POINT screen) {
  RECT client = ScreenClient(parent);
  // Over the frame, caption or scroll bars the point belongs to the parent itself.
  if (!Inside(client, screen.x, screen.y)) return parent;
  // Taken now because the hit test may destroy the parent, after which its pointer must not be
  // read.
  HWND parentHandle = parent->handle;
  std::vector<HWND> children;  // the hit test may change the tree: walk a copy
  for (Window* child : parent->children) children.push_back(child->handle);
  for (HWND handle : children) {
    Window* child = FromHandle(handle);
    // An earlier hit test may have destroyed this child or moved it to another parent.
    if (!child || child->parent != parent) continue;
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
    if (!Inside(ScreenRect(child), screen.x, screen.y)) continue;
    LRESULT hit = Send(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // The caller reads the handle of the result, so it gets the desktop instead of a null pointer.
    if (!FromHandle(parentHandle)) return Desktop();
    child = FromHandle(handle);
    if (!child) continue;
    if (hit == HTTRANSPARENT) continue;
    return DeepestAt(child, screen);
  }
  return parent;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  for (Window* top : TopLevelWindows()) {
    if (!IsVisibleDeep(top)) continue;
    if (!Inside(ScreenRect(top), point.x, point.y)) continue;
    // A disabled window is returned itself, without hit-testing its children. The mouse input code
    // recognises it by its style and answers a press with a beep or with the window's enabled
    // popup.
    if (top->style & WS_DISABLED) return top->handle;
    return DeepestAt(top, point)->handle;
  }
  return GetDesktopWindow();
}

// The point and the children's rectangles are both in the parent's client coordinates. Just the
// direct children are looked at, hidden and disabled ones included. A point outside the client
// area gives null; one inside it but on no child gives the parent.
HWND ChildWindowFromPoint(HWND parentHandle, POINT point) {
  Window* parent = FromHandle(parentHandle);
  if (!parent) return nullptr;
  RECT client{0, 0, parent->client.right - parent->client.left,
              parent->client.bottom - parent->client.top};
  if (!Inside(client, point.x, point.y)) return nullptr;
  for (Window* child : parent->children) {
    RECT r = child->rect;
    if (Inside(r, point.x - 0, point.y - 0)) return child->handle;
  }
  return parentHandle;
}

BOOL IsZoomed(HWND handle) {
  Window* window = FromHandle(handle);
  // A window minimised from the maximised state carries both bits and counts as minimised, not
  // zoomed.
  return window && (window->style & WS_MAXIMIZE) && !(window->style & WS_MINIMIZE);
}

BOOL IsIconic(HWND handle) {
  Window* window = FromHandle(handle);
  return window && (window->style & WS_MINIMIZE) != 0;
}

BOOL IsWindowVisible(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  // One hidden ancestor makes the window invisible, even with its own WS_VISIBLE set. The
  // desktop's style is not asked.
  for (Window* w = window; w && w != Desktop(); w = w->parent)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL IsWindowEnabled(HWND handle) {
  Window* window = FromHandle(handle);
  // Looks at the window's own style alone; a disabled parent does not count.
  return window && !(window->style & WS_DISABLED);
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement) {
  Window* window = FromHandle(handle);
  if (!window || !placement) return FALSE;
  placement->flags = 0;
  // The order matters: a hidden window reports SW_HIDE even if maximised, and one with both size
  // bits reports minimised.
  placement->showCmd = !(window->style & WS_VISIBLE)   ? SW_HIDE
                       : (window->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                       : (window->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // While minimised or maximised, the present rectangle is not the one a restore goes to, so the
  // saved one is given.
  placement->rcNormalPosition =
      (window->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? window->normalRect : window->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement) {
  Window* window = FromHandle(handle);
  if (!window || window == Desktop() || !placement || !IsTopLevel(window)) return FALSE;
  RECT normal = placement->rcNormalPosition;
  // An inverted rectangle collapses to zero width or height at its left or top edge.
  normal.right = std::max(normal.right, normal.left);
  normal.bottom = std::max(normal.bottom, normal.top);
  switch (placement->showCmd) {
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // The maximised or minimised state is laid out for the window's present style; the
      // normal rectangle is where a restore goes.
      ShowWindow(handle, placement->showCmd);
      break;
    default:
      if (window->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        // Stored before the call, because the restore in ShowWindow reads it. Any command but
        // SW_HIDE becomes SW_SHOWNORMAL, since one such as SW_SHOW would leave the window
        // maximised or minimised.
        window->normalRect = normal;
        ShowWindow(handle, placement->showCmd == SW_HIDE ? SW_HIDE : SW_SHOWNORMAL);
        return TRUE;
      }
      SetWindowPos(handle, nullptr, normal.left, normal.top, normal.right - normal.left,
                   normal.bottom - normal.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      ShowWindow(handle, placement->showCmd);
      return TRUE;
  }
  window = FromHandle(handle);
  // Set after ShowWindow, which overwrites the saved rectangle with the present one when the
  // window was in the normal state.
  if (window) window->normalRect = normal;
  return TRUE;
}

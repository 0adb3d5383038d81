// The non-client area: frames, captions with their buttons, the menu bar strip, hit testing,
// and the mouse on caption, caption buttons and sizing frame.
#include "platform/user/canvas.h"

#include <algorithm>

namespace taviro::user {

namespace {

// Draws what surrounds a window's client area straight into the surface of its top-level window,
// and finds which part lies under the mouse. DrawNonClient gets a Canvas from CanvasFor, with its
// origin at the window's corner, and paints frame, caption, menu bar and scroll bars through it.
// Drawing uses window coordinates, while HitTest and the mouse steps take screen points.
// NcButtonDown hands a small struct on its stack to TrackMouse, whose step functions look the
// window up by handle. The field pressedCaptionButton joins the two sides: the mouse code sets it
// and DrawCaption shows it.
RECT Shift(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// One of the two box styles is enough to show both buttons; DrawCaption greys the one whose style
// is absent. Child windows get neither.
bool HasMinMax(const Window* window) {
  return (window->style & WS_SYSMENU) && !(window->style & WS_CHILD) &&
         (window->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// The icon at the left of a caption, where a click opens the system menu: the class's icon
// drawn small (the default application icon when the class has none). Dialogs and dialog
// frames show none; their system menu stays on Alt+Space.
HICON CaptionIcon(const Window* window) {
  if (!(window->style & WS_SYSMENU) || (window->exStyle & WS_EX_DLGMODALFRAME) ||
      window->cls->name == "#32770")
    return nullptr;
  if (window->cls->icon) return window->cls->icon;
  static HICON fallback = LoadIcon(nullptr, IDI_APPLICATION);
  return fallback;
}

// Created on first use and kept, so callers must not delete it. The negative height asks for
// characters of 11 pixels rather than a line cell of 11.
HFONT CaptionFont() {
  static HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}

// Glyphs of the caption buttons on a 16 x 14 face, black, shifted by (dx, dy) when pressed.
void DrawGlyph(const Canvas& canvas, const RECT& button, int hit, bool zoomed, bool grey, int d) {
  uint32_t ink = Colour(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  int x0 = button.left + d, y0 = button.top + d;
  // Right and bottom are exclusive, so line(4, 9, 10, 11) fills six columns in two rows.
  auto line = [&](int x1, int y1, int x2, int y2) {
    canvas.Fill(RECT{x0 + x1, y0 + y1, x0 + x2, y0 + y2}, ink);
  };
  switch (hit) {
    case HTCLOSE:
      // Two strokes cross, two pixels wide in each row: row 0 fills columns 4-5 and 10-11, in row
      // 3 both meet at 7-8, and row 6 has them swapped.
      for (int i = 0; i < 7; ++i) {
        line(4 + i, 3 + i, 6 + i, 4 + i);
        line(10 - i, 3 + i, 12 - i, 4 + i);
      }
      break;
    case HTMINBUTTON:
      line(4, 9, 10, 11);
      break;
    case HTMAXBUTTON:
      if (zoomed) {
        line(5, 1, 12, 3);
        line(11, 3, 12, 7);
        line(5, 3, 6, 4);
        line(9, 6, 11, 7);
        line(2, 4, 9, 6);
        line(2, 6, 3, 11);
        line(8, 6, 9, 11);
        line(2, 10, 9, 11);
      } else {
        line(3, 2, 12, 4);
        line(3, 4, 4, 11);
        line(11, 4, 12, 11);
        line(3, 10, 12, 11);
      }
      break;
    default:
      break;
  }
}

void DrawCaption(Window* window, const Canvas& canvas) {
  RECT caption = CaptionRect(window);
  if (Empty(caption)) return;
  bool active = window->ncActive;
  // The caption's last row is left out of the bar and painted in the face colour, as a line
  // between the caption and what lies below.
  RECT bar = caption;
  bar.bottom -= 1;
  canvas.FillColour(bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  canvas.FillColour(RECT{caption.left, caption.bottom - 1, caption.right, caption.bottom},
                    COLOR_BTNFACE);
  int textLeft = caption.left + 2;
  if (HICON icon = CaptionIcon(window)) {
    int size = GetSystemMetrics(SM_CXSMICON);
    RECT box{caption.left + 1, bar.top + (bar.bottom - bar.top - size) / 2, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    if (HDC dc = MakeDc(window, true, &box)) {
      DrawIconEx(dc, box.left, box.top, icon, size, size, 0, nullptr, DI_NORMAL);
      EndDc(dc);
    }
    window = FromHandle(window->handle);
    if (!window) return;
    textLeft = box.right + 2;
  }
  int textRight = caption.right - 2;
  // Right to left, so textRight ends two pixels before the leftmost button shown. Buttons the
  // window lacks come back empty and are skipped.
  for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
    RECT button = CaptionButtonRect(window, hit);
    if (Empty(button)) continue;
    textRight = std::min<int>(textRight, button.left - 2);
    bool pressed = window->pressedCaptionButton == hit;
    canvas.FillColour(button, COLOR_BTNFACE);
    canvas.Raised(button, pressed);
    // Grey only changes the glyph; the button face still sinks when pressed, and NcButtonDown
    // checks the same styles before it sends a command.
    bool grey = (hit == HTMAXBUTTON && !(window->style & WS_MAXIMIZEBOX)) ||
                (hit == HTMINBUTTON && !(window->style & WS_MINIMIZEBOX)) ||
                (hit == HTCLOSE && (window->cls->style & CS_NOCLOSE));
    DrawGlyph(canvas, button, hit, IsZoomed(window->handle), grey, pressed ? 1 : 0);
  }
  if (window->text.empty() || textRight <= textLeft) return;
  RECT textBox{textLeft, bar.top, textRight, bar.bottom};
  HDC dc = MakeDc(window, true, &textBox);
  if (!dc) return;
  HGDIOBJ oldFont = CaptionFont() ? SelectObject(dc, CaptionFont()) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, gdi::SystemColour(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawText(dc, window->text.c_str(), -1, &textBox,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (oldFont) SelectObject(dc, oldFont);
  EndDc(dc);
}

void DrawFrame(Window* window, const Canvas& canvas) {
  RECT all{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  int frame = FrameWidth(window->style, window->exStyle, (window->style & WS_CHILD) != 0);
  RECT inner = all;
  if (frame == 1) {
    canvas.Frame(all, COLOR_WINDOWFRAME);
    InflateRect(&inner, -1, -1);
  } else if (frame > 1) {
    canvas.Raised(all, false);
    InflateRect(&inner, -2, -2);
    int border = (window->style & WS_THICKFRAME)
                     ? (window->ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                     : COLOR_BTNFACE;
    // The bevel has used two pixels of the frame; the rest are one-pixel rings. A width of 4 gives
    // two rings, a width of 3 gives one, and inner ends up just inside the frame.
    for (int i = 2; i < frame; ++i) {
      canvas.Frame(inner, border);
      InflateRect(&inner, -1, -1);
    }
  }
  int top = inner.top;
  if (HasCaption(window)) top += 18;
  if (HasMenuBar(window)) top += 18;
  RECT edge{inner.left, top, inner.right, inner.bottom};
  if (window->exStyle & WS_EX_CLIENTEDGE) {
    canvas.Raised(edge, true);
  } else if (window->exStyle & WS_EX_STATICEDGE) {
    // Shadow first, highlight second: the later fills take the lower left and upper right corner
    // pixels.
    canvas.Fill(RECT{edge.left, edge.top, edge.right, edge.top + 1}, Colour(COLOR_BTNSHADOW));
    canvas.Fill(RECT{edge.left, edge.top, edge.left + 1, edge.bottom}, Colour(COLOR_BTNSHADOW));
    canvas.Fill(RECT{edge.left, edge.bottom - 1, edge.right, edge.bottom},
                Colour(COLOR_BTNHIGHLIGHT));
    canvas.Fill(RECT{edge.right - 1, edge.top, edge.right, edge.bottom},
                Colour(COLOR_BTNHIGHLIGHT));
  }
}

void DrawMenuBar(Window* window, const Canvas& canvas) {
  if (!HasMenuBar(window)) return;
  RECT bar = MenuBarRect(window);
  canvas.FillColour(bar, COLOR_MENU);
  HDC dc = MakeDc(window, true, &bar);
  if (!dc) return;
  PaintMenuBar(window->handle, dc, &bar);
  EndDc(dc);
}

// Lives on NcButtonDown's stack for the length of TrackMouse. The last value of inside decides,
// after the release, whether the click counts.
struct CaptionTrack {
  HWND window;
  int hit;
  RECT button;  // screen coordinates
  bool inside;
};

void CaptionStep(POINT screen, bool up, void* context) {
  auto* track = static_cast<CaptionTrack*>(context);
  Window* window = FromHandle(track->window);
  if (!window) return;
  track->inside = Inside(track->button, screen.x, screen.y);
  // On release the button comes up, while inside keeps where the pointer was. A redraw happens
  // only when the pressed state changes, not on each mouse move.
  int pressed = track->inside && !up ? track->hit : 0;
  if (pressed != window->pressedCaptionButton) {
    window->pressedCaptionButton = pressed;
    DrawNonClient(window);
    PresentDirty();
  }
}

// The start point and start rectangle stay fixed during the drag, so a step is computed from the
// beginning and clamping in one step doesn't carry into the next.
struct MoveTrack {
  HWND window;
  int hit;
  POINT start;
  RECT rect;  // window rectangle at the start, parent coordinates
};

void MoveStep(POINT screen, bool up, void* context) {
  auto* track = static_cast<MoveTrack*>(context);
  Window* window = FromHandle(track->window);
  if (!window) return;
  int dx = screen.x - track->start.x, dy = screen.y - track->start.y;
  RECT r = track->rect;
  const int minWidth = 112, minHeight = 27;
  switch (track->hit) {
    case HTCAPTION:
      r = Shift(r, dx, dy);
      break;
    case HTLEFT:
      // The opposite edge stays put and the moving edge stops at the minimum size: with left 100
      // and right 300, dragging by 150 gives min(250, 188) = 188, a width of 112.
      r.left = std::min<int>(r.left + dx, r.right - minWidth);
      break;
    case HTRIGHT:
      r.right = std::max<int>(r.right + dx, r.left + minWidth);
      break;
    case HTTOP:
      r.top = std::min<int>(r.top + dy, r.bottom - minHeight);
      break;
    case HTBOTTOM:
      r.bottom = std::max<int>(r.bottom + dy, r.top + minHeight);
      break;
    case HTTOPLEFT:
      r.left = std::min<int>(r.left + dx, r.right - minWidth);
      r.top = std::min<int>(r.top + dy, r.bottom - minHeight);
      break;
    case HTTOPRIGHT:
      r.right = std::max<int>(r.right + dx, r.left + minWidth);
      r.top = std::min<int>(r.top + dy, r.bottom - minHeight);
      break;
    case HTBOTTOMLEFT:
      r.left = std::min<int>(r.left + dx, r.right - minWidth);
      r.bottom = std::max<int>(r.bottom + dy, r.top + minHeight);
      break;
    case HTBOTTOMRIGHT:
      r.right = std::max<int>(r.right + dx, r.left + minWidth);
      r.bottom = std::max<int>(r.bottom + dy, r.top + minHeight);
      break;
    default:
      return;
  }
  // An unchanged rectangle, such as one held at its minimum size, causes no SetWindowPos and so no
  // messages.
  if (r.left == window->rect.left && r.top == window->rect.top && r.right == window->rect.right &&
      r.bottom == window->rect.bottom)
    return;
  SetWindowPos(track->window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

uint32_t Colour(int index) {
  return gdi::DeviceValue(gdi::SystemColour(index));
}

Canvas CanvasFor(Window* window) {
  Canvas canvas;
  Window* top = TopLevelOf(window);
  // Without a surface the canvas is returned as constructed, and DrawNonClient stops at valid().
  if (!top || !top->surface) return canvas;
  RECT topScreen = ScreenRect(top);
  RECT area = ScreenRect(window);
  RECT clip = area;
  // Each ancestor's client area cuts the clip, so a child's frame can't be drawn over its parent's
  // frame or outside it.
  for (Window* w = window->parent; w && w != Desktop(); w = w->parent)
    clip = Intersect(clip, ScreenClient(w));
  canvas.surface = top->surface.get();
  canvas.origin = POINT{area.left - topScreen.left, area.top - topScreen.top};
  // The surface can lag behind the window's size, because FitSurface puts off a resize while DCs
  // are open. Cutting to the surface's own size keeps Fill inside the pixel array.
  canvas.clip = Intersect(Shift(clip, -topScreen.left, -topScreen.top),
                          RECT{0, 0, canvas.surface->width, canvas.surface->height});
  return canvas;
}

// Takes window coordinates and moves them to the surface before clipping. The other Canvas methods
// here draw through it, so this is the one bounds check they rely on.
void Canvas::Fill(const RECT& rect, uint32_t value) const {
  if (!surface) return;
  RECT box = Intersect(Shift(rect, origin.x, origin.y), clip);
  for (int y = box.top; y < box.bottom; ++y) {
    uint32_t* row = &surface->pixels[static_cast<size_t>(y) * surface->width];
    std::fill(row + box.left, row + box.right, value);
  }
}

void Canvas::FillColour(const RECT& rect, int colourIndex) const {
  Fill(rect, Colour(colourIndex));
}

void Canvas::Pixel(int x, int y, uint32_t value) const {
  Fill(RECT{x, y, x + 1, y + 1}, value);
}

void Canvas::Frame(const RECT& r, int colourIndex) const {
  uint32_t v = Colour(colourIndex);
  Fill(RECT{r.left, r.top, r.right, r.top + 1}, v);
  Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, v);
  Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, v);
  Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, v);
}

// Draws two one-pixel rings just inside r. Sunken puts the dark colours at the top left and the
// light ones at the bottom right.
void Canvas::Raised(const RECT& r, bool sunken) const {
  uint32_t outerTopLeft = Colour(sunken ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
  uint32_t innerTopLeft = Colour(sunken ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
  uint32_t outerBottomRight = Colour(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
  uint32_t innerBottomRight = Colour(sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
  // The bottom and right sides run the full length and the top and left ones stop a pixel short,
  // so the upper right and lower left corners take the bottom-right colour.
  auto edge = [&](const RECT& e, uint32_t topLeft, uint32_t bottomRight) {
    Fill(RECT{e.left, e.bottom - 1, e.right, e.bottom}, bottomRight);
    Fill(RECT{e.right - 1, e.top, e.right, e.bottom}, bottomRight);
    Fill(RECT{e.left, e.top, e.right - 1, e.top + 1}, topLeft);
    Fill(RECT{e.left, e.top, e.left + 1, e.bottom - 1}, topLeft);
  };
  edge(r, outerTopLeft, outerBottomRight);
  edge(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerTopLeft, innerBottomRight);
}

RECT CaptionButtonRect(const Window* window, int hit) {
  RECT caption = CaptionRect(window);
  if (Empty(caption) || !(window->style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
  // With caption.right at 200, close spans 182 to 198, the maximize button 164 to 180 and the
  // minimize button 148 to 164: a gap of two beside close, none between the other two.
  RECT close{caption.right - 18, caption.top + 2, caption.right - 2, caption.top + 16};
  if (hit == HTCLOSE) return close;
  if (!HasMinMax(window)) return RECT{0, 0, 0, 0};
  RECT max = Shift(close, -18, 0);
  if (hit == HTMAXBUTTON) return max;
  if (hit == HTMINBUTTON) return Shift(max, -16, 0);
  return RECT{0, 0, 0, 0};
}

// Paints into the surface only; setting surfaceDirty leaves it to a later PresentDirty to put the
// result on the screen.
void DrawNonClient(Window* window) {
  if (!IsVisibleDeep(window)) return;
  Canvas canvas = CanvasFor(window);
  if (!canvas.valid()) return;
  DrawFrame(window, canvas);
  DrawCaption(window, canvas);
  window = FromHandle(window->handle);
  if (!window) return;
  DrawMenuBar(window, canvas);
  DrawScrollBars(window, *canvas.surface, canvas.origin, canvas.clip);
  RECT box = SizeBoxRect(window);
  if (!Empty(box)) canvas.FillColour(box, COLOR_BTNFACE);
  if (Window* top = TopLevelOf(window)) top->surfaceDirty = true;
}

LRESULT HitTest(Window* window, POINT screen) {
  RECT r = ScreenRect(window);
  if (!Inside(r, screen.x, screen.y)) return HTNOWHERE;
  int x = screen.x - r.left, y = screen.y - r.top;
  int width = r.right - r.left, height = r.bottom - r.top;
  // client and rect share the parent's coordinates, so the difference gives the client area
  // relative to the window's corner.
  RECT client = Shift(window->client, -window->rect.left, -window->rect.top);
  if (Inside(client, x, y)) return HTCLIENT;
  if (Inside(ScrollBarRect(window, SB_VERT), x, y)) return HTVSCROLL;
  if (Inside(ScrollBarRect(window, SB_HORZ), x, y)) return HTHSCROLL;
  if (Inside(SizeBoxRect(window), x, y))
    return (window->style & WS_THICKFRAME) && !IsZoomed(window->handle) ? HTGROWBOX : HTNOWHERE;
  if (Inside(MenuBarRect(window), x, y)) return HTMENU;
  RECT caption = CaptionRect(window);
  if (Inside(caption, x, y)) {
    if (CaptionIcon(window) && x < caption.left + 1 + GetSystemMetrics(SM_CXSMICON))
      return HTSYSMENU;
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
      if (Inside(CaptionButtonRect(window, hit), x, y)) return hit;
    return HTCAPTION;
  }
  int frame = FrameWidth(window->style, window->exStyle, (window->style & WS_CHILD) != 0);
  if ((window->style & WS_THICKFRAME) && !IsZoomed(window->handle)) {
    // Corners reach 18 pixels along both edges, though the frame is thinner. With a frame of 4,
    // the point (2, 10) is on the left edge only but counts as HTTOPLEFT.
    const int corner = 18;
    bool left = x < frame, right = x >= width - frame, top = y < frame,
         bottom = y >= height - frame;
    if (left || right) {
      if (y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
      if (y >= height - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
      return left ? HTLEFT : HTRIGHT;
    }
    if (top || bottom) {
      if (x < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (x >= width - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
  }
  return HTBORDER;
}

void NcButtonDown(Window* window, int hit, POINT screen) {
  HWND handle = window->handle;
  switch (hit) {
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON: {
      RECT r = ScreenRect(window);
      CaptionTrack track{handle, hit, Shift(CaptionButtonRect(window, hit), r.left, r.top), true};
      window->pressedCaptionButton = hit;
      DrawNonClient(window);
      PresentDirty();
      TrackMouse(CaptionStep, &track, 0);
      // Handlers run during tracking may destroy the window, so the old pointer can't be used
      // until the handle is looked up again.
      window = FromHandle(handle);
      if (!window) return;
      window->pressedCaptionButton = 0;
      DrawNonClient(window);
      // Letting go outside the button cancels the click.
      if (!track.inside) return;
      if (hit == HTCLOSE) {
        if (!(window->cls->style & CS_NOCLOSE)) Send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (hit == HTMINBUTTON) {
        if (window->style & WS_MINIMIZEBOX) Send(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      } else if (window->style & WS_MAXIMIZEBOX) {
        Send(window, WM_SYSCOMMAND, IsZoomed(handle) ? SC_RESTORE : SC_MAXIMIZE, 0);
      }
      return;
    }
    case HTVSCROLL:
    case HTHSCROLL:
      TrackScrollBar(window, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
      return;
    case HTMENU:
    case HTSYSMENU:
      MenuBarMouse(handle, screen);
      return;
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: {
      if (IsZoomed(handle) || (window->style & WS_CHILD)) return;
      if (hit != HTCAPTION && !(window->style & WS_THICKFRAME)) return;
      MoveTrack track{handle, hit, screen, window->rect};
      // track is on this stack, so TrackMouse has to finish with it before this returns.
      TrackMouse(MoveStep, &track, 0);
      return;
    }
    default:
      return;
  }
}

// Closing asks for both the system menu style and a class without CS_NOCLOSE, the same class test
// that greys the close button. A caption double click toggles between maximized and restored, but
// not for a child.
void NcDoubleClick(Window* window, int hit) {
  if (hit == HTSYSMENU && (window->style & WS_SYSMENU) && !(window->cls->style & CS_NOCLOSE)) {
    Send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (hit == HTCAPTION && (window->style & WS_MAXIMIZEBOX) && !(window->style & WS_CHILD)) {
    Send(window, WM_SYSCOMMAND, IsZoomed(window->handle) ? SC_RESTORE : SC_MAXIMIZE, 0);
  }
}

}  // namespace taviro::user

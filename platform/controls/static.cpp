// The "STATIC" class: left, centred and right-aligned texts with "&" mnemonics, and frames.
#include "platform/controls/controls_internal.h"
#include "platform/controls/draw3d.h"
#include "platform/win32.h"

#include <memory>

namespace taviro::ctl {

namespace {

// Both handles are just stored and handed back; this code does not delete them.
struct Static {
  HFONT font = nullptr;
  HICON icon = nullptr;
};

void Paint(HWND window, Static& s, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  LONG style = GetWindowLong(window, GWL_STYLE);
  // The saved state undoes the font and colour choices below in one step, whichever case runs.
  int saved = SaveDC(dc);
  if (s.font) SelectObject(dc, s.font);
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORSTATIC);
  // The type is a number in the low style bits, not a set of flags, and SS_LEFT is 0, so it has to
  // be compared as a whole.
  UINT type = (UINT)(style & SS_TYPEMASK);
  switch (type) {
    case SS_BLACKRECT:
      FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
      break;
    case SS_GRAYRECT:
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
      break;
    case SS_WHITERECT:
      FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
      break;
    case SS_ICON:
      FillRect(dc, &client, brush);  // the layer has no icon drawing; the icon is only kept
      break;
    // Text types land here, as does any type without a case of its own. Each case fills the whole
    // client area, which WM_ERASEBKGND depends on.
    default: {
      FillRect(dc, &client, brush);
      char text[1024];
      ReadWindowText(window, text, sizeof text);
      UINT format = DT_LEFT;
      if (type == SS_CENTER) format = DT_CENTER;
      if (type == SS_RIGHT) format = DT_RIGHT;
      // These three types wrap at word ends; the simple and no-wrap types stay on one line.
      if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) format |= DT_WORDBREAK;
      if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      // DT_VCENTER works only together with DT_SINGLELINE, so a vertically centred text loses its
      // line breaks.
      if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
      DrawControlText(dc, text, client, format, !IsWindowEnabled(window));
      break;
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Static* s = ControlStateFor<Static>(window, message);
  if (!s) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      return PaintControl(window, [&](HDC dc) { Paint(window, *s, dc); });
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      // Clicks go through to the window below unless the text asks for them.
      if (!(GetWindowLong(window, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
      return HTCLIENT;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling goes first, so that the new text or enabled state is in place before
      // the repaint that reads it.
      LRESULT result = DefWindowProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_SETFONT:
      s->font = (HFONT)wParam;
      // The caller decides about the redraw; without one, the new font shows at the next paint.
      if (lParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return (LRESULT)s->font;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    // Returns the previous icon, so the caller can release it once it is no longer in use here.
    case STM_SETICON: {
      HICON old = s->icon;
      s->icon = (HICON)wParam;
      InvalidateRect(window, nullptr, FALSE);
      return (LRESULT)old;
    }
    case STM_GETICON:
      return (LRESULT)s->icon;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace taviro::ctl

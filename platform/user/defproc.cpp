// DefWindowProc: the default handling of every message a window procedure passes on.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

#include <algorithm>
#include <cstring>

using namespace taviro::user;

namespace {

// Answers the messages that window procedures leave to the default, mostly by changing the window
// record or by sending a further message. Input is turned step by step into higher-level messages,
// as Alt+F4 becomes WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow, and a window procedure can
// step in at each message. Some mouse messages of child windows go to the parent first. The two
// variables here are shared by all windows and carry a lone press of Alt from key down to key up.
bool altAlone = false;     // Alt went down and nothing else was pressed since
HWND altWindow = nullptr;  // the top-level window that took that Alt

// A null text counts as empty. The caption is only marked for repainting, and a child's text is
// stored without any redraw.
LRESULT SetText(Window* window, LPCSTR text) {
  window->text = text ? text : "";
  if (IsTopLevel(window)) {
    if (HasCaption(window)) window->needNcPaint = IsVisibleDeep(window);
    taviro::drivers::CurrentDriver().WindowChanged(window);
  }
  return TRUE;
}

// A lone Alt arrives with character 0, so without a menu it stays silent, while Alt with a letter
// beeps.
void KeyMenu(Window* window, UINT character) {
  Window* top = TopLevelOf(window);
  if (!top) return;
  // Alt+Space opens the system menu, also of windows without a menu bar.
  bool systemMenu = character == ' ' && (top->style & WS_SYSMENU) && HasCaption(top);
  if (HasMenuBar(top) || systemMenu) {
    MenuKey(top->handle, character);
  } else if (character) {
    MessageBeep(0);
  }
}

}  // namespace

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FromHandle(handle);
  if (!window) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The name is stored directly, without a WM_SETTEXT. The TRUE that follows lets creation go
      // on.
      if (create && create->lpszName) window->text = create->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE:
      return 0;
    case WM_NCHITTEST:
      return HitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      DrawNonClient(window);
      return 0;
    case WM_NCACTIVATE:
      window->ncActive = wParam != FALSE;
      window->needNcPaint = IsVisibleDeep(window);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      NcButtonDown(window, static_cast<int>(wParam),
                   POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      NcDoubleClick(window, static_cast<int>(wParam));
      return 0;

    case WM_SETTEXT:
      return SetText(window, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      // A size of 0 must leave here, because the subtraction below would wrap to a huge length.
      if (!buffer || wParam == 0) return 0;
      // Leaves room for the NUL: the 8 characters of "Untitled" with a wParam of 5 give "Unti" and
      // a result of 4.
      size_t length = std::min(window->text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, window->text.data(), length);
      buffer[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());

    case WM_CLOSE:
      // A program that wants to ask before closing must handle WM_CLOSE and not pass it on.
      DestroyWindow(handle);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The empty paint validates the update region; without it WM_PAINT would keep coming back.
      if (BeginPaint(handle, &paint)) EndPaint(handle, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = window->cls->background;
      // Zero tells the sender that the background was not erased.
      if (!brush) return 0;
      RECT client;
      GetClientRect(handle, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_SETCURSOR: {
      if ((window->style & WS_CHILD) && window->parent &&
          Send(window->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
      // The class cursor applies only over the client area; the frame, or a class without a
      // cursor, gets the arrow.
      if (LOWORD(lParam) == HTCLIENT && window->cls->cursor) {
        SetCursor(window->cls->cursor);
      } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
      }
      return TRUE;
    }
    case WM_MOUSEACTIVATE:
      if ((window->style & WS_CHILD) && window->parent) {
        // A parent can decide for its children: its nonzero answer is passed on unchanged.
        LRESULT result = Send(window->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (result) return result;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(window->style & WS_MINIMIZE)) SetFocus(handle);
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel climbs from parent to parent until a procedure keeps it or a window that is not
      // a child ends it with 0.
      if ((window->style & WS_CHILD) && window->parent)
        return Send(window->parent, WM_MOUSEWHEEL, wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      // WM_SIZE and WM_MOVE originate here, so a procedure that keeps WM_WINDOWPOSCHANGED to
      // itself does not get them from this step.
      if (!(pos->flags & SWP_NOSIZE)) {
        WPARAM kind = IsIconic(handle)   ? SIZE_MINIMIZED
                      : IsZoomed(handle) ? SIZE_MAXIMIZED
                                         : SIZE_RESTORED;
        Send(window, WM_SIZE, kind,
             MAKELPARAM(window->client.right - window->client.left,
                        window->client.bottom - window->client.top));
        // The WM_SIZE handler may have destroyed the window, so the record is looked up again
        // before its client area is read.
        if (!(window = FromHandle(handle))) return 0;
      }
      if (!(pos->flags & SWP_NOMOVE))
        Send(window, WM_MOVE, 0, MAKELPARAM(window->client.left, window->client.top));
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Any other system key clears the flag: in Alt+F the F arrives here too, and releasing Alt
      // then opens no menu.
      altAlone = wParam == VK_MENU || wParam == VK_F10;
      altWindow = TopLevelOf(window) ? TopLevelOf(window)->handle : nullptr;
      // Bit 29 of lParam says that Alt is held. The close goes to the top-level window even when a
      // child has the focus.
      if (wParam == VK_F4 && (lParam & (LPARAM{1} << 29))) {
        if (Window* top = TopLevelOf(window); top && !(top->cls->style & CS_NOCLOSE))
          Send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_KEYDOWN:
      altAlone = false;
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU || wParam == VK_F10) && altAlone) {
        altAlone = false;
        // Released in another window than it went down in (a host that kept the F4 of an
        // Alt+F4, a window that closed meanwhile): no lone Alt.
        Window* top = TopLevelOf(window);
        // The lParam of 0 means no character, which KeyMenu takes as the menu key on its own.
        if (top && top->handle == altWindow) Send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      altAlone = false;
      // Alt+Escape and Alt+Enter are not menu letters, and passing them on could end in a beep.
      if (wParam == VK_ESCAPE || wParam == '\r') return 0;
      if (Window* top = TopLevelOf(window))
        Send(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved for the system, so 0xF063 must still
      // count as SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          Send(window, WM_CLOSE, 0, 0);
          return 0;
        case SC_MINIMIZE:
          ShowWindow(handle, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          ShowWindow(handle, SW_MAXIMIZE);
          return 0;
        case SC_RESTORE:
          ShowWindow(handle, SW_RESTORE);
          return 0;
        case SC_KEYMENU:
          KeyMenu(window, static_cast<UINT>(lParam));
          return 0;
        case SC_MOUSEMENU:
          MenuBarMouse(handle, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
          return 0;
        default:
          return 0;
      }
    case WM_CANCELMODE:
      // Only the window's own capture is released; one held by another window stays.
      if (GetCapture() == handle) ReleaseCapture();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      auto dc = reinterpret_cast<HDC>(wParam);
      // The text background gets the same colour as the returned brush, so characters blend into
      // the control. The brush belongs to the system and must not be deleted.
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      return 0;
  }
}

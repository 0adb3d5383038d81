#include "shell/full_screen.h"

#include "shell/shell.h"

namespace {

constexpr UINT_PTR kPointerTimer = 1;  // the view's one timer
constexpr UINT kPointerHideMs = 2000;

// What the main window was before it went to full screen, to come back to.
struct FullScreen {
  bool on = false;
  LONG style = 0;
  HMENU menu = nullptr;
  WINDOWPLACEMENT placement{};
  bool pointerHidden = false;
  POINT pointer{0, 0};  // where the pointer was last seen, on the screen
};
FullScreen fullScreen;

void EnterFullScreen(HWND window) {
  fullScreen.style = GetWindowLong(window, GWL_STYLE);
  fullScreen.menu = GetMenu(window);
  fullScreen.placement.length = sizeof fullScreen.placement;
  if (!GetWindowPlacement(window, &fullScreen.placement)) return;
  fullScreen.on = true;
  // The keys go to the view: the tool bar's comment field goes out of sight.
  if (viewWindow != nullptr) SetFocus(viewWindow);
  if (toolBarWindow != nullptr) ShowWindow(toolBarWindow, SW_HIDE);
  if (statusWindow != nullptr) ShowWindow(statusWindow, SW_HIDE);
  SetMenu(window, nullptr);
  // Windows 95 and NT 4.0 know one monitor only: the screen's size is the monitor's.
  SetWindowLong(window, GWL_STYLE, (fullScreen.style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
  SetWindowPos(window, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
               SWP_FRAMECHANGED);
  fullScreen.pointerHidden = false;
  GetCursorPos(&fullScreen.pointer);
  if (viewWindow != nullptr) SetTimer(viewWindow, kPointerTimer, kPointerHideMs, nullptr);
}

void ShowPointer(HWND view) {
  if (!fullScreen.pointerHidden) return;
  fullScreen.pointerHidden = false;
  // The view or its class sets the cursor the pointer has there (the hand over a picture that
  // can be panned).
  SendMessage(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view),
              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace

bool FullScreenOn(void) {
  return fullScreen.on;
}

void ToggleFullScreen(HWND window) {
  if (fullScreen.on)
    LeaveFullScreen(window);
  else
    EnterFullScreen(window);
}

void LeaveFullScreen(HWND window) {
  if (!fullScreen.on) return;
  fullScreen.on = false;
  if (viewWindow != nullptr) {
    KillTimer(viewWindow, kPointerTimer);
    if (fullScreen.pointerHidden) {
      fullScreen.pointerHidden = false;
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
  }
  SetWindowLong(window, GWL_STYLE, fullScreen.style);
  SetMenu(window, fullScreen.menu);
  if (toolBarWindow != nullptr) ShowWindow(toolBarWindow, SW_SHOW);
  if (statusWindow != nullptr) ShowWindow(statusWindow, SW_SHOW);
  // A window maximised before comes back through its normal placement and is maximised again:
  // Windows keeps an already maximised window where it is, its frame then on the screen.
  WINDOWPLACEMENT placement = fullScreen.placement;
  bool maximised = placement.showCmd == SW_SHOWMAXIMIZED;
  if (maximised) placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
  if (maximised) ShowWindow(window, SW_SHOWMAXIMIZED);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void FullScreenPointerMoved(HWND view) {
  if (!fullScreen.on) return;
  POINT now;
  if (!GetCursorPos(&now)) return;
  // A window that moves or changes under a pointer at rest may be told of a move too.
  if (now.x == fullScreen.pointer.x && now.y == fullScreen.pointer.y) return;
  fullScreen.pointer = now;
  ShowPointer(view);
  SetTimer(view, kPointerTimer, kPointerHideMs, nullptr);
}

bool FullScreenTimer(HWND view, WPARAM timer) {
  if (timer != kPointerTimer) return false;
  KillTimer(view, kPointerTimer);
  if (!fullScreen.on) return true;
  // Only a pointer over the view hides: not over the tool dialog, and not while a dialog or
  // message box holds the program (the view then hears of no move that would show it again).
  POINT at;
  if (!GetCursorPos(&at) || WindowFromPoint(at) != view || !IsWindowEnabled(GetParent(view)))
    return true;
  fullScreen.pointerHidden = true;
  SetCursor(nullptr);
  return true;
}

bool FullScreenSetCursor(void) {
  if (!fullScreen.on || !fullScreen.pointerHidden) return false;
  // A message box came up meanwhile: the pointer is needed to reach it.
  if (mainWindow != nullptr && !IsWindowEnabled(mainWindow)) {
    fullScreen.pointerHidden = false;
    return false;
  }
  SetCursor(nullptr);
  return true;
}

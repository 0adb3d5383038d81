#include "shell/full_screen.h"

#include "shell/shell.h"

namespace {

// What the main window was before it went to full screen, to come back to.
struct FullScreen {
  bool on = false;
  LONG style = 0;
  HMENU menu = nullptr;
  WINDOWPLACEMENT placement{};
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
  SetWindowLong(window, GWL_STYLE, fullScreen.style);
  SetMenu(window, fullScreen.menu);
  if (toolBarWindow != nullptr) ShowWindow(toolBarWindow, SW_SHOW);
  if (statusWindow != nullptr) ShowWindow(statusWindow, SW_SHOW);
  SetWindowPlacement(window, &fullScreen.placement);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

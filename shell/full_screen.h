// View > Full Screen (F11): the main window loses caption, frame, menu, tool bar and status bar
// and covers the screen with the view alone; F11 again or Escape brings back the window as it
// was, maximised or not.
#pragma once

#include "platform/win32.h"

// True between EnterFullScreen and LeaveFullScreen; the main window then lays out the view over
// its whole client area.
bool FullScreenOn(void);
void ToggleFullScreen(HWND mainWindow);
// Does nothing when the window is not in full screen.
void LeaveFullScreen(HWND mainWindow);

// View > Full Screen (F11): the main window loses caption, frame, menu, tool bar and status bar
// and covers the screen with the view alone; F11 again or Escape brings back the window as it
// was, maximised or not. In full screen the pointer hides after two seconds without moving.
#pragma once

#include "platform/win32.h"

// True between EnterFullScreen and LeaveFullScreen; the main window then lays out the view over
// its whole client area.
bool FullScreenOn(void);
void ToggleFullScreen(HWND mainWindow);
// Does nothing when the window is not in full screen.
void LeaveFullScreen(HWND mainWindow);

// The view's part in hiding the pointer: each move of the pointer over the view shows it again
// and starts the two seconds anew; the view's timer then hides it, and WM_SETCURSOR keeps it
// hidden. FullScreenTimer is true for the view's WM_TIMER of the pointer, FullScreenSetCursor
// when it set the cursor (none).
void FullScreenPointerMoved(HWND view);
bool FullScreenTimer(HWND view, WPARAM timer);
bool FullScreenSetCursor(void);

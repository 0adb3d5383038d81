// The wheel and the keyboard in the view: a wheel notch or an arrow key scrolls by a step of
// 16 pixels per wheel line (the system's lines per notch, 3 unless set otherwise), Shift with
// the wheel scrolls across; Page Up and Page Down scroll a page, Home and End go to the
// picture's first and last rows and columns. Nothing moves along an axis without a scroll bar.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// The pixels one wheel notch (and one arrow key) scrolls.
int WheelStep(HWND view);
// WM_MOUSEWHEEL in the view.
void WheelView(HWND view, WPARAM wParam, Picture* picture);
// WM_KEYDOWN in the view; false for a key that does not scroll.
bool KeyScrollView(HWND view, int key, Picture* picture);
// WM_ACTIVATE of the main window: a view that had the focus when the window went inactive (a
// dialog, a message box, another program) gets it back on activation, so that its keys go on
// working. True when the focus was given back (the default handling must not take it).
bool KeepViewFocus(HWND view, WPARAM wParam);

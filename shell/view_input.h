// The wheel, the keyboard and dragging in the view: a wheel notch or an arrow key scrolls by a step
// of 16 pixels per wheel line (the system's lines per notch, 3 unless set otherwise), Shift with
// the wheel scrolls across; Page Up and Page Down scroll a page, Home and End go to the
// picture's first and last rows and columns. Nothing moves along an axis without a scroll bar.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// The pixels one wheel notch (and one arrow key) scrolls.
int WheelStep(HWND view);
// WM_MOUSEWHEEL in the view; with Ctrl held each notch is a zoom step about the pointer.
void WheelView(HWND view, WPARAM wParam, LPARAM lParam, Picture* picture);
// WM_KEYDOWN in the view; false for a key that does not scroll.
bool KeyScrollView(HWND view, int key, Picture* picture);
// WM_ACTIVATE of the main window: a view that had the focus when the window went inactive (a
// dialog, a message box, another program) gets it back on activation, so that its keys go on
// working. True when the focus was given back (the default handling must not take it).
bool KeepViewFocus(HWND view, WPARAM wParam);

// Dragging with the left button pans a picture larger than the view: the picture follows the
// pointer, and the pointer is a hand while the picture can move. lParam is the message's.
bool CanPan(HWND view);
void BeginPan(HWND view, LPARAM lParam, Picture* picture);  // WM_LBUTTONDOWN
void PanView(HWND view, LPARAM lParam, Picture* picture);   // WM_MOUSEMOVE
void EndPan(HWND view);                                     // WM_LBUTTONUP
void PanLost(void);                                         // WM_CAPTURECHANGED
// WM_SETCURSOR: true when the hand was set.
bool SetViewCursor(HWND view, LPARAM lParam);

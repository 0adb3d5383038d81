// Two-segment lines in one colour: the light and dark halves of the shell's 3-D frames; the
// button face that the tool bar and the status bar are erased with.
#pragma once

#include "platform/win32.h"

// Draws from (x0, y0) to (x1, y1) and on to (x2, y2) with a one-pixel pen; the end point, as
// LineTo does, is not drawn.
void DrawEdgeLines(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1, int x2, int y2);

// Fills the window's client area with the button face colour of the moment.
void FillButtonFace(HWND window, HDC dc);

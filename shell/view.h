// The view: the current picture as a device bitmap with its logical palette, centred or scrolled,
// and the red "ERROR" after a failed load.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"
#include "decode/host.h"

LRESULT CALLBACK ViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the display objects of a freshly loaded picture, writes panes 0 and 1 and sets the
// view's scroll ranges; the zoom becomes what the ZOOMONSTEP option says.
void ShowPicture(Picture* picture, HWND view);
// Nonzero when a bitmap was made; the previous bitmap and palette stay when it was not.
int CreateDisplayBitmap(Picture* picture, HDC dc);
// Deletes the picture's bitmap and logical palette, if it has them; the view then shows no
// picture.
void ReleaseDisplayObjects(Picture* picture);
// Paints the picture's bitmap (which it must have) into the view.
void PaintView(HDC dc, HWND view, Picture* picture);
// Paints a bitmap of width x height (the picture's own, or a copy of it at a scale) centred in
// the view or at the picture's scroll offsets, on the picture's background colour.
void PaintBitmap(HDC dc, HWND view, const Picture* picture, HBITMAP bitmap, int width, int height);
void UpdateScrollRanges(HWND view, int viewWidth, int viewHeight, Picture* picture);
// bar is SB_HORZ or SB_VERT; code one of the SB_ codes.
void ScrollView(HWND view, int bar, int code, int thumbPosition, Picture* picture);
// Releases the current picture's display objects and writes "ERROR" in the middle of the view.
void DrawErrorText(HWND view, HDC dc);

// Zoom In, Zoom Out and Actual Size: the view shows the picture at one of the zoom steps until
// Fit to Window is chosen or a step to another picture resets it (as the ZOOMONSTEP option
// says). Reducing uses the box filter that Fit to Window uses; enlarging repeats pixels, so
// that they stay crisp.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"
#include "shell/view_zoom.h"

// True while a zoom step is in effect (the Fit to Window option then does not apply).
bool ZoomActive(void);
// Drops the zoom step: the view shows pictures as the Fit to Window option says.
void ClearZoom(void);
// What a step to another picture does to the zoom: called before a new picture is shown.
void ZoomForNewPicture(void);
// The size the picture takes on screen in a view of cw x ch: at the zoom step, fitted, or its
// own size.
SIZE ShownSize(const Picture* picture, int cw, int ch);
// The scale the view shows the picture at in a view of cw x ch; true when pane 0 shows it (a
// zoom step, or a fitted picture that is scaled down).
bool ShownScale(const Picture* picture, int cw, int ch, ZoomScale* scale);
// direction > 0 zooms in, < 0 out, 0 goes to actual size; the picture's point under anchor (a
// point of the view's client area) stays where it is.
void ZoomView(HWND view, Picture* picture, int direction, POINT anchor);
// The same about the view's centre (the menu commands and their keys).
void ZoomViewAtCentre(HWND view, Picture* picture, int direction);
// Paints the picture at the zoom step; false (nothing painted) when no step is in effect.
bool PaintZoomedView(HDC dc, HWND view, Picture* picture);

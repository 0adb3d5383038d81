// Fit to Window: pictures larger than the view are shown scaled down to fit inside it, aspect
// ratio kept, centred on the background colour, without scroll bars. The scaled copy is made
// once per picture and view size with HALFTONE stretching and kept until either changes.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// True while the option is on.
bool FitToWindowOn(void);
// Command 117: turns the option on or off (on, from a zoom step, which it ends) and shows the
// current picture anew.
void ToggleFitToWindow(HWND view, Picture* picture);
// The size a picture of width x height takes in a view of cw x ch: true (and the size) when it
// is larger than the view and so is scaled down, false when it is shown at its own size.
bool FittedSize(int width, int height, int cw, int ch, SIZE* fitted);
// Paints the picture scaled into the view when the option is on and it is larger than the
// view; false (nothing painted) otherwise.
bool PaintFittedView(HDC dc, HWND view, Picture* picture);
// Pane 0 shows the picture's name with its scale ("(25%)") while it is scaled, its name alone
// otherwise; a message that replaced the name stays.
void ShowFitScale(HWND view, const Picture* picture);
// The copy of the picture's bitmap reduced to size with the box filter, made when the bitmap or
// the size changed and kept until then; null when it cannot be made. On a palette display the
// averaged colours take the nearest entries of the picture's palette, which the caller has
// realised in dc.
HBITMAP ReducedBitmap(HDC dc, const Picture* picture, SIZE size);
// Releases the scaled copy (the picture's bitmap is going or was replaced).
void ForgetFittedBitmap(void);

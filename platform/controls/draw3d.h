// Drawing shared by the controls, the dialogs and the message boxes: classic 3-D edges, check
// marks, radio circles, embossed text and the colour messages that controls send their parent.
#pragma once

#include "platform/types.h"

namespace taviro::ctl {

// A one-pixel line of a colour, as a filled rectangle [left, right) x [top, bottom).
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour);

// Two-pixel frames inside rect: raised (buttons) or sunken (edit fields, check boxes).
void DrawRaisedEdge(HDC dc, const RECT& rect);
void DrawSunkenEdge(HDC dc, const RECT& rect);
// The pressed look of a push button: a single shadow line all round.
void DrawPressedEdge(HDC dc, const RECT& rect);
// The etched frame of a group box: shadow line with a highlight line one pixel below-right.
void DrawEtchedFrame(HDC dc, const RECT& rect);
// A one-pixel frame in a colour.
void DrawFrame(HDC dc, const RECT& rect, COLORREF colour);

// The 13 x 13 check box square at (x, y), white or face inside, with the mark when checked.
void DrawCheckBoxGlyph(HDC dc, int x, int y, bool checked, bool faceInside, bool greyMark);
// The 12 x 12 radio circle at (x, y) with the dot when checked.
void DrawRadioGlyph(HDC dc, int x, int y, bool checked, bool faceInside, bool greyDot);

// Text with "&" prefixes (unless noPrefix) in the rectangle with DrawText flags; disabled text
// is embossed: highlight one pixel down-right, then shadow. Returns the text's height.
int DrawControlText(HDC dc, const char* text, RECT rect, UINT format, bool disabled);

// Sends message (a WM_CTLCOLOR*) to the control's parent with the control's DC. When the parent
// gives no brush, sets the classic colours and returns the classic brush for that message.
HBRUSH ControlColourBrush(HWND control, HDC dc, UINT message);

// The control's text, read through WM_GETTEXT.
void ReadWindowText(HWND window, char* buffer, int size);

}  // namespace taviro::ctl

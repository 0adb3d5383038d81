/*
 * Paints the classic 3-D look out of solid rectangles and single pixels, in system colours fetched
 * at each call so that a changed colour scheme shows at the next paint. The edges and frames come
 * down to one two-colour frame routine, which itself draws with the solid fill; check marks and
 * radio circles are read from small character maps. Text and colour helpers work on the caller's
 * DC: the text helper puts back the mode and colour it changes, while the colour helper leaves its
 * colours set for the drawing that follows.
 */
#include "platform/controls/draw3d.h"

#include "platform/win32.h"

#include <cstring>

namespace taviro::ctl {

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  // Empty or inverted rectangles draw nothing, so callers can pass computed spans without checking
  // them first.
  if (right <= left || bottom <= top) return;
  RECT r = {left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

namespace {

// Top and left lines in one colour, bottom and right lines in another, one pixel inside r.
void FrameTwoColours(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left lines stop one pixel short, and the other two run the full length, so the
  // top-right and bottom-left corners take the bottomRight colour. In a rectangle from 0 to 10,
  // the top line covers x 0 to 8 and the right line owns x 9.
  FillSolid(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
  FillSolid(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
  FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

RECT Inset(const RECT& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

void DrawRaisedEdge(HDC dc, const RECT& rect) {
  FrameTwoColours(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  FrameTwoColours(dc, Inset(rect, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void DrawSunkenEdge(HDC dc, const RECT& rect) {
  FrameTwoColours(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  FrameTwoColours(dc, Inset(rect, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void DrawPressedEdge(HDC dc, const RECT& rect) {
  DrawFrame(dc, rect, GetSysColor(COLOR_BTNSHADOW));
}

void DrawFrame(HDC dc, const RECT& rect, COLORREF colour) {
  FrameTwoColours(dc, rect, colour, colour);
}

void DrawEtchedFrame(HDC dc, const RECT& rect) {
  RECT shadow = {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
  RECT light = {rect.left + 1, rect.top + 1, rect.right, rect.bottom};
  // The highlight goes first, so that the shadow frame wins wherever the two cross.
  DrawFrame(dc, light, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawFrame(dc, shadow, GetSysColor(COLOR_BTNSHADOW));
}

namespace {

// The classic check mark, 7 x 7, three pixels thick.
const char* const kCheckMark[7] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// The radio circle, 12 x 12: 'o' outer ring, 'i' inner ring, 'w' inside. The ring's upper-left
// half is dark, its lower-right half light.
const char* const kRadio[12] = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwwwwwwio", "oiwwwwwwwwio",
    "oiwwwwwwwwio", "oiwwwwwwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};
const char* const kRadioDot[4] = {".##.", "####", "####", ".##."};

}  // namespace

void DrawCheckBoxGlyph(HDC dc, int x, int y, bool checked, bool faceInside, bool greyMark) {
  RECT box = {x, y, x + 13, y + 13};
  DrawSunkenEdge(dc, box);
  // The sunken edge takes two pixels on each side of the 13, leaving 9 x 9 to fill. The 7 x 7 mark
  // starts at offset 3, one pixel inside that.
  FillSolid(dc, x + 2, y + 2, x + 11, y + 11,
            GetSysColor(faceInside ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!checked) return;
  COLORREF mark = GetSysColor(greyMark ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (kCheckMark[row][col] == '#') SetPixel(dc, x + 3 + col, y + 3 + row, mark);
}

void DrawRadioGlyph(HDC dc, int x, int y, bool checked, bool faceInside, bool greyDot) {
  COLORREF outerDark = GetSysColor(COLOR_BTNSHADOW), outerLight = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF innerDark = GetSysColor(COLOR_3DDKSHADOW), innerLight = GetSysColor(COLOR_3DLIGHT);
  COLORREF inside = GetSysColor(faceInside ? COLOR_BTNFACE : COLOR_WINDOW);
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 12; ++col) {
      // The other diagonal of the 12 x 12 map has row + col = 11; pixels on it count as lower
      // right and get the light colours.
      bool upperLeft = row + col <= 10;
      switch (kRadio[row][col]) {
        case 'o':
          SetPixel(dc, x + col, y + row, upperLeft ? outerDark : outerLight);
          break;
        case 'i':
          SetPixel(dc, x + col, y + row, upperLeft ? innerDark : innerLight);
          break;
        case 'w':
          SetPixel(dc, x + col, y + row, inside);
          break;
        default:
          break;
      }
    }
  }
  if (!checked) return;
  COLORREF dot = GetSysColor(greyDot ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if (kRadioDot[row][col] == '#') SetPixel(dc, x + 4 + col, y + 4 + row, dot);
}

int DrawControlText(HDC dc, const char* text, RECT rect, UINT format, bool disabled) {
  int oldMode = SetBkMode(dc, TRANSPARENT);
  int height;
  if (disabled) {
    // The highlight copy is drawn first and the grey one over it, so grey wins where they overlap.
    // This needs the transparent mode set above: an opaque second pass would wipe out the first.
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT shifted = {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    DrawText(dc, text, -1, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    height = DrawText(dc, text, -1, &rect, format);
    SetTextColor(dc, old);
  } else {
    height = DrawText(dc, text, -1, &rect, format);
  }
  SetBkMode(dc, oldMode);
  return height;
}

HBRUSH ControlColourBrush(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  HBRUSH brush = nullptr;
  // The parent may set text and background colours in the DC while it answers. The brush stays the
  // property of the parent or the system, so callers must not delete it.
  if (parent) brush = (HBRUSH)SendMessage(parent, message, (WPARAM)dc, (LPARAM)control);
  if (brush) return brush;
  bool edit = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  return GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE);
}

void ReadWindowText(HWND window, char* buffer, int size) {
  if (size <= 0) return;
  // Emptied first, so a window that does not answer WM_GETTEXT yields an empty string; the last
  // byte is forced to zero afterwards in case the answer fills the buffer.
  buffer[0] = '\0';
  SendMessage(window, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
  buffer[size - 1] = '\0';
}

}  // namespace taviro::ctl

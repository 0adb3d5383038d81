// The four 32 x 32 message box icons of the classic look, drawn pixel by pixel: the red stop
// disc with its white cross, the question and information balloons and the warning triangle.
#include "platform/user/messagebox_internal.h"
#include "platform/win32.h"

#include <cmath>

namespace taviro::dlg {

namespace {

using Shape = bool (*)(int x, int y);

// A white balloon with a tail at its lower left.
bool InBalloon(int x, int y) {
  double dx = (x + 0.5 - 16.0) / 14.5, dy = (y + 0.5 - 12.5) / 11.5;
  if (dx * dx + dy * dy <= 1.0) return true;
  // The tail: a wedge from the balloon's lower left down to (6, 30).
  if (y >= 19 && y <= 30) {
    double t = (y - 19) / 11.0;
    double left = 6 + (1 - t) * 2, right = 14 - t * 8;
    return x >= left && x <= right;
  }
  return false;
}

bool InTriangle(int x, int y) {
  if (y < 2 || y > 29) return false;
  double half = (y - 2) * 15.0 / 27.0 + 0.5;
  return std::fabs(x + 0.5 - 16.0) <= half;
}

bool InDisc(int x, int y) {
  double dx = x + 0.5 - 16.0, dy = y + 0.5 - 16.0;
  return dx * dx + dy * dy <= 15.0 * 15.0;
}

// Fills a shape and outlines its edge pixels (those with a neighbour outside).
void DrawShape(HDC dc, int x0, int y0, Shape inside, COLORREF fill, COLORREF outline) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!inside(x, y)) continue;
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      SetPixel(dc, x0 + x, y0 + y, edge ? outline : fill);
    }
  }
}

void DrawSign(HDC dc, int x0, int y0, const char* sign, int top, int height, COLORREF colour) {
  HFONT font = CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                          "Times New Roman");
  HGDIOBJ old = SelectObject(dc, font);
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, colour);
  RECT r = {x0, y0 + top, x0 + 32, y0 + top + height + 4};
  DrawText(dc, sign, -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
  DeleteObject(font);
}

void DrawStop(HDC dc, int x0, int y0) {
  DrawShape(dc, x0, y0, InDisc, RGB(255, 0, 0), RGB(128, 0, 0));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      double dx = std::fabs(x + 0.5 - 16.0), dy = std::fabs(y + 0.5 - 16.0);
      if (dx <= 7.5 && dy <= 7.5 && std::fabs(dx - dy) < 1.6)
        SetPixel(dc, x0 + x, y0 + y, RGB(255, 255, 255));
    }
  }
}

}  // namespace

void DrawMessageIcon(HDC dc, int x, int y, UINT icon) {
  switch (icon) {
    case MB_ICONHAND:
      DrawStop(dc, x, y);
      break;
    case MB_ICONQUESTION:
      DrawShape(dc, x, y, InBalloon, RGB(255, 255, 255), RGB(0, 0, 0));
      DrawSign(dc, x, y, "?", 1, 22, RGB(0, 0, 255));
      break;
    case MB_ICONEXCLAMATION:
      DrawShape(dc, x, y, InTriangle, RGB(255, 255, 0), RGB(0, 0, 0));
      DrawSign(dc, x, y, "!", 8, 20, RGB(0, 0, 0));
      break;
    case MB_ICONASTERISK:
      DrawShape(dc, x, y, InBalloon, RGB(255, 255, 255), RGB(0, 0, 0));
      DrawSign(dc, x, y, "i", 1, 22, RGB(0, 0, 255));
      break;
    default:
      break;
  }
}

}  // namespace taviro::dlg

/*
 * Paints with GDI objects made for each call and freed before it returns; if one cannot be made,
 * nothing is drawn.
 */
#include "shell/edges.h"

void DrawEdgeLines(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  if (pen == nullptr) return;
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  // The pen must leave the context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void FillButtonFace(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (face == nullptr) return;
  FillRect(dc, &client, face);
  DeleteObject(face);
}

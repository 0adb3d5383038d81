// The status bar: four sunken panes of text. Pane 0 holds messages and the picture's name,
// pane 1 its size and colours, pane 2 the position in the list, pane 3 the list file name.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

constexpr int kPaneCount = 4;
constexpr int kPaneTextMax = 79;

struct StatusPane {
  int32_t textX;         // from the pane's start
  int32_t textY;         // in the bar
  int32_t widthDivisor;  // the pane is (bar width - 2) / widthDivisor pixels wide
  char text[kPaneTextMax + 1];
};

extern StatusPane statusPanes[kPaneCount];

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Copies at most 79 characters into the pane and repaints the bar at once.
void SetPaneText(int pane, const char* text);
void SetStatusText(const char* text);  // pane 0
// The part of path after its last separator (the whole path without one).
void SetStatusFileName(int pane, const char* path);
// The picture's name into pane 0, its size and colours into pane 1 (and the page on show of a
// file of several pages).
void ShowPictureInfo(const Picture* picture);
// Nonzero when the text, in the panes' font, fits into the pane as the bar is now.
int PaneTextFits(int pane, const char* text);
// One sunken pane with its face filled; rect shrinks by one pixel on each side.
void DrawPaneFrame(HDC dc, RECT* rect);
// Left edge of pane i (0 to 3) and its width, for a bar of the given width.
int PaneStart(int barWidth, int pane);
int PaneWidth(int barWidth, int pane);

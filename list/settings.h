// The options and the main window's placement in the settings file TAVIRO.INI.
#pragma once

#include <cstdint>

#include "list/picture_list.h"

struct WindowPlacement {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

// How the view shows pictures: fitToWindow scales pictures larger than the view down to fit;
// checkerboard shows a grey checkerboard behind transparent pixels instead of the background
// colour; upright turns photos by the orientation their camera recorded; zoomOnStep says what a
// step to another picture does to the zoom (0 back to fit as fitToWindow says, 1 actual size,
// 2 keep the zoom).
struct ViewOptions {
  uint8_t fitToWindow;
  uint8_t checkerboard;
  uint8_t upright;
  uint8_t zoomOnStep;
};
extern ViewOptions viewOptions;

// FILTER0..3, SUBDIR and ORTAGS of section OPTIONS into listOptions and FITWINDOW,
// CHECKERBOARD and UPRIGHT into viewOptions; missing keys give 0 for the filters, FITWINDOW and
// CHECKERBOARD, 1 for SUBDIR, ORTAGS and UPRIGHT; ZOOMONSTEP (0, 1 or 2; 0 when missing or
// another number) into viewOptions.zoomOnStep.
void ReadOptions(void);
// Writes the nine flags as "1" or "0" and ZOOMONSTEP as its number; 1 when every key was
// written.
int WriteOptions(void);
// X, Y, W and H of section WINDOW; CW_USEDEFAULT for a missing key.
void ReadWindowPlacement(WindowPlacement* placement);
// Writes the four values with "%d"; 1 when every key was written.
int WriteWindowPlacement(const WindowPlacement* placement);
// 1 when a placement read back can show the window on a screen of the given size: all four
// keys were there, the size is positive, left + width and top + height stay within int, and
// the window's top edge lies on the screen with enough of its width to take hold of it.
int PlacementUsable(const WindowPlacement* placement, int screenWidth, int screenHeight);

// The last four destination folders of the file operations, newest first (FOLDER1..FOLDER4 of
// section DESTINATIONS); their number.
constexpr int kRecentFolders = 4;
int ReadRecentFolders(char folders[kRecentFolders][MAX_PATH]);
// Puts folder first, once; 1 when every key was written.
int RememberFolder(const char* folder);

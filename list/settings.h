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

// What the program does at start: openLastList opens the list loaded or saved last and shows the
// entry that was on show when the program closed.
struct StartOptions {
  uint8_t openLastList;
};
extern StartOptions startOptions;

// The slide show: delaySeconds from one picture to the next (kSlideDelayMin to kSlideDelayMax),
// repeat: at the end of the list it starts again from the first entry that passes the filter.
constexpr int kSlideDelayMin = 1;
constexpr int kSlideDelayMax = 3600;
constexpr int kSlideDelayDefault = 5;
struct SlideShowOptions {
  int32_t delaySeconds;
  uint8_t repeat;
};
extern SlideShowOptions slideShowOptions;

// FILTER0..3, SUBDIR and ORTAGS of section OPTIONS into listOptions, FITWINDOW, CHECKERBOARD and
// UPRIGHT into viewOptions and OPENLAST into startOptions; missing keys give 0 for the filters,
// FITWINDOW, CHECKERBOARD and OPENLAST, 1 for SUBDIR, ORTAGS and UPRIGHT; ZOOMONSTEP (0, 1 or
// 2; 0 when missing or another number) into viewOptions.zoomOnStep, SLIDEDELAY (5 when missing
// or outside 1 to 3600) and the flag SLIDEREPEAT (0 when missing) into slideShowOptions.
void ReadOptions(void);
// Writes the eleven flags as "1" or "0" and ZOOMONSTEP and SLIDEDELAY as their numbers; 1 when
// every key was written.
int WriteOptions(void);
// X, Y, W and H of section WINDOW; CW_USEDEFAULT for a missing key.
void ReadWindowPlacement(WindowPlacement* placement);
// Writes the four values with "%d"; 1 when every key was written.
int WriteWindowPlacement(const WindowPlacement* placement);
// 1 when a placement read back can show the window on a screen of the given size: all four
// keys were there, the size is positive, left + width and top + height stay within int, and
// the window's top edge lies on the screen with enough of its width to take hold of it.
int PlacementUsable(const WindowPlacement* placement, int screenWidth, int screenHeight);

// The list files loaded or saved last, the latest first (LIST1..LIST4 of section RECENT), and
// the entry that was on show in the first of them when the program closed (ENTRY).
constexpr int kRecentListCount = 4;
struct RecentLists {
  char paths[kRecentListCount][MAX_PATH];  // "" past the last one
  int32_t entry;                           // -1 when none was kept
};
// Missing or empty keys are left out, so the paths read always come first.
void ReadRecentLists(RecentLists* recent);
// Writes all four paths (empty ones as "") and ENTRY; 1 when every key was written.
int WriteRecentLists(const RecentLists* recent);
// Puts path first; the same path further down goes, the fifth one drops off. A path of
// MAX_PATH characters or more is not kept. The entry kept is the first list's, so it is cleared.
void AddRecentList(RecentLists* recent, const char* path);
// Takes path index away, the later ones moving up.
void RemoveRecentList(RecentLists* recent, int index);
// The last four destination folders of the file operations, newest first (FOLDER1..FOLDER4 of
// section DESTINATIONS); their number.
constexpr int kRecentFolders = 4;
int ReadRecentFolders(char folders[kRecentFolders][MAX_PATH]);
// Puts folder first, once; 1 when every key was written.
int RememberFolder(const char* folder);

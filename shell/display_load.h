// The one way a picture is read for display (Single Picture, the steps through the list, drops,
// the command line and the background preload): into a record of its own, reduced to the
// display's depth, and then shown over the picture on show with one table of messages.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"
#include "platform/win32.h"

#include <atomic>
#include <string>
#include <vector>

// One picture read for display. The record owns its picture until it is shown.
struct DisplayLoad {
  int result = kLoadOk;          // the load's; kLoadNoMemory when the reduction could not be made
  bool reduced = false;          // the picture was reduced to the display's depth: a fresh record
  bool reductionFailed = false;  // no memory for the reduction: nothing to show
  LoadContext context{};
  Picture picture{};
  std::vector<std::string> messages;  // what the reader's library said meanwhile

  DisplayLoad() = default;
  DisplayLoad(const DisplayLoad&) = delete;
  DisplayLoad& operator=(const DisplayLoad&) = delete;
  ~DisplayLoad() { FreePicture(&picture); }
};

// Reads path for a display of displayBits, on whichever thread: the load with the backdrop, turn
// and page of options (taken on the main thread: PictureLoadContext), then the reduction where
// the picture is deeper than the display. stop (may be none) ends the read at its next row. The
// messages a library gives on the way are kept in load, not shown.
void ReadForDisplay(const char* path, int displayBits, const LoadContext& options,
                    const std::atomic<int>* stop, DisplayLoad* load);

// Reads path for the picture on show: from the preload when it holds entry index (-1: a picture
// from outside the list) read for this display, else here, with the wait cursor and "Loading".
void ReadEntryForDisplay(int index, const char* path, DisplayLoad* load);

// The status text of a load that shows no picture ("Error loading NAME: damaged data"), or of
// one that shows a picture with a remark (the rows of an incomplete picture, a library's warning);
// empty for a load that has nothing to say.
void DescribeDisplayLoad(const DisplayLoad* load, const char* path, char* text, size_t size);

// Puts what the load gave on show in the view and the status bar: the picture, or "ERROR" and
// the reason, with pane 1 cleared (but for the page of a file of several: "page 2 of 7"). The
// load's picture replaces the one on show, and its file and page become the ones on show
// (shell/pages.h). True when a picture is shown.
bool ShowDisplayLoad(DisplayLoad* load, const char* path, Picture* shown, HWND view);

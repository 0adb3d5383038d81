#include "shell/commands/navigation.h"

#include "dialogs/messagebox.h"
#include "dialogs/small.h"
#include "list/picture_list.h"
#include "list/step.h"
#include "resources/resource.h"
#include "shell/display_load.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "shell/slide_show.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "shell/view.h"

#include <cstdio>
#include <cstring>

int NextStep(const Picture* picture) {
  return picture->bitmap != nullptr || picture->noPicture != 0 ? 1 : 0;
}

static bool AnyFilterTag(void) {
  for (int t = 0; t < kTagCount; ++t) {
    if (listOptions.filterTags[t] != 0) return true;
  }
  return false;
}

// Key-down messages of a key held down (bit 30: it was down before) waiting in the queue.
static void DropQueuedKeyRepeats(void) {
  constexpr LPARAM kWasDown = LPARAM{1} << 30;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
         (msg.lParam & kWasDown) != 0) {
    PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
  }
}

// Reads in the background the entry a further step in this direction would show.
static void PreloadNext(int direction) {
  int next = FindPassingEntry(&pictureList, pictureList.current + direction, direction);
  if (next >= 0) StartPreload(next, EntryPath(pictureList.entries[next]), DisplayColourBits());
}

// StepList, telling besides whether the search ran into an end of the list (current then stays
// where the search started). With a preload direction, the entry after the one shown is read in
// the background from the moment the picture is loaded, while its bitmap is made and painted.
static int StepListToEnd(int step, Picture* picture, HWND view, bool* reachedEnd,
                         int preloadDirection) {
  *reachedEnd = false;
  if (pictureList.entries == nullptr) return 0;
  int current = pictureList.current;
  if (step != 0 || AnyFilterTag()) {
    StepTarget target = FindStep(&pictureList, step);
    if (target.index < 0) {
      *reachedEnd = true;
      ShowError(target.reachedStart ? "Reached start of list!" : "Reached end of list!");
      return 0;
    }
    current = target.index;
  }
  if (!SetCurrentEntry(&pictureList, current)) return 0;
  ListEntry* entries = pictureList.entries;

  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", EntryPath(entries[current]));
  // The previous picture's display objects go before the next one is read.
  ReleaseDisplayObjects(picture);
  DisplayLoad load;
  ReadEntryForDisplay(current, path, &load);
  if (preloadDirection != 0 && load.result == kLoadOk && !load.reductionFailed)
    PreloadNext(preloadDirection);
  int shown = ShowDisplayLoad(&load, path, picture, view) ? 1 : 0;
  SetTag(&entries[current], 0, 0);
  return shown;
}

int StepList(int step, Picture* picture, HWND view) {
  bool reachedEnd;
  return StepListToEnd(step, picture, view, &reachedEnd, 0);
}

static void Navigate(int command) {
  StoreComment(toolBarWindow, pictureList.current);
  // Without a list nothing changes, not even the index.
  if (pictureList.entries == nullptr) return;
  const int onShow = pictureList.current;
  int step = 0;
  switch (command) {
    case IDM_FIRSTPICTURE:
      if (!SetCurrentEntry(&pictureList, 0)) return;
      break;
    case IDM_LASTPICTURE:
      if (!SetCurrentEntry(&pictureList, pictureList.count - 1)) return;
      break;
    case IDM_JUMPTO: {
      int number = JumpDialog(instanceHandle, viewWindow);
      if (number == 0) return;
      // The dialog gives 1 to count; anything else would index past the list.
      if (number < 1 || number > pictureList.count) return;
      SetCurrentEntry(&pictureList, number - 1);
      break;
    }
    case IDM_NEXTPICTURE:
      step = NextStep(&currentPicture);
      break;
    case IDM_PREVIOUSPICTURE:
      step = -1;
      break;
    default:
      return;
  }
  bool reachedEnd;
  int direction = command == IDM_PREVIOUSPICTURE || command == IDM_LASTPICTURE ? -1 : 1;
  int shown = StepListToEnd(step, &currentPicture, viewWindow, &reachedEnd, direction);
  // First, Last and Jump start their search away from the picture on show: when it finds nothing,
  // the entry on show stays current, so that the boxes and a tag clicked next speak of it.
  if (reachedEnd) SetCurrentEntry(&pictureList, onShow);
  // Started already when the picture loaded; after a failed load it starts here.
  PreloadNext(direction);
  // After a failed load too, the boxes, the comment and pane 2 name the entry that is current.
  if (toolDialogWindow != nullptr) RefreshToolDialog(toolDialogWindow, 1);
  RefreshToolDialog(toolBarWindow, 0);
  if (shown != 1) InvalidateRect(viewWindow, nullptr, TRUE);
  // Holding the key of a step: the picture is painted now, before the next step, and the
  // repeats that queued up meanwhile are dropped, so that stepping ends when the key is let go.
  UpdateWindow(viewWindow);
  DropQueuedKeyRepeats();
}

void NavigationCommand(int command) {
  EndSlideShow();
  Navigate(command);
}

bool SlideShowTurn(bool wrap) {
  if (pictureList.entries == nullptr) return false;
  if (FindStep(&pictureList, NextStep(&currentPicture)).index >= 0) {
    Navigate(IDM_NEXTPICTURE);
  } else if (wrap && FindPassingEntry(&pictureList, 0, 1) >= 0) {
    Navigate(IDM_FIRSTPICTURE);
  } else {
    return false;
  }
  // The turn after the last passing entry goes back to the first: it is read ahead too.
  if (wrap && FindPassingEntry(&pictureList, pictureList.current + 1, 1) < 0) {
    int first = FindPassingEntry(&pictureList, 0, 1);
    if (first >= 0 && first != pictureList.current)
      StartPreload(first, EntryPath(pictureList.entries[first]), DisplayColourBits());
  }
  return true;
}

#include "shell/commands/navigation.h"

#include "decode/formats.h"
#include "dialogs/messagebox.h"
#include "dialogs/small.h"
#include "list/picture_list.h"
#include "reduce/reduce.h"
#include "resources/resource.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "shell/view.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

constexpr int kStatusTextSize = MAX_PATH + 40;  // a path and the words around it

int NextStep(const Picture* picture) {
  return picture->bitmap != nullptr || picture->noPicture != 0 ? 1 : 0;
}

static bool AnyFilterTag(void) {
  for (int t = 0; t < kTagCount; ++t) {
    if (listOptions.filterTags[t] != 0) return true;
  }
  return false;
}

static void ShowStatus(const char* format, const char* path) {
  char text[kStatusTextSize];
  std::snprintf(text, sizeof text, format, path);
  SetStatusText(text);
}

// Reads in the background the entry a further step in this direction would show.
static void PreloadNext(int direction) {
  ListEntry* entries = pictureList.entries;
  if (entries == nullptr) return;
  for (int i = pictureList.current + direction; i >= 0 && i < pictureList.capacity;
       i += direction) {
    if (entries[i] == nullptr) return;
    if (EntryPassesFilter(&entries[i]) != 0) {
      StartPreload(i, EntryPath(entries[i]), DisplayColourBits());
      return;
    }
  }
}

// StepList, telling besides whether the search ran into an end of the list (current is then
// where the search started). With a preload direction, the entry after the one shown is read in
// the background from the moment the picture is loaded, while its bitmap is made and painted.
static int StepListToEnd(int step, Picture* picture, HWND view, bool* reachedEnd,
                         int preloadDirection) {
  *reachedEnd = false;
  if (pictureList.entries == nullptr) return 0;
  ListEntry* entries = pictureList.entries;
  int saved = pictureList.current;
  if (AnyFilterTag() && step == 0) {
    // The search below then examines the entry the call started with first.
    step = 1;
    --pictureList.current;
  }
  enum { kSearching, kStartReached, kEndReached } state = kSearching;
  bool passed = false;
  while (!passed && step != 0 && pictureList.current + step < pictureList.capacity) {
    int next = pictureList.current + step;
    if (next < 0) {
      state = kStartReached;
      break;
    }
    if (entries[next] == nullptr) {
      state = kEndReached;
      break;
    }
    pictureList.current = next;
    passed = EntryPassesFilter(&entries[next]) != 0;
  }
  if (state == kStartReached || state == kEndReached) {
    pictureList.current = saved;
    *reachedEnd = true;
    ShowError(state == kStartReached ? "Reached start of list!" : "Reached end of list!");
    return 0;
  }
  int current = pictureList.current;
  if (current < 0 || current >= pictureList.capacity || entries[current] == nullptr) return 0;

  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", EntryPath(entries[current]));
  BusyCursor busy;
  ReleaseDisplayObjects(picture);
  ShowStatus("Loading %s ...", path);
  int displayBits = DisplayColourBits();
  PreloadTaken taken;
  int result = kLoadOk;
  bool reduced = true;
  bool tooLarge = false;
  if (TakePreload(current, path, displayBits, picture, &taken)) {
    // What the reader showed in the background, now that its picture is shown.
    for (const std::string& text : taken.errors) ShowError(text.c_str());
  } else {
    std::lock_guard<std::mutex> hold(PictureLoadLock());
    result = LoadPictureFile(picture, path);
    tooLarge = pictureTooLarge != 0;  // read under the lock, before a background load runs
    if (result == kLoadOk) reduced = ReduceToDisplay(picture, displayBits);
  }
  if (result != 0) {
    if (result == kLoadUnsupported) ShowStatus("Unknown file format: %s", path);
    ShowStatus(tooLarge ? "Picture too large: %s" : "Error loading %s ...", path);
    SetTag(&entries[current], 0, 0);
    return 0;
  }
  if (!reduced) {
    // No memory for the reduction: nothing can be shown, as after a failed load.
    ShowStatus("Error loading %s ...", path);
    SetTag(&entries[current], 0, 0);
    return 0;
  }
  if (preloadDirection != 0) PreloadNext(preloadDirection);
  SetStatusText("Converting DIB to DDB ...");
  ShowPicture(picture, view);
  SetTag(&entries[current], 0, 0);
  return 1;
}

int StepList(int step, Picture* picture, HWND view) {
  bool reachedEnd;
  return StepListToEnd(step, picture, view, &reachedEnd, 0);
}

void NavigationCommand(int command) {
  StoreComment(toolBarWindow, pictureList.current);
  // Without a list nothing changes, not even the index.
  if (pictureList.entries == nullptr) return;
  const int onShow = pictureList.current;
  int step = 0;
  switch (command) {
    case IDM_FIRSTPICTURE:
      pictureList.current = 0;
      break;
    case IDM_LASTPICTURE:
      pictureList.current = pictureList.count > 0 ? pictureList.count - 1 : 0;
      break;
    case IDM_JUMPTO: {
      int number = JumpDialog(instanceHandle, viewWindow);
      if (number == 0) return;
      // The dialog gives 1 to count; anything else would index past the list.
      if (number < 1 || number > pictureList.count) return;
      pictureList.current = number - 1;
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
  if (reachedEnd) pictureList.current = onShow;
  // Started already when the picture loaded; after a failed load it starts here.
  PreloadNext(direction);
  // After a failed load too, the boxes, the comment and pane 2 name the entry that is current.
  if (toolDialogWindow != nullptr) RefreshToolDialog(toolDialogWindow, 1);
  RefreshToolDialog(toolBarWindow, 0);
  if (shown != 1) InvalidateRect(viewWindow, nullptr, TRUE);
}

#include "shell/display_load.h"

#include "decode/formats.h"
#include "decode/host.h"
#include "dialogs/messagebox.h"
#include "reduce/reduce.h"
#include "shell/load_options.h"
#include "shell/pages.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/view.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kStatusTextSize = MAX_PATH + 160;  // a path, the reason and the words around them

// The rows of a picture that ended early are shown; nothing of any other failure is.
bool HasRows(const DisplayLoad* load) {
  if (load->reductionFailed || load->picture.pixels == nullptr) return false;
  return load->result == kLoadOk || (load->result == kLoadShortRead && load->context.incomplete);
}

// The library's or the reader's words for what went wrong or what is missing.
const char* Reason(const DisplayLoad* load) {
  if (load->context.reason[0] == '\0' && !load->messages.empty())
    return load->messages.front().c_str();
  return DescribeLoadResult(load->result, &load->context);
}

}  // namespace

void ReadForDisplay(const char* path, int displayBits, const LoadContext& options,
                    const std::atomic<int>* stop, DisplayLoad* load) {
  FreePicture(&load->picture);
  load->picture = Picture{};
  load->context = LoadContext{};
  load->context.background = options.background;
  load->context.checkerboard = options.checkerboard;
  load->context.keepStoredOrientation = options.keepStoredOrientation;
  load->context.page = options.page;
  load->context.stop = stop;
  load->reduced = false;
  load->reductionFailed = false;
  load->messages.clear();
  // A library's message belongs to this picture's status text, not to a box of its own.
  SetErrorSinkForThisThread(&load->messages);
  load->result = LoadPictureFile(&load->picture, path, &load->context);
  if (HasRows(load) && load->picture.bitsPerPixel > static_cast<uint32_t>(displayBits)) {
    load->reduced = ReduceToDisplay(&load->picture, displayBits);
    if (!load->reduced) {
      load->reductionFailed = true;
      FreePicture(&load->picture);
    }
  }
  SetErrorSinkForThisThread(nullptr);
}

void ReadEntryForDisplay(int index, const char* path, DisplayLoad* load) {
  BusyCursor busy;
  char text[kStatusTextSize];
  std::snprintf(text, sizeof text, "Loading %s ...", path);
  SetStatusText(text);
  int displayBits = DisplayColourBits();
  // A preload of anything else is stopped and dropped by the take.
  if (TakePreload(index, path, displayBits, load)) return;
  ReadForDisplay(path, displayBits, PictureLoadContext(), nullptr, load);
}

void DescribeDisplayLoad(const DisplayLoad* load, const char* path, char* text, size_t size) {
  text[0] = '\0';
  if (load->reductionFailed) {
    std::snprintf(text, size, "Error loading %s: %s", path,
                  DescribeLoadResult(kLoadNoMemory, nullptr));
  } else if (load->result == kLoadOk) {
    if (!load->messages.empty())
      std::snprintf(text, size, "%s: %s", path, load->messages.front().c_str());
  } else if (HasRows(load)) {
    std::snprintf(text, size, "Incomplete picture: %s (%s)", path, Reason(load));
  } else {
    const char* reason = Reason(load);
    if (load->result == kLoadUnsupported && std::strcmp(reason, "unknown file format") == 0)
      std::snprintf(text, size, "Unknown file format: %s", path);
    else if (load->context.tooLarge)
      std::snprintf(text, size, "Picture too large: %s", path);
    else
      std::snprintf(text, size, "Error loading %s: %s", path, reason);
  }
}

bool ShowDisplayLoad(DisplayLoad* load, const char* path, Picture* shown, HWND view) {
  char text[kStatusTextSize];
  DescribeDisplayLoad(load, path, text, sizeof text);
  NoteShownPages(path, load->context);
  ReleaseDisplayObjects(shown);
  Picture previous = *shown;
  FreePicture(&previous);
  if (!HasRows(load)) {
    // The view says "ERROR" (it draws it for a record with a load result) and loses the previous
    // picture's scroll bars; the panes say why and no longer describe that picture, but for the
    // page of a file of several, so that its other pages can still be reached.
    *shown = Picture{};
    shown->backgroundColour = previous.backgroundColour;
    shown->loadResult = load->result != kLoadOk ? load->result : kLoadNoMemory;
    shown->noPicture = 1;
    SetStatusText(text);
    char page[40];
    DescribeShownPage(page, sizeof page);
    SetPaneText(1, page);
    RECT outer{};
    GetWindowRect(view, &outer);
    UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, shown);
    InvalidateRect(view, nullptr, TRUE);
    return false;
  }
  *shown = load->picture;
  load->picture = Picture{};
  // What a new picture takes from the one on show: a picture as read keeps its background and
  // its scroll offsets (the bars clamp them to the new picture); a reduced one is a fresh record.
  if (!load->reduced) {
    shown->backgroundColour = previous.backgroundColour;
    shown->scrollX = previous.scrollX;
    shown->scrollY = previous.scrollY;
  }
  // The rows of an incomplete picture are on show: no "ERROR" over them.
  shown->loadResult = kLoadOk;
  shown->noPicture = 0;
  SetStatusText("Converting DIB to DDB ...");
  ShowPicture(shown, view);
  if (text[0] != '\0') SetStatusText(text);
  return true;
}

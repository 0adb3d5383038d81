#include "shell/pages.h"

#include "decode/host.h"
#include "shell/display_load.h"
#include "shell/load_options.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/view.h"

#include <cstdio>

namespace {

// The file whose page is on show (main thread only, as the picture on show is).
struct ShownPages {
  char path[MAX_PATH];
  int page;
  int count;
};

ShownPages shown{"", 0, 1};

}  // namespace

void NoteShownPages(const char* path, const LoadContext& context) {
  std::snprintf(shown.path, sizeof shown.path, "%s", path != nullptr ? path : "");
  shown.count = context.pageCount > 1 ? context.pageCount : 1;
  shown.page = context.page >= 0 && context.page < shown.count ? context.page : 0;
}

void DescribeShownPage(char* text, size_t size) {
  if (size == 0) return;
  text[0] = '\0';
  if (shown.count > 1) std::snprintf(text, size, "page %d of %d", shown.page + 1, shown.count);
}

int ShownPageCount(void) {
  return shown.count;
}

void StepPage(int direction) {
  if (shown.count <= 1 || shown.path[0] == '\0' || direction == 0) return;
  int page = shown.page + (direction > 0 ? 1 : -1);
  if (page < 0 || page >= shown.count) {
    SetStatusText(page < 0 ? "Reached first page!" : "Reached last page!");
    return;
  }
  // The path is copied: showing the load notes it anew.
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", shown.path);
  // The page on show goes before the next one is read, as a step's picture does. The preload
  // holds first pages of entries only and is neither asked nor disturbed.
  ReleaseDisplayObjects(&currentPicture);
  DisplayLoad load;
  {
    BusyCursor busy;
    char text[MAX_PATH + 40];
    std::snprintf(text, sizeof text, "Loading %s (page %d) ...", path, page + 1);
    SetStatusText(text);
    LoadContext options = PictureLoadContext();
    options.page = page;
    ReadForDisplay(path, DisplayColourBits(), options, nullptr, &load);
  }
  if (!ShowDisplayLoad(&load, path, &currentPicture, viewWindow))
    InvalidateRect(viewWindow, nullptr, TRUE);
  UpdateWindow(viewWindow);
}

/*
 * Keeps one record of recent list files in memory and carries each change of its paths on to the
 * settings file and then to the File menu. ShowRecentLists has to run first: it reads the record
 * and sets the window without which the menu is left alone. Opening a list checks that its file
 * still exists and drops the path if not. The record also holds one entry number, which
 * KeepEntryOnShow stores at close and OpenLastListAtStart uses to return to that picture.
 */
#include "shell/commands/recent_lists.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/messagebox.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "list/step.h"
#include "platform/path_separator.h"
#include "resources/resource.h"
#include "shell/commands/listfile_commands.h"
#include "shell/commands/navigation.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {

constexpr size_t kMenuPathMax =
    48;  // characters of a path in the menu; longer ones lose their start

// Latest first; an empty path ends the used part, and entry belongs to paths[0] alone.
RecentLists recentLists;
HWND menuWindow = nullptr;

bool IsFullPath(const char* path) {
  if (path[0] == '/' || path[0] == '\\') return true;
  return path[0] != '\0' && path[1] == ':';  // a drive letter
}

// The path as the settings file keeps it: relative paths are taken from the working directory,
// which a later start need not share.
void FullPath(const char* path, char* full) {
  if (IsFullPath(path)) {
    std::snprintf(full, MAX_PATH, "%s", path);
    return;
  }
  char directory[MAX_PATH];
  DWORD length = GetCurrentDirectory(sizeof directory, directory);
  // 0 means failure, and a length of the buffer's size or more means the directory did not fit;
  // either way the path stays as given.
  if (length == 0 || length >= sizeof directory) {
    std::snprintf(full, MAX_PATH, "%s", path);
    return;
  }
  int written = std::snprintf(full, MAX_PATH, "%s%c%s", directory, PATH_SEPARATOR, path);
  // snprintf returns the length it needed, so MAX_PATH or more means a cut path, which would name
  // another file; the relative one is kept instead.
  if (written < 0 || written >= MAX_PATH) std::snprintf(full, MAX_PATH, "%s", path);
}

bool FileExists(const char* path) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

// "&1 PATH", the path's "&" doubled so that they show, a long path cut at its start.
std::string MenuText(int index, const char* path) {
  std::string shown = path;
  // A path of 60 characters loses its first 15: "..." and the last 45 make 48. Cutting before the
  // "&" are doubled keeps a pair from being split.
  if (shown.size() > kMenuPathMax) shown = "..." + shown.substr(shown.size() - kMenuPathMax + 3);
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char c : shown) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

int PositionOf(HMENU menu, UINT command) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position)
    if (GetMenuItemID(menu, position) == command) return position;
  return -1;
}

// The recent lists stand between Options and Quit, set apart by a separator on each side; with
// none the two items meet.
void RebuildMenu() {
  if (menuWindow == nullptr) return;
  HMENU file = GetSubMenu(GetMenu(menuWindow), 0);
  if (file == nullptr) return;
  int options = PositionOf(file, IDM_OPTIONS);
  // Also catches a missing Quit, whose -1 is below options. The deleting loop relies on this
  // order: it removes the item after Options until Quit stands there.
  if (options < 0 || PositionOf(file, IDM_QUIT) < options) return;
  while (PositionOf(file, IDM_QUIT) > options + 1) DeleteMenu(file, options + 1, MF_BYPOSITION);
  int shown = 0;
  while (shown < kRecentListCount && recentLists.paths[shown][0] != '\0') ++shown;
  if (shown > 0) {
    // With two lists the separator goes to options + 1, the lists to + 2 and + 3, the second
    // separator to + 4, and Quit moves to + 5.
    UINT at = UINT(options + 1);
    InsertMenu(file, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < shown; ++i) {
      std::string text = MenuText(i, recentLists.paths[i]);
      InsertMenu(file, at++, MF_BYPOSITION | MF_STRING, IDM_RECENTLIST0 + i, text.c_str());
    }
    InsertMenu(file, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  DrawMenuBar(menuWindow);
}

void TakeOff(int index) {
  RemoveRecentList(&recentLists, index);
  WriteRecentLists(&recentLists);
  RebuildMenu();
}

}  // namespace

void ShowRecentLists(HWND mainWindow) {
  menuWindow = mainWindow;
  ReadRecentLists(&recentLists);
  RebuildMenu();
}

void NoteRecentList(const char* path) {
  char full[MAX_PATH];
  FullPath(path, full);
  AddRecentList(&recentLists, full);
  WriteRecentLists(&recentLists);
  RebuildMenu();
}

void OpenRecentList(HWND owner, int index) {
  if (index < 0 || index >= kRecentListCount || recentLists.paths[index][0] == '\0') return;
  if (!MayDiscardList(owner)) return;
  char path[MAX_PATH];
  // A copy, because TakeOff changes the record while the message still needs the path.
  std::snprintf(path, sizeof path, "%s", recentLists.paths[index]);
  if (!FileExists(path)) {
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "The list %s cannot be found.", path);
    TakeOff(index);
    ShowError(text);
    return;
  }
  LoadListFile(path);
}

void OpenLastListAtStart(HWND) {
  if (!startOptions.openLastList || recentLists.paths[0][0] == '\0') return;
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", recentLists.paths[0]);
  int32_t entry = recentLists.entry;
  if (!FileExists(path)) {
    TakeOff(0);
    SetStatusText("The last list cannot be found.");
    return;
  }
  LoadListFile(path);
  // The file may have become shorter since the entry was stored: entry 12 of a list that now has
  // 10 is ignored.
  if (pictureList.entries == nullptr || entry < 0 || entry >= pictureList.count) return;
  SetCurrentEntry(&pictureList, entry);
  // Showing an entry clears its V tag; where that was clear already the list stays unchanged.
  bool unchanged = !pictureList.dirty && GetTag(&pictureList.entries[entry], 0) == 0;
  // Step 0 may move on to another entry when the filter rejects this one; dirty is then left as it
  // is.
  if (StepList(0, &currentPicture, viewWindow) && unchanged && pictureList.current == entry)
    pictureList.dirty = false;
  RefreshToolDialog(toolBarWindow, 0);
}

int KeepEntryOnShow(void) {
  if (pictureList.entries == nullptr || pictureList.fileName[0] == '\0') return 1;
  char full[MAX_PATH];
  FullPath(pictureList.fileName, full);
  // Both sides were made full by FullPath, so they compare as text. For any other list nothing is
  // written and 1 is returned, as no write failed.
  if (std::strcmp(full, recentLists.paths[0]) != 0) return 1;
  recentLists.entry = pictureList.current;
  return WriteRecentLists(&recentLists);
}

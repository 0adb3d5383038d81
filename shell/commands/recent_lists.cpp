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
  if (length == 0 || length >= sizeof directory) {
    std::snprintf(full, MAX_PATH, "%s", path);
    return;
  }
  int written = std::snprintf(full, MAX_PATH, "%s%c%s", directory, PATH_SEPARATOR, path);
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
  if (shown.size() > kMenuPathMax) shown = "..." + shown.substr(shown.size() - kMenuPathMax + 3);
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char c : shown) {
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

bool IsRecentCommand(UINT id) {
  return id >= IDM_RECENTLIST0 && id < IDM_RECENTLIST0 + kRecentListCount;
}

// The recent lists stand above Quit, with a separator of their own below them.
void RebuildMenu() {
  if (menuWindow == nullptr) return;
  HMENU file = GetSubMenu(GetMenu(menuWindow), 0);
  if (file == nullptr) return;
  for (int position = GetMenuItemCount(file) - 1; position >= 0; --position) {
    if (!IsRecentCommand(GetMenuItemID(file, position))) continue;
    DeleteMenu(file, position, MF_BYPOSITION);
    UINT next = GetMenuState(file, position, MF_BYPOSITION);
    bool lastOfThem = position == 0 || !IsRecentCommand(GetMenuItemID(file, position - 1));
    if (lastOfThem && next != UINT(-1) && (next & MF_SEPARATOR))
      DeleteMenu(file, position, MF_BYPOSITION);
  }
  int quit = -1;
  for (int position = 0; position < GetMenuItemCount(file); ++position)
    if (GetMenuItemID(file, position) == IDM_QUIT) quit = position;
  if (quit < 0) return;
  int shown = 0;
  for (int i = 0; i < kRecentListCount && recentLists.paths[i][0] != '\0'; ++i, ++shown) {
    std::string text = MenuText(i, recentLists.paths[i]);
    InsertMenu(file, UINT(quit + i), MF_BYPOSITION | MF_STRING, IDM_RECENTLIST0 + i, text.c_str());
  }
  if (shown > 0) InsertMenu(file, UINT(quit + shown), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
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
  if (pictureList.entries == nullptr || entry < 0 || entry >= pictureList.count) return;
  SetCurrentEntry(&pictureList, entry);
  // Showing an entry clears its V tag; where that was clear already the list stays unchanged.
  bool unchanged = !pictureList.dirty && GetTag(&pictureList.entries[entry], 0) == 0;
  if (StepList(0, &currentPicture, viewWindow) && unchanged && pictureList.current == entry &&
      GetTag(&pictureList.entries[entry], 0) == 0)
    pictureList.dirty = false;
  RefreshToolDialog(toolBarWindow, 0);
}

void KeepEntryOnShow(void) {
  if (pictureList.entries == nullptr || pictureList.fileName[0] == '\0') return;
  char full[MAX_PATH];
  FullPath(pictureList.fileName, full);
  if (std::strcmp(full, recentLists.paths[0]) != 0) return;
  recentLists.entry = pictureList.current;
  WriteRecentLists(&recentLists);
}

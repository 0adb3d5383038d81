#include "shell/drop.h"

#include "decode/formats.h"
#include "dialogs/messagebox.h"
#include "list/list_file.h"
#include "list/path_list.h"
#include "list/picture_list.h"
#include "platform/path_separator.h"
#include "resources/resource.h"
#include "shell/commands/listfile_commands.h"
#include "shell/commands/newlist.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// True when path names a folder. The name found must be the path's own: a name with wildcard
// characters in it is taken as written, not as a pattern.
bool IsFolder(const std::string& path) {
  WIN32_FIND_DATA found;
  HANDLE handle = FindFirstFile(path.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return false;
  FindClose(handle);
  size_t cut = path.find_last_of(PATH_SEPARATOR);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name == found.cFileName;
}

void NewListOfPaths(HWND owner, const std::vector<ListPath>& items, int leftOut) {
  PathListOutcome outcome;
  {
    BusyCursor busy;
    CreateListFromPaths(items, LastSearchPattern(), &outcome);
  }
  pictureList.fileName[0] = '\0';
  ShowNewListState();
  if (pictureList.entries == nullptr) {
    SetStatusText("List creation failed!");
    return;
  }
  char status[80];
  std::snprintf(status, sizeof status, "Created list with %i items.",
                static_cast<int>(pictureList.count));
  SetStatusText(status);
  DispatchCommand(IDM_FIRSTPICTURE, owner, nullptr);
  // Said after the first picture, whose name would replace it.
  leftOut += outcome.skipped;
  if (outcome.left > 0 || outcome.searchFilled) {
    if (outcome.searchFilled) {
      std::snprintf(status, sizeof status, "List cut: memory ran out at %i entries.",
                    static_cast<int>(pictureList.count));
    } else {
      std::snprintf(status, sizeof status, "List cut: %i of %i entries taken.",
                    static_cast<int>(pictureList.count),
                    static_cast<int>(pictureList.count) + outcome.left);
    }
    SetStatusText(status);
    ShowError(status);
  } else if (leftOut > 0) {
    std::snprintf(status, sizeof status, "Created list with %i items; %i %s left out.",
                  static_cast<int>(pictureList.count), leftOut, leftOut == 1 ? "file" : "files");
    SetStatusText(status);
  }
}

// Several files, or a folder: a new list of the pictures among them. tooLong paths were left
// out already.
void OpenPathsAsList(HWND owner, const std::vector<std::string>& paths, int tooLong) {
  std::vector<ListPath> items;
  int leftOut = tooLong;
  for (const std::string& path : paths) {
    if (IsFolder(path)) {
      items.push_back(ListPath{path, true});
    } else if (FormatTakesName(path.c_str())) {
      items.push_back(ListPath{path, false});
    } else {
      ++leftOut;  // no picture: a list file, a text, a file of a format not read here
    }
  }
  if (items.empty()) {
    char status[80];
    std::snprintf(status, sizeof status, "No pictures among the %i files.",
                  static_cast<int>(paths.size()) + tooLong);
    SetStatusText(status);
    return;
  }
  if (!MayDiscardList(owner)) return;
  // The choosers start where the dropped files are.
  SetLastDirectoryFromPath(paths[0].c_str());
  NewListOfPaths(owner, items, leftOut);
}

}  // namespace

void OpenDroppedFiles(HWND owner, HDROP drop) {
  // While one of the program's modal windows runs (a question, a chooser, a dialog), its owner is
  // disabled: a drop then would replace the list under that window's feet.
  if (!IsWindowEnabled(owner)) {
    DragFinish(drop);
    return;
  }
  UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  std::vector<std::string> paths;
  int tooLong = 0;
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFile(drop, i, nullptr, 0);
    if (length == 0) continue;
    if (length >= MAX_PATH) {  // never cut: a cut path names another file
      ++tooLong;
      continue;
    }
    char path[MAX_PATH];
    DragQueryFile(drop, i, path, sizeof path);
    paths.push_back(path);
  }
  DragFinish(drop);
  if (paths.empty()) {
    if (tooLong > 0) SetStatusText("Path too long");
    return;
  }
  if (paths.size() == 1 && !IsFolder(paths[0])) {
    const char* path = paths[0].c_str();
    if (HasListSignature(path)) {
      if (MayDiscardList(owner)) LoadListFile(path);
      return;
    }
    DispatchCommand(IDM_SINGLEPICTURE, owner, path);
    return;
  }
  OpenPathsAsList(owner, paths, tooLong);
}

void OpenFilesAsList(HWND owner, const std::vector<std::string>& paths) {
  OpenPathsAsList(owner, paths, 0);
}

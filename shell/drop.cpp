#include "shell/drop.h"

#include "dialogs/messagebox.h"
#include "shell/commands/listfile_commands.h"
#include "list/list_file.h"
#include "list/path_list.h"
#include "list/picture_list.h"
#include "resources/resource.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A drop replaces the list at a touch, so a list with unsaved changes is asked about as at
// close: Yes saves it first (and keeps it when that does not happen), Cancel drops nothing.
bool MayReplaceList(HWND owner) {
  if (pictureList.entries == nullptr || !pictureList.dirty) return true;
  int answer = AskYesNoCancel("List is dirty. Save?");
  if (answer == 0) return true;
  if (answer != 1) return false;
  DispatchCommand(IDM_SAVELIST, owner, nullptr);
  return !pictureList.dirty;
}

void NewListOfFiles(HWND owner, const std::vector<std::string>& paths) {
  char status[64];
  int skipped = 0;
  {
    BusyCursor busy;
    CreateListFromPaths(paths, &skipped);
  }
  if (pictureList.entries == nullptr) {
    SetStatusText("List creation failed!");
    return;
  }
  pictureList.fileName[0] = '\0';
  EnableNavigation(0, kToolButtonCount - 1, TRUE);
  std::snprintf(status, sizeof status, "Created list with %i items.",
                static_cast<int>(pictureList.count));
  SetStatusText(status);
  DispatchCommand(IDM_FIRSTPICTURE, owner, nullptr);
}

}  // namespace

void OpenDroppedFiles(HWND owner, HDROP drop) {
  UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  std::vector<std::string> paths;
  bool tooLong = false;
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFile(drop, i, nullptr, 0);
    if (length == 0) continue;
    if (length >= MAX_PATH) {  // never cut: a cut path names another file
      tooLong = true;
      continue;
    }
    char path[MAX_PATH];
    DragQueryFile(drop, i, path, sizeof path);
    paths.push_back(path);
  }
  DragFinish(drop);
  if (paths.empty()) {
    if (tooLong) SetStatusText("Path too long");
    return;
  }
  if (paths.size() > 1) {
    OpenFilesAsList(owner, paths);
    return;
  }
  const char* path = paths[0].c_str();
  if (HasListSignature(path)) {
    if (MayReplaceList(owner)) LoadListFile(path);
    return;
  }
  DispatchCommand(IDM_SINGLEPICTURE, owner, path);
}

void OpenFilesAsList(HWND owner, const std::vector<std::string>& paths) {
  if (MayReplaceList(owner)) NewListOfFiles(owner, paths);
}

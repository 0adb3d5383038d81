// Load List (102), Save List (113) and Save List As (114).
#include "list/commands/listfile_commands.h"

#include <cstdio>
#include <cstring>

#include "dialogs/choosers.h"
#include "list/list_file.h"
#include "list/picture_list.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {
// Converted in place by the chooser on first use; later calls pass the converted text.
char listFilter[] = "TAVIRO LIST (*.TXT)|*.TXT|";
}  // namespace

int listSaveFailed = 0;

void LoadListCommand(HWND owner) {
  char path[MAX_PATH];
  if (!ChooseOpenFile(owner, lastDirectory, listFilter, path,
                      OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR)) {
    return;
  }
  LoadListFile(path);
}

void LoadListFile(const char* path) {
  SetLastDirectoryFromPath(path);
  if (pictureList.entries) ReleaseList();
  char status[64];
  {
    BusyCursor busy;
    LoadList(path);  // becomes the current list, none included
    snprintf(pictureList.fileName, sizeof pictureList.fileName, "%s", path);
    if (pictureList.entries) {
      EnableNavigation(0, 7, TRUE);
      snprintf(status, sizeof status, "Loaded list with %i items.", (int)pictureList.count);
      SetStatusFileName(3, path);
    } else {
      snprintf(status, sizeof status, "Load failed.");
    }
    SetStatusText(status);
  }
}

void SaveListCommand(HWND owner) {
  listSaveFailed = 0;
  if (pictureList.fileName[0] == '\0') {
    SaveListAsCommand(owner);
    return;
  }
  if (!pictureList.entries) return;
  BusyCursor busy;
  int saved = SaveList(pictureList.fileName, pictureList.entries);
  listSaveFailed = !saved;
  SetStatusText(saved ? "List successfully saved." : "Save failed.");
}

void SaveListAsCommand(HWND owner) {
  listSaveFailed = 0;
  // The chosen path goes straight into fileName: a cancel leaves it empty.
  int chosen = ChooseSaveFile(owner, lastDirectory, listFilter, pictureList.fileName,
                              OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  if (!chosen || !pictureList.entries) return;
  SetLastDirectoryFromPath(pictureList.fileName);
  BusyCursor busy;
  if (SaveList(pictureList.fileName, pictureList.entries)) {
    SetStatusText("List successfully saved.");
    SetStatusFileName(3, pictureList.fileName);
  } else {
    listSaveFailed = 1;
    SetStatusText("Save failed.");
  }
}

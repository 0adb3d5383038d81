// Load List (102), Save List (113) and Save List As (114).
#include "shell/commands/listfile_commands.h"

#include <cstdio>
#include <cstring>

#include "dialogs/choosers.h"
#include "dialogs/messagebox.h"
#include "list/list_file.h"
#include "list/picture_list.h"
#include "platform/path_separator.h"
#include "list/save_failure.h"
#include "shell/commands/recent_lists.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {
// Converted in place by the chooser on first use; later calls pass the converted text.
char listFilter[] = "TAVIRO LIST (*.TXT)|*.TXT|";

// The file that the current list was cut from when it was loaded (see cutFrom).
char cutListFile[MAX_PATH];

// Why the last save failed, for the status bar and the question at close.
char saveFailure[MAX_PATH + 128] = "Save failed.";

// Writing a cut list over the file it came from loses the entries that found no room: the user
// is asked first. True when the save may go on.
bool MaySaveOver(const char* path) {
  if (pictureList.cutFrom <= pictureList.count || std::strcmp(path, cutListFile) != 0) return true;
  char question[160];
  std::snprintf(question, sizeof question,
                "This list holds %i of the file's %i entries.\nSave it over the file all the same?",
                (int)pictureList.count, (int)pictureList.cutFrom);
  return AskYesNo(question) == 1;
}

// Saves the list to path after MaySaveOver: cancelled when the user would rather not.
SaveOutcome SaveTo(const char* path) {
  if (!MaySaveOver(path)) {
    SetStatusText("List not saved.");
    return SaveOutcome::kCancelled;
  }
  BusyCursor busy;
  if (!SaveList(path, pictureList.entries)) {
    DescribeSaveFailure("Save", path, saveFailure, sizeof saveFailure);
    SetStatusText(saveFailure);
    return SaveOutcome::kFailed;
  }
  NoteRecentList(path);
  // The file now holds this list: nothing more to lose there.
  if (std::strcmp(path, cutListFile) == 0) pictureList.cutFrom = 0;
  SetStatusText("List successfully saved.");
  return SaveOutcome::kSaved;
}

}  // namespace

bool MayDiscardList(HWND owner) {
  // A comment typed and not yet stored is a change too.
  StoreComment(toolBarWindow, pictureList.current);
  if (pictureList.entries == nullptr || !pictureList.dirty) return true;
  char question[MAX_PATH + 40];
  if (pictureList.fileName[0] != '\0') {
    const char* name = std::strrchr(pictureList.fileName, PATH_SEPARATOR);
    std::snprintf(question, sizeof question, "Save the changes to %s?",
                  name != nullptr ? name + 1 : pictureList.fileName);
  } else {
    std::snprintf(question, sizeof question, "Save the changes to the new list?");
  }
  int answer = AskYesNoCancel(question);
  if (answer == 0) return true;
  if (answer != 1) return false;
  SaveOutcome saved = SaveListCommand(owner);
  // The user asked for the list to be kept: a save that failed, or a chooser that was
  // cancelled, keeps it (a failure says so).
  if (saved == SaveOutcome::kFailed) ShowError(LastSaveFailure());
  return !pictureList.dirty;
}

const char* LastSaveFailure(void) {
  return saveFailure;
}

void LoadListCommand(HWND owner) {
  if (!MayDiscardList(owner)) return;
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
      snprintf(status, sizeof status, "Loaded list with %i items.", (int)pictureList.count);
      NoteRecentList(path);
    } else {
      snprintf(status, sizeof status, "Load failed.");
    }
    // Nothing typed or ticked for the old list is left in the boxes.
    ShowNewListState();
    SetStatusText(status);
  }
  snprintf(cutListFile, sizeof cutListFile, "%s", pictureList.cutFrom > 0 ? path : "");
  if (pictureList.cutFrom > 0) {
    snprintf(status, sizeof status, "List cut: %i of %i entries loaded.", (int)pictureList.count,
             (int)pictureList.cutFrom);
    SetStatusText(status);
    ShowError(status);
  }
}

SaveOutcome SaveListCommand(HWND owner) {
  StoreComment(toolBarWindow, pictureList.current);
  if (pictureList.fileName[0] == '\0') return SaveListAsCommand(owner);
  if (!pictureList.entries) return SaveOutcome::kCancelled;
  return SaveTo(pictureList.fileName);
}

SaveOutcome SaveListAsCommand(HWND owner) {
  StoreComment(toolBarWindow, pictureList.current);
  // The chosen path goes straight into fileName: a cancel leaves it empty.
  int chosen = ChooseSaveFile(owner, lastDirectory, listFilter, pictureList.fileName,
                              OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  if (!chosen || !pictureList.entries) return SaveOutcome::kCancelled;
  SetLastDirectoryFromPath(pictureList.fileName);
  SaveOutcome outcome = SaveTo(pictureList.fileName);
  if (outcome == SaveOutcome::kSaved) SetStatusFileName(3, pictureList.fileName);
  return outcome;
}

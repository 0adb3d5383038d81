// The file operations' dialogs and commands: the entries and folder chosen, the question before
// the work, the clash question, the list brought in line with what was done, and the undo.
#include "shell/commands/file_ops_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/messagebox.h"
#include "list/list_edit.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "platform/path_separator.h"
#include "resources/resource.h"
#include "shell/commands/file_ops_progress.h"
#include "shell/commands/navigation.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {

// Travels by pointer through the dialog's lParam: FileOpsCommand sets kind, and TakeRequest fills
// the rest on OK. It lives on the command's stack, which the modal dialog does not outlast.
struct Request {
  FileOpKind kind;
  EntryChoice choice = EntryChoice::kCurrent;
  int tag = 0;
  // Stays empty for a delete, as TakeRequest returns before it reads the field.
  char folder[MAX_PATH] = "";
};

// Lent to the clash dialog while it runs: target points at the caller's text, and forAll is
// written just before the dialog ends.
struct Clash {
  const char* target;
  bool forAll;
};

// The last operation of this run, for Undo: what was done and the list before it.
struct LastOperation {
  bool valid = false;
  FileOpRun run;
  ListSnapshot before;
  bool listKept = true;  // no list edit since that the snapshot would undo too
};
LastOperation lastOperation;

// In the order of the tag indexes: TakeRequest takes the position in the tag box as the tag, so
// "V" gives 0 and "3" gives 3. This holds while the box keeps the order in which the names were
// added.
const char* const kTagNames[kTagCount] = {"V", "1", "2", "3"};

bool AnyFilterTag() {
  for (int t = 0; t < kTagCount; ++t)
    if (listOptions.filterTags[t]) return true;
  return false;
}

const char* Caption(FileOpKind kind) {
  return kind == FileOpKind::kCopy   ? "Taviro Copy Files"
         : kind == FileOpKind::kMove ? "Taviro Move Files"
                                     : "Taviro Delete Files";
}

void FillRecent(HWND dialog) {
  char folders[kRecentFolders][MAX_PATH];
  int count = ReadRecentFolders(folders);
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(dialog, IDC_FO_RECENT, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(folders[i]));
  // The first folder also goes into the field, so that OK alone can use it again; without
  // remembered folders the box has nothing to offer and is disabled.
  if (count > 0) SetDlgItemText(dialog, IDC_FO_FOLDER, folders[0]);
  EnableWindow(GetDlgItem(dialog, IDC_FO_RECENT), count > 0);
}

// Reads the controls into the request; false leaves the dialog open for a correction. The current
// entry is the choice when neither of the other two buttons is checked.
bool TakeRequest(HWND dialog, Request* request) {
  request->choice = IsDlgButtonChecked(dialog, IDC_FO_FILTERED) ? EntryChoice::kFiltered
                    : IsDlgButtonChecked(dialog, IDC_FO_TAGGED) ? EntryChoice::kTagged
                                                                : EntryChoice::kCurrent;
  LRESULT tag = SendDlgItemMessage(dialog, IDC_FO_TAG, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; that becomes tag 0, so the tag is an index
  // within kTagNames in every case.
  request->tag = tag >= 0 && tag < kTagCount ? static_cast<int>(tag) : 0;
  if (request->kind == FileOpKind::kDelete) return true;
  GetDlgItemText(dialog, IDC_FO_FOLDER, request->folder, sizeof request->folder);
  size_t length = std::strlen(request->folder);
  // Trailing separators go, so "PICS" followed by two of them becomes "PICS". The test for length
  // > 1 keeps a lone separator, which would otherwise become an empty name.
  while (length > 1 && request->folder[length - 1] == PATH_SEPARATOR)
    request->folder[--length] = '\0';
  DWORD attributes = GetFileAttributes(request->folder);
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it needs its own test. An
  // ordinary file of that name is refused with the same message.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    char text[MAX_PATH + 40];
    std::snprintf(text, sizeof text, "The folder %s does not exist.", request->folder);
    ShowError(text);
    SetFocus(GetDlgItem(dialog, IDC_FO_FOLDER));
    return false;
  }
  return true;
}

// Called back by the running operation through FileOpHandlers, with the same FileOpProgress as
// context that ShowFileOpProgress gets. The dialog's result is the id of the button pressed;
// forAll comes back through clash.
ClashAnswer AskClash(void* context, const char*, const char* target, bool* forAll) {
  Clash clash{target, false};
  // Over the progress dialog where it shows, as the main window is disabled then.
  auto* progress = static_cast<FileOpProgress*>(context);
  HWND owner = progress->dialog != nullptr ? progress->dialog : progress->owner;
  INT_PTR answer = DialogBoxParam(instanceHandle, MAKEINTRESOURCE(IDD_CLASH), owner, ClashDlgProc,
                                  reinterpret_cast<LPARAM>(&clash));
  *forAll = clash.forAll;
  switch (answer) {
    case IDC_CLASH_REPLACE:
      return ClashAnswer::kReplace;
    case IDC_CLASH_SKIP:
      return ClashAnswer::kSkip;
    case IDC_CLASH_KEEPBOTH:
      return ClashAnswer::kKeepBoth;
    // IDCANCEL ends here, and so does the 0 or -1 of a dialog that could not be opened: a question
    // never asked counts as Cancel, not as Replace.
    default:
      return ClashAnswer::kCancel;
  }
}

// A count of 1 gives "Copy 1 picture to F?", 3 gives "Copy 3 pictures to F?". The room beyond
// MAX_PATH is for the words and the number around the folder.
std::string Question(const Request& request, size_t count) {
  char text[MAX_PATH + 80];
  const char* pictures = count == 1 ? "picture" : "pictures";
  if (request.kind == FileOpKind::kDelete)
    std::snprintf(text, sizeof text, "Send %zu %s to the trash?", count, pictures);
  else
    std::snprintf(text, sizeof text, "%s %zu %s to %s?",
                  request.kind == FileOpKind::kCopy ? "Copy" : "Move", count, pictures,
                  request.folder);
  return text;
}

// The list after the run: moved entries take their new paths, trashed ones go.
std::string UpdateList(const FileOpRun& run, const std::vector<int>& indexes) {
  std::vector<int> gone;
  std::string notUpdated;
  // Items and indexes are matched by position: item i is the entry indexes[i], because
  // FileOpsCommand builds the sources in that order. A copy changes nothing here.
  for (size_t i = 0; i < run.items.size(); ++i) {
    const FileOpItem& item = run.items[i];
    if (item.status != FileOpStatus::kDone) continue;
    if (run.kind == FileOpKind::kDelete) gone.push_back(indexes[i]);
    if (run.kind == FileOpKind::kMove && !SetEntryPath(indexes[i], item.target.c_str()))
      notUpdated += " " + item.target;
  }
  // Removed together after the loop, since taking out one entry shifts those behind it: with 4 and
  // 7 to go, removing 4 at once would make the old 7 entry 6.
  RemoveEntries(gone);
  return notUpdated.empty() ? std::string()
                            : " The list could not take the new paths:" + notUpdated;
}

void Report(const std::string& summary, bool failed) {
  SetStatusText(summary.c_str());
  if (failed) ShowError(summary.c_str());
}

// The tool bar shows the current entry again, and its picture where it passes the filter (a step
// to another one would say "Reached end of list!" when none does).
void ShowListAgain() {
  ShowNewListState();
  // A delete can leave the list empty, and then there is no current entry to test against the
  // filter.
  if (pictureList.entries != nullptr && pictureList.count > 0 &&
      EntryPassesFilter(&pictureList.entries[pictureList.current]))
    StepList(0, &currentPicture, viewWindow);
}

}  // namespace

INT_PTR CALLBACK FileOpsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the pointer. Windows sends some messages, such as WM_SETFONT,
  // before that, so code outside the cases must not use request.
  auto* request = reinterpret_cast<Request*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      request = reinterpret_cast<Request*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      SetWindowText(dialog, Caption(request->kind));
      for (const char* name : kTagNames)
        SendDlgItemMessage(dialog, IDC_FO_TAG, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      // Selecting by message sends no CBN_SELCHANGE, so this does not switch the choice to the
      // tagged entries as a pick by the user does.
      SendDlgItemMessage(dialog, IDC_FO_TAG, CB_SETCURSEL, 0, 0);
      // With a filter set its entries are the likely choice.
      CheckRadioButton(dialog, IDC_FO_CURRENT, IDC_FO_TAGGED,
                       AnyFilterTag() ? IDC_FO_FILTERED : IDC_FO_CURRENT);
      if (request->kind == FileOpKind::kDelete) {
        for (int id : {IDC_FO_FOLDERLABEL, IDC_FO_FOLDER, IDC_FO_RECENT})
          ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
      } else {
        FillRecent(dialog);
      }
      SetFocus(GetDlgItem(dialog, request->kind == FileOpKind::kDelete ? IDOK : IDC_FO_FOLDER));
      SendDlgItemMessage(dialog, IDC_FO_FOLDER, EM_SETSEL, 0, -1);
      // FALSE because the focus was set above; with TRUE the dialog manager would move it to its
      // own default control.
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_FO_RECENT:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            char folder[MAX_PATH];
            LRESULT chosen = SendDlgItemMessage(dialog, IDC_FO_RECENT, CB_GETCURSEL, 0, 0);
            // Both messages report an error as -1, hence the two tests. The text fits into folder,
            // as FillRecent added it from buffers of the same size.
            if (chosen >= 0 && SendDlgItemMessage(dialog, IDC_FO_RECENT, CB_GETLBTEXT, chosen,
                                                  reinterpret_cast<LPARAM>(folder)) > 0)
              SetDlgItemText(dialog, IDC_FO_FOLDER, folder);
          }
          return TRUE;
        case IDC_FO_TAG:
          // Picking a tag implies the tagged entries, so their radio button is checked along with
          // it.
          if (HIWORD(wParam) == CBN_SELCHANGE)
            CheckRadioButton(dialog, IDC_FO_CURRENT, IDC_FO_TAGGED, IDC_FO_TAGGED);
          return TRUE;
        case IDOK:
          if (TakeRequest(dialog, request)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK ClashDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* clash = reinterpret_cast<Clash*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      clash = reinterpret_cast<Clash*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      char text[MAX_PATH + 40];
      std::snprintf(text, sizeof text, "%s already exists.", clash->target);
      SetDlgItemText(dialog, IDC_CLASH_TEXT, text);
      SetFocus(GetDlgItem(dialog, IDC_CLASH_SKIP));
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CLASH_REPLACE:
        case IDC_CLASH_SKIP:
        case IDC_CLASH_KEEPBOTH:
        case IDCANCEL:
          // The check box is stored in the caller's Clash before the dialog ends. The button's id
          // is itself the result, which AskClash translates.
          clash->forAll = IsDlgButtonChecked(dialog, IDC_CLASH_FORALL) == BST_CHECKED;
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

// Runs in a fixed order: choose, confirm, snapshot, run, update the list, keep the operation for
// Undo, show and report. Up to the confirmation every return leaves files, list and the previous
// Undo as they were.
void FileOpsCommand(HWND owner, FileOpKind kind) {
  if (pictureList.entries == nullptr) return;
  StoreComment(toolBarWindow, pictureList.current);  // a comment typed goes with its entry
  Request request;
  request.kind = kind;
  if (DialogBoxParam(instanceHandle, MAKEINTRESOURCE(IDD_FILEOPS), owner, FileOpsDlgProc,
                     reinterpret_cast<LPARAM>(&request)) != IDOK)
    return;
  // These must stay valid until UpdateList uses them, so nothing may add, remove or reorder
  // entries in between.
  std::vector<int> indexes = ChooseEntries(request.choice, request.tag);
  if (indexes.empty()) {
    ShowError("No entries are chosen.");
    return;
  }
  if (AskYesNo(Question(request, indexes.size()).c_str()) != 1) return;
  // Only after Yes, so a folder that was typed and then declined is not remembered.
  if (kind != FileOpKind::kDelete) RememberFolder(request.folder);
  std::vector<std::string> sources;
  for (int index : indexes) sources.push_back(EntryPath(pictureList.entries[index]));
  // Taken before the run and before UpdateList, so that it still holds the old paths and the
  // entries about to go.
  ListSnapshot before = TakeListSnapshot();
  FileOpProgress progress{kind, owner, GetTickCount()};
  FileOpHandlers handlers;
  handlers.clash = AskClash;
  handlers.progress = ShowFileOpProgress;
  handlers.context = &progress;
  FileOpRun run;
  {
    BusyCursor busy;
    run = RunFileOp(kind, sources, request.folder, handlers);
  }
  // Before any message box or redraw: the owner may still be disabled by the progress dialog.
  EndFileOpProgress(&progress);
  std::string summary = FileOpSummary(run);
  // Depends on the wording of FileOpSummary: the word "failed" in it brings up the error box.
  // UpdateList's note is added afterwards, so paths the list could not take do not raise the box
  // by themselves.
  bool failed = !run.refused.empty() || summary.find("failed") != std::string::npos;
  summary += UpdateList(run, indexes);
  lastOperation.valid = true;
  lastOperation.run = run;
  lastOperation.before = before;
  ShowListAgain();
  Report(summary, failed);
}

void UndoFileOpsCommand(HWND owner) {
  (void)owner;
  if (!lastOperation.valid) {
    ShowError("There is nothing to undo.");
    return;
  }
  UndoOutcome undo;
  {
    BusyCursor busy;
    undo = UndoFileOp(lastOperation.run);
  }
  std::string summary = undo.summary;
  // A reference into lastOperation, which therefore may be reset only after the last use of run
  // below.
  const FileOpRun& run = lastOperation.run;
  // The list as it was, where every file went back and the list is still the same one; else
  // each file moved back takes its old path again.
  if (undo.notUndone.empty() && lastOperation.listKept &&
      RestoreListSnapshot(lastOperation.before)) {
    summary += " The list is as it was.";
  } else if (run.kind == FileOpKind::kMove && pictureList.entries != nullptr) {
    // Entries are found by their present path, not by index, because the list may have been edited
    // since the move. Each entry that holds the target is changed, duplicates included.
    for (const FileOpItem* item : undo.undoneItems)
      for (int i = 0; i < pictureList.count; ++i)
        if (item->target == EntryPath(pictureList.entries[i]))
          SetEntryPath(i, item->source.c_str());
  } else if (run.kind == FileOpKind::kDelete && undo.undone > 0) {
    summary += " The files restored are not in the list again.";
  }
  // An operation can be undone once: the next Undo finds valid false and says that there is
  // nothing to undo, even if some files did not go back.
  lastOperation = LastOperation();
  ShowListAgain();
  Report(summary, !undo.notUndone.empty());
}

// Makes Undo pass over the snapshot, which would also take back the later edit. A move's entries
// are then matched by path, and deleted ones stay out of the list.
void KeepListFromUndo(void) {
  lastOperation.listKept = false;
}

void RemoveMissingCommand(HWND owner) {
  (void)owner;
  if (pictureList.entries == nullptr) return;
  // Must come before the removal, after which the current index may stand for another entry.
  StoreComment(toolBarWindow, pictureList.current);
  int removed = RemoveMissingEntries();
  // With nothing removed the list is unchanged, and the snapshot stays usable for Undo.
  if (removed > 0) KeepListFromUndo();
  char text[80];
  std::snprintf(text, sizeof text, "Removed %d missing %s.", removed,
                removed == 1 ? "entry" : "entries");
  if (removed > 0) ShowListAgain();
  SetStatusText(text);
}

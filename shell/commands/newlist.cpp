// New List (101) and the create-list dialog (800).
#include "shell/commands/newlist.h"

#include <cstdio>
#include <cstring>

#include "dialogs/choosers.h"
#include "dialogs/help.h"
#include "list/list_edit.h"
#include "list/list_search.h"
#include "list/picture_list.h"
#include "platform/path_separator.h"
#include "resources/resource.h"
#include "shell/commands/file_ops_dialog.h"
#include "shell/commands/listfile_commands.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {

// The pattern of the last search, which a folder dropped on the window is searched with.
char lastPattern[MAX_PATH] = "*.*";

// The two texts the dialog keeps while it runs.
char dialogDirectory[MAX_PATH];
char dialogPattern[MAX_PATH];

void CopyText(char* to, const char* from, size_t length) {
  if (length > MAX_PATH - 1) length = MAX_PATH - 1;
  memcpy(to, from, length);
  to[length] = '\0';
}

// Windows takes "/" between a path's parts as well as its own separator.
bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == PATH_SEPARATOR;
#else
  return c == PATH_SEPARATOR;
#endif
}

char* LastSeparator(char* text) {
  char* last = nullptr;
  for (char* c = text; *c != '\0'; ++c) {
    if (IsSeparator(*c)) last = c;
  }
  return last;
}

bool EndsWithSeparator(const char* text) {
  size_t length = strlen(text);
  return length > 0 && IsSeparator(text[length - 1]);
}

// The field shows the directory and the pattern, joined by a separator unless the directory
// already ends with one.
void ShowPath(HWND dialog, const char* directory, const char* pattern) {
  char field[2 * MAX_PATH + 1];
  snprintf(field, sizeof field, "%s%s%s", directory,
           EndsWithSeparator(directory) || directory[0] == '\0' ? "" : PATH_SEPARATOR_STRING,
           pattern);
  SetDlgItemText(dialog, IDC_CL_PATH, field);
}

void TakeField(HWND dialog) {
  char field[MAX_PATH];
  GetDlgItemText(dialog, IDC_CL_PATH, field, sizeof field);
  const char* last = LastSeparator(field);
  if (!last) return;  // without a separator both texts keep their values
  CopyText(dialogPattern, last + 1, strlen(last + 1));
  CopyText(dialogDirectory, field, (size_t)(last - field));
}

void Browse(HWND dialog) {
  char start[MAX_PATH];
  GetDlgItemText(dialog, IDC_CL_PATH, start, sizeof start);
  char* last = LastSeparator(start);
  if (last) last[last == start ? 1 : 0] = '\0';  // the root keeps its separator
  char chosen[MAX_PATH];
  if (!ChooseDirectory(dialog, start, chosen, OFN_HIDEREADONLY | OFN_NOVALIDATE)) return;
  // The directory alone: the pattern stays the one the dialog opened with.
  CopyText(dialogDirectory, chosen, strlen(chosen));
  ShowPath(dialog, dialogDirectory, dialogPattern);
}

}  // namespace

INT_PTR CALLBACK CreateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ShowPath(dialog, dialogDirectory, dialogPattern);
      SetFocus(GetDlgItem(dialog, IDC_CL_PATH));
      // Windows selects a field's text only when the dialog manager gives it the focus.
      SendDlgItemMessage(dialog, IDC_CL_PATH, EM_SETSEL, 0, -1);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          TakeField(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IDC_CL_BROWSE:
          Browse(dialog);
          return TRUE;
        case IDC_HELPBUTTON:
          ShowHelpContext(dialog, HELPCTX_CREATELIST);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

int CreateListDialog(HINSTANCE instance, HWND owner, char* directory, char* pattern) {
  CopyText(dialogDirectory, directory, strlen(directory));
  CopyText(dialogPattern, pattern, strlen(pattern));
  INT_PTR result = DialogBox(instance, MAKEINTRESOURCE(IDD_CREATELIST), owner, CreateListDlgProc);
  if (result != 1) return 0;
  // The directory comes back with one trailing separator, never two, and within MAX_PATH.
  size_t length = strlen(dialogDirectory);
  if (length == 0 || !IsSeparator(dialogDirectory[length - 1])) {
    if (length >= MAX_PATH - 1) length = MAX_PATH - 2;
    dialogDirectory[length] = PATH_SEPARATOR;
    dialogDirectory[length + 1] = '\0';
  }
  strcpy(directory, dialogDirectory);
  strcpy(pattern, dialogPattern);
  return 1;
}

const char* LastSearchPattern(void) {
  return lastPattern;
}

void NewListCommand(HWND owner) {
  if (!MayDiscardList(owner)) return;
  char pattern[MAX_PATH] = "*.*";
  if (!CreateListDialog(instanceHandle, owner, lastDirectory, pattern)) return;
  std::snprintf(lastPattern, sizeof lastPattern, "%s", pattern);
  BusyCursor busy;
  char status[64];
  CreateList(lastDirectory, pattern);  // releases the old list; the result becomes the list
  pictureList.fileName[0] = '\0';
  if (pictureList.entries) {
    snprintf(status, sizeof status, "Created list with %i items.", (int)pictureList.count);
  } else {
    snprintf(status, sizeof status, "List creation failed!");
  }
  // Nothing typed or ticked for the old list is left in the boxes.
  ShowNewListState();
  SetStatusText(status);
}

void AddFolderCommand(HWND owner) {
  if (pictureList.entries == nullptr) return;
  StoreComment(toolBarWindow, pictureList.current);
  char pattern[MAX_PATH];
  std::snprintf(pattern, sizeof pattern, "%s", lastPattern);
  if (!CreateListDialog(instanceHandle, owner, lastDirectory, pattern)) return;
  std::snprintf(lastPattern, sizeof lastPattern, "%s", pattern);
  int added;
  {
    BusyCursor busy;
    added = AddSearchToList(lastDirectory, pattern);
  }
  if (added > 0) KeepListFromUndo();
  char status[64];
  std::snprintf(status, sizeof status, "Added %d %s; the list has %d.", added,
                added == 1 ? "item" : "items", static_cast<int>(pictureList.count));
  ShowNewListState();
  SetStatusText(status);
}

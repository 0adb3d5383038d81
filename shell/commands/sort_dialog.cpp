// The sort dialog (1000): a key and Reverse; OK sorts the list and keeps the entry on show.
#include "shell/commands/sort_dialog.h"

#include "dialogs/messagebox.h"
#include "list/picture_list.h"
#include "list/sort.h"
#include "resources/resource.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"

namespace {

// The choice of the last sort, offered again by the next one in this session.
SortKey lastKey = kSortNaturalName;
bool lastReverse = false;

void Sort(HWND dialog) {
  SortKey key = lastKey;
  for (int k = kSortName; k <= kSortType; ++k)
    if (IsDlgButtonChecked(dialog, IDC_SORT_NAME + k)) key = static_cast<SortKey>(k);
  bool reverse = IsDlgButtonChecked(dialog, IDC_SORT_REVERSE) != 0;
  EndDialog(dialog, 1);
  lastKey = key;
  lastReverse = reverse;
  // A comment typed for the entry on show belongs to that entry wherever it goes.
  StoreComment(toolBarWindow, pictureList.current);
  bool sorted;
  {
    BusyCursor busy;
    sorted = SortList(&pictureList, key, reverse);
  }
  if (!sorted) {
    ShowError("Not enough memory to sort the list.");
    return;
  }
  RefreshToolDialog(toolBarWindow, 0);
  if (toolDialogWindow != nullptr) RefreshToolDialog(toolDialogWindow, 1);
  SetStatusText("List sorted.");
}

}  // namespace

INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, IDC_SORT_NAME, IDC_SORT_TYPE, IDC_SORT_NAME + lastKey);
      CheckDlgButton(dialog, IDC_SORT_REVERSE, lastReverse ? BST_CHECKED : BST_UNCHECKED);
      SetFocus(GetDlgItem(dialog, IDC_SORT_NAME + lastKey));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Sort(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

void SortListDialog(HINSTANCE instance, HWND owner) {
  if (pictureList.entries == nullptr) {
    SetStatusText("No list to sort.");
    return;
  }
  DialogBox(instance, MAKEINTRESOURCE(IDD_SORTLIST), owner, SortDlgProc);
}

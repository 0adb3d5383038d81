// The modeless tool dialog (200). Its check boxes and position line are filled by
// RefreshToolDialog, which serves the tool bar too: both use the control ids 203 to 206.
#include "shell/commands/tooldialog.h"

#include "shell/commands/navigation.h"
#include "list/picture_list.h"
#include "resources/resource.h"
#include "shell/shell.h"
#include "shell/slide_show.h"
#include "shell/toolbar.h"

namespace {

void Step(HWND dialog, int step) {
  EndSlideShow();  // "<" and ">" are navigation as Previous and Next are
  // A comment typed for the entry being left is kept, as a step by the tool bar keeps it.
  StoreComment(toolBarWindow, pictureList.current);
  StepList(step, &currentPicture, viewWindow);
  // Also after an end of the list, so that the dialog shows the entry that stays current.
  RefreshToolDialog(dialog, 1);
  RefreshToolDialog(toolBarWindow, 0);
}

}  // namespace

INT_PTR CALLBACK ToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      RefreshToolDialog(dialog, 1);
      ShowWindow(dialog, SW_SHOWNORMAL);  // the template is hidden
      return FALSE;
    case WM_CLOSE:
      DestroyWindow(dialog);
      toolDialogWindow = NULL;
      return TRUE;
    case WM_DESTROY:
      // Also when the main window takes its owned dialog with it.
      if (toolDialogWindow == dialog) toolDialogWindow = NULL;
      return FALSE;
    case WM_COMMAND:
      // The whole first parameter: only clicks (notification code 0) act.
      if (wParam == IDC_TD_BACK) {
        Step(dialog, -1);
        return TRUE;
      }
      if (wParam == IDC_TD_FORWARD) {
        Step(dialog, NextStep(&currentPicture));
        return TRUE;
      }
      if (wParam >= IDC_TAG0 && wParam <= IDC_TAG3) {
        // The automatic check box has already toggled its own mark.
        ToggleCurrentTag((int)(wParam - IDC_TAG0));
        return FALSE;
      }
      return FALSE;
  }
  return FALSE;
}

HWND ToggleToolDialog(HINSTANCE instance, HWND owner) {
  if (toolDialogWindow) {
    HWND dialog = toolDialogWindow;
    toolDialogWindow = NULL;
    DestroyWindow(dialog);
    return NULL;
  }
  toolDialogWindow = CreateDialog(instance, MAKEINTRESOURCE(IDD_TOOLDIALOG), owner, ToolDlgProc);
  return toolDialogWindow;
}

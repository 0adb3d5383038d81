// A small program for scripted runs: opens one dialog of the program's resources (by number) or
// a message box over a plain main window, with some controls set so that every look shows.
//   controls_demo 200|300|400|600|700|800|msgbox-stop|msgbox-question
#include "platform/win32.h"
#include "resources/resource.h"
#include "resources/resources_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

INT_PTR CALLBACK DemoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Marks and texts, so that checked boxes, radio dots and field texts are on show.
      CheckDlgButton(dialog, IDC_TAG1, BST_CHECKED);
      CheckDlgButton(dialog, IDC_OPT_FILTER2, BST_CHECKED);
      CheckDlgButton(dialog, IDC_OPT_RECURSE, BST_CHECKED);
      CheckRadioButton(dialog, IDC_OPT_ANDTAGS, IDC_OPT_ORTAGS, IDC_OPT_ORTAGS);
      CheckRadioButton(dialog, IDC_EXP_NORMAL, IDC_EXP_NEGATED, IDC_EXP_NORMAL);
      CheckDlgButton(dialog, IDC_EXP_HEADER, BST_CHECKED);
      SetDlgItemText(dialog, IDC_EXP_PREFIX, "copy ");
      SetDlgItemText(dialog, IDC_CL_PATH, "/home/pics/*.gif");
      SetDlgItemInt(dialog, IDC_JUMP_NUMBER, 3, FALSE);
      SetDlgItemText(dialog, IDC_TD_POSITION, "5 of 12");
      ShowWindow(dialog, SW_SHOWNORMAL);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) {
        if (GetWindowLong(dialog, GWL_STYLE) & DS_MODALFRAME)
          EndDialog(dialog, (INT_PTR)wParam);
        else
          DestroyWindow(dialog);
      }
      return TRUE;
    case WM_CLOSE:
      if (!(GetWindowLong(dialog, GWL_STYLE) & DS_MODALFRAME)) {
        DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: controls_demo DIALOG|msgbox-stop|msgbox-question\n");
    return 2;
  }
  RegisterTaviroResources();
  WNDCLASS wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "CONTROLS_DEMO";
  RegisterClass(&wc);
  HWND main = CreateWindowEx(0, "CONTROLS_DEMO", "Controls demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             20, 20, 600, 400, nullptr, nullptr, nullptr, nullptr);
  // Whatever was shown, the program then idles on, so that a script can check what is left.
  HWND dialog = nullptr;
  if (strcmp(argv[1], "msgbox-stop") == 0) {
    MessageBox(nullptr, "Cannot open file c:\\pics\\missing.gif!", "TAVIRO",
               MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  } else if (strcmp(argv[1], "msgbox-question") == 0) {
    MessageBox(nullptr, "List is dirty. Save?", "TAVIRO",
               MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  } else if (atoi(argv[1]) == IDD_TOOLDIALOG) {
    dialog = CreateDialog(nullptr, MAKEINTRESOURCE(IDD_TOOLDIALOG), main, DemoDlgProc);
    if (!dialog) return 1;
  } else if (DialogBox(nullptr, MAKEINTRESOURCE(atoi(argv[1])), main, DemoDlgProc) < 0) {
    return 1;
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

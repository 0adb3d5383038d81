// The jump dialog (600), the about box (400) and menu enabling.
#include "dialogs/small.h"

#include <climits>
#include <cstdio>

#include "list/picture_list.h"
#include "resources/resource.h"

int ParseEntryNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  // Saturate instead of overflowing: any huge number is out of range anyway.
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (value < INT_MAX) value = value * 10 + (*text - '0');
  }
  if (value > INT_MAX) value = INT_MAX;
  return negative ? -(int)value : (int)value;
}

INT_PTR CALLBACK JumpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      char number[16];
      snprintf(number, sizeof number, "%i", (int)pictureList.current + 1);
      SetDlgItemText(dialog, IDC_JUMP_NUMBER, number);
      SetFocus(GetDlgItem(dialog, IDC_JUMP_NUMBER));
      // Windows selects a field's text only when the dialog manager gives it the focus.
      SendDlgItemMessage(dialog, IDC_JUMP_NUMBER, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (wParam == IDOK) {
        char text[16];  // 15 characters are read
        GetDlgItemText(dialog, IDC_JUMP_NUMBER, text, sizeof text);
        int value = ParseEntryNumber(text);
        if (value >= 1 && value <= pictureList.count) {
          EndDialog(dialog, value);
        } else {
          char range[64];
          snprintf(range, sizeof range, "Please enter numbers between 1 and %i!",
                   (int)pictureList.count);
          MessageBox(dialog, range, "TAVIRO", MB_OK | MB_TASKMODAL);
        }
        return TRUE;
      }
      if (wParam == IDCANCEL) {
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

int JumpDialog(HINSTANCE instance, HWND owner) {
  INT_PTR result = DialogBox(instance, MAKEINTRESOURCE(IDD_JUMP), owner, JumpDlgProc);
  return result > 0 ? (int)result : 0;  // -1 (no dialog) counts as cancelled
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) {  // Escape acts as the close box
        EndDialog(dialog, wParam == IDOK ? 1 : 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

int AboutDialog(HINSTANCE instance, HWND owner) {
  return DialogBox(instance, MAKEINTRESOURCE(IDD_ABOUT), owner, AboutDlgProc) == 1 ? 1 : 0;
}

void EnableMenuCommand(HMENU menu, UINT command, int enable) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

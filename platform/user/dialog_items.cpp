// The dialog item helpers: texts, numbers and check marks of a dialog's controls by id.
#include "platform/user/dialog_internal.h"
#include "platform/win32.h"

#include <climits>
#include <cstdio>

// These helpers find a control by its id and read or change it through window messages and text
// calls. A missing control yields 0 or FALSE, except in CheckRadioButton, which passes over it.
// The number helpers build on the text helpers.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text ? text : "") : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Emptied before the lookup, so a missing control still leaves a valid string; GetDlgItemInt
  // parses its buffer without checking the returned length.
  text[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  LRESULT copied = SendMessage(item, WM_GETTEXT, (WPARAM)size, (LPARAM)text);
  text[size - 1] = '\0';
  return (UINT)copied;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  // The same bits read either way: 4294967295 is written as "-1" when signed.
  if (isSigned)
    snprintf(text, sizeof text, "%d", (int)value);
  else
    snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // The flag is how a caller tells a real 0 from a failure, which also returns 0.
  if (translated) *translated = FALSE;
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  unsigned long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (unsigned)(*p - '0');
    // Checking after each digit stops long before the 64-bit value could overflow. Signed input
    // accepts "-2147483648" but rejects "2147483648".
    if (value > (isSigned ? (unsigned long long)INT_MAX + (negative ? 1 : 0) : UINT_MAX)) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;  // anything after the number makes it no number
  if (translated) *translated = TRUE;
  if (negative) return (UINT)(-(long long)value);
  return (UINT)value;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return (UINT)SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0);
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // The ids of the group must be consecutive. A checkId outside the range clears every button.
  for (int id = firstId; id <= lastId; ++id)
    SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

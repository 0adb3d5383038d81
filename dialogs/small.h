// The small modal dialogs (jump, about) and menu enabling.
#pragma once

#include "platform/win32.h"

// The entry number chosen, 1 to the list's count, or 0 when cancelled.
int JumpDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK JumpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// 1 for OK, 0 for the close box.
int AboutDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Enables the menu item with that command identifier, or greys and disables it.
void EnableMenuCommand(HMENU menu, UINT command, int enable);

// Decimal value of a typed number: leading blanks and one sign allowed, the first other
// character ends it, no digits give 0.
int ParseEntryNumber(const char* text);

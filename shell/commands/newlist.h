// Handler of New List (101) and the create-list dialog.
#pragma once

#include "platform/win32.h"

// Asks the close question, then runs the dialog and searches; the found files become the list.
void NewListCommand(HWND owner);
// Handler of Add Folder (123): the same dialog; the found files the list lacks are appended.
void AddFolderCommand(HWND owner);
// The pattern New List searched with last ("*.*" before the first search).
const char* LastSearchPattern(void);

// Runs dialog 800. directory and pattern (MAX_PATH characters each) are replaced on OK: directory
// with the chosen directory and a trailing separator, pattern with the chosen pattern. Nonzero
// when the user pressed OK.
int CreateListDialog(HINSTANCE instance, HWND owner, char* directory, char* pattern);
INT_PTR CALLBACK CreateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

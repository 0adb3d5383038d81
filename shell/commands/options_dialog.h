// The Options dialog (command 104): filter tags, AND or OR, recursion on list creation.
#pragma once

#include "platform/win32.h"

// Runs dialog 300; 1 for OK, 0 otherwise.
int OptionsDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

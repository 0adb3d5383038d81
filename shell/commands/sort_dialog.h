// Handler of Sort List (130): the sort dialog.
#pragma once

#include "platform/win32.h"

// Runs dialog 1000; OK sorts the list by the chosen key, Cancel leaves it as it was.
void SortListDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

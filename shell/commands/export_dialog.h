// Handler of Export List (116): the export dialog.
#pragma once

#include "platform/win32.h"

// Runs dialog 700; always 0.
int ExportDialog(HINSTANCE instance, HWND owner);
INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

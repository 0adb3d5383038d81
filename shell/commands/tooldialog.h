// The modeless tool dialog: "<" and ">" step through the list, four check boxes toggle the tags
// of the current entry, and a line shows the position.
#pragma once

#include "platform/win32.h"

// Opens dialog 200 owned by owner when it is closed (toolDialogWindow then holds it), closes it
// when it is open. Returns the dialog's handle, or none.
HWND ToggleToolDialog(HINSTANCE instance, HWND owner);

INT_PTR CALLBACK ToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Help for the dialogs' Help buttons: the program's help file at a context.
#pragma once

#include "platform/win32.h"

// Opens TAVIRO_E.HLP in the program's directory at the context, owned by the dialog.
void ShowHelpContext(HWND dialog, DWORD context);

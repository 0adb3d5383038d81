// Help for the dialogs' Help buttons: the program's help file at a context.
#pragma once

#include "platform/win32.h"

// The path of TAVIRO_E.HLP in the program's directory into path (MAX_PATH characters); 0 and an
// empty path when the directory is too long to name the file in it rather than a cut path.
int HelpFilePath(char* path);

// Opens TAVIRO_E.HLP in the program's directory at the context, owned by the dialog.
void ShowHelpContext(HWND dialog, DWORD context);

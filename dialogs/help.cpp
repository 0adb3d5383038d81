// The dialogs' Help buttons open the program's help file at their context.
#include "dialogs/help.h"

#include <cstdio>

#include "shell/shell.h"

void ShowHelpContext(HWND dialog, DWORD context) {
  char path[MAX_PATH];
  // A program directory too long for the file name gets no help rather than a cut path.
  int length = snprintf(path, sizeof path, "%sTAVIRO_E.HLP", programDirectory);
  if (length < 0 || length >= (int)sizeof path) return;
  WinHelp(dialog, path, HELP_CONTEXT, context);
}

// The dialogs' Help buttons open the program's help file at their context.
#include "dialogs/help.h"

#include <cstdio>

#include "shell/shell.h"

int HelpFilePath(char* path) {
  int length = snprintf(path, MAX_PATH, "%sTAVIRO_E.HLP", programDirectory);
  if (length < 0 || length >= MAX_PATH) {
    path[0] = '\0';
    return 0;
  }
  return 1;
}

void ShowHelpContext(HWND dialog, DWORD context) {
  char path[MAX_PATH];
  if (HelpFilePath(path)) WinHelp(dialog, path, HELP_CONTEXT, context);
}

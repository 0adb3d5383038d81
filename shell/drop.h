// Files dropped on the main window (WM_DROPFILES).
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// One picture opens as Single Picture opens it; one list file (a file with the list signature)
// loads as Load List loads it; several files become a new list, one entry with tag V each as
// New List makes them, and its first picture is shown. A dirty list that a drop would replace
// is asked about first. Releases the drop handle.
void OpenDroppedFiles(HWND owner, HDROP drop);

// Several files made a new list, as a drop of them makes it (the command line naming several).
void OpenFilesAsList(HWND owner, const std::vector<std::string>& paths);

// Files dropped on the main window (WM_DROPFILES).
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// One picture opens as Single Picture opens it; one list file (a file with the list signature)
// loads as Load List loads it. Several files, or a folder, become a new list as New List makes
// one (tag V set), whose first picture is shown: files that no format takes are left out and
// counted in the status text, a folder is searched with New List's last pattern, and a list
// that found no room for everything says so as a cut load does. The close question comes before
// the list is replaced. Refused while a modal window disables the owner. Releases the drop
// handle.
void OpenDroppedFiles(HWND owner, HDROP drop);

// Several paths (or one folder) made a new list as a drop of them makes it (the command line
// naming several).
void OpenFilesAsList(HWND owner, const std::vector<std::string>& paths);

// The recent lists of the File menu: the four list files loaded or saved last, kept in the
// settings file, and the option that opens the last of them at start.
#pragma once

#include "platform/win32.h"

// Reads the recent lists from the settings file and puts them into the window's File menu.
void ShowRecentLists(HWND mainWindow);
// Makes path (made full when relative) the latest list; the settings file and the menu follow.
void NoteRecentList(const char* path);
// Handler of IDM_RECENTLIST0 + index: loads that list as Load List does, after the close
// question; a list file that is gone is reported and taken off the menu.
void OpenRecentList(HWND owner, int index);
// At start, when the option is on: loads the latest list and shows the entry that was on show
// at close. A list file that is gone is said in the status bar and taken off.
void OpenLastListAtStart(HWND owner);
// At close: keeps the entry on show when the list on show is the latest one; 0 when that
// could not be written.
int KeepEntryOnShow(void);

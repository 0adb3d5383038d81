// Handlers of Load List (102), Save List (113) and Save List As (114).
#pragma once

#include "platform/win32.h"

void LoadListCommand(HWND owner);
// What Load List does once a file was chosen: the list of path replaces the current one.
void LoadListFile(const char* path);
void SaveListCommand(HWND owner);
void SaveListAsCommand(HWND owner);

// 1 when the last Save List or Save List As chose a file and could not write it; 0 when it
// saved or the user cancelled its chooser.
extern int listSaveFailed;

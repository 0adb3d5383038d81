// Handlers of Load List (102), Save List (113) and Save List As (114).
#pragma once

#include "platform/win32.h"

// How a Save List or Save List As ended: written, the chooser cancelled (or no list to save),
// or a file chosen that could not be written.
enum class SaveOutcome { kSaved, kCancelled, kFailed };

void LoadListCommand(HWND owner);
// What Load List does once a file was chosen: the list of path replaces the current one.
void LoadListFile(const char* path);
SaveOutcome SaveListCommand(HWND owner);
SaveOutcome SaveListAsCommand(HWND owner);
// Why the last Save List or Save List As that failed did so ("Save failed: the disk is full.").
const char* LastSaveFailure(void);

// Handlers of Load List (102), Save List (113) and Save List As (114).
#pragma once

#include "platform/win32.h"

// How a Save List or Save List As ended: written, the chooser cancelled (or no list to save),
// or a file chosen that could not be written.
enum class SaveOutcome { kSaved, kCancelled, kFailed };

// The close question, asked before the list is ended or replaced: when it has unsaved changes
// (a typed comment stored first counts), "Save the changes to NAME?". True when the list may go:
// nothing unsaved, saved by Yes (through Save As for a list without a file) or No; false for
// Cancel and for a Yes whose save was cancelled or failed (a failure is said in a box).
bool MayDiscardList(HWND owner);

// Asks the close question, then offers the chooser; the chosen list replaces the current one.
void LoadListCommand(HWND owner);
// What Load List does once a file was chosen: the list of path replaces the current one.
void LoadListFile(const char* path);
SaveOutcome SaveListCommand(HWND owner);
SaveOutcome SaveListAsCommand(HWND owner);
// Why the last Save List or Save List As that failed did so ("Save failed: the disk is full.").
const char* LastSaveFailure(void);

// Copy, Move and Delete Files over the list's entries, their undo, and Remove Missing Entries.
#pragma once

#include "fileops/file_ops.h"
#include "platform/win32.h"

// Handlers of commands 118, 119 and 120: the dialog (1100) chooses the entries and the folder,
// a question confirms, the name clash question (1200) answers each clash, and a summary follows.
void FileOpsCommand(HWND owner, FileOpKind kind);
// Handler of 121: takes back the last of them in this run, files and list.
void UndoFileOpsCommand(HWND owner);
// After another edit of the list's entries: Undo takes back the files alone, not the list.
void KeepListFromUndo(void);
// Handler of 122: takes out the entries whose files are gone.
void RemoveMissingCommand(HWND owner);

INT_PTR CALLBACK FileOpsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ClashDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

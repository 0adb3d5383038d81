// The progress of a file operation: after about half a second a dialog (1300) says which file is
// in hand ("Moving 12 of 340: NAME") with Cancel, which stops after that file; the program's
// windows keep painting meanwhile.
#pragma once

#include "fileops/file_ops.h"
#include "platform/win32.h"

struct FileOpProgress {
  FileOpKind kind;
  HWND owner;
  DWORD start;
  HWND dialog = nullptr;
  bool cancelled = false;
};

// A FileOpHandlers::progress function over a FileOpProgress.
bool ShowFileOpProgress(void* context, int done, int total, const char* name);
// Closes the dialog, if it came, and gives the owner back its input.
void EndFileOpProgress(FileOpProgress* progress);
INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// File choosers over the common open and save dialogs, and a directory chooser built on the
// open dialog.
#pragma once

#include "platform/win32.h"

// Characters of the file name and file title buffers of the choosers.
constexpr int kChooserBufferSize = 128;

// filter holds pairs of description and pattern, each followed by "|"; the bars are replaced by
// NULs in place (a text converted by an earlier call is used unchanged). result (at least
// kChooserBufferSize characters) receives the chosen path, or an empty text. Nonzero when the
// user chose a file.
int ChooseOpenFile(HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags);
int ChooseSaveFile(HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags);

// Lets the user walk to a directory, starting in startDirectory. On confirmation result (MAX_PATH
// characters) receives that directory with a trailing separator. The process's working
// directory stays where it was. Nonzero when the user confirmed.
int ChooseDirectory(HWND owner, const char* startDirectory, char* result, DWORD flags);

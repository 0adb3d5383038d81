// The open and save file choosers and the directory chooser.
#include "dialogs/choosers.h"

#include <cstring>

#include "platform/path_separator.h"

namespace {

// Pairs of description and pattern, each ended by "|", become the NUL-separated form that the
// common dialogs read; the last bar gives the closing pair of NULs.
void ConvertFilter(char* filter) {
  for (char* c = filter; *c; ++c) {
    if (*c == '|') *c = '\0';
  }
}

// The structure in the size of its first published form: what every version of the common
// dialogs accepts.
DWORD OpenFileNameSize() {
#ifdef OPENFILENAME_SIZE_VERSION_400
  return OPENFILENAME_SIZE_VERSION_400;
#else
  return sizeof(OPENFILENAME);
#endif
}

int RunFileChooser(bool save, HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags) {
  ConvertFilter(filter);
  char fileName[kChooserBufferSize] = "";
  char fileTitle[kChooserBufferSize] = "";
  OPENFILENAME ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = OpenFileNameSize();
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.lpstrCustomFilter = NULL;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = fileName;
  ofn.nMaxFile = sizeof fileName;
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  ofn.lpstrInitialDir = initialDirectory;
  ofn.lpstrTitle = NULL;
  ofn.Flags = flags;
  BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  // A failed or cancelled dialog leaves the result empty.
  if (!chosen) fileName[0] = '\0';
  fileName[sizeof fileName - 1] = '\0';
  strcpy(result, fileName);
  return chosen ? 1 : 0;
}

}  // namespace

int ChooseOpenFile(HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags) {
  return RunFileChooser(false, owner, initialDirectory, filter, result, flags);
}

int ChooseSaveFile(HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags) {
  return RunFileChooser(true, owner, initialDirectory, filter, result, flags);
}

int ChooseDirectory(HWND owner, const char* startDirectory, char* result, DWORD flags) {
  // Kept as an absolute path, so that a relative start directory can be restored after the
  // dialog has moved the process elsewhere; when it cannot be entered, the process stays where
  // it was.
  char start[MAX_PATH];
  DWORD startLength = GetCurrentDirectory(sizeof start, start);
  if (SetCurrentDirectory(startDirectory)) startLength = GetCurrentDirectory(sizeof start, start);
  if (startLength == 0 || startLength >= sizeof start) start[0] = '\0';
  static const char kFilter[] = "*.*\0*.*\0";
  char fileName[kChooserBufferSize] = "*.*";
  OPENFILENAME ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = OpenFileNameSize();
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = fileName;
  ofn.nMaxFile = sizeof fileName;
  ofn.lpstrInitialDir = start[0] ? start : startDirectory;
  ofn.lpstrTitle = "Select your directory";
  ofn.Flags = flags;  // without OFN_NOCHANGEDIR: the dialog leaves us where the user confirmed
  int confirmed = 0;
  if (GetOpenFileName(&ofn)) {
    char directory[MAX_PATH];
    DWORD length = GetCurrentDirectory(sizeof directory, directory);
    // The directory and its trailing separator must fit the caller's MAX_PATH characters; a
    // longer one is refused rather than cut.
    if (length > 0 && length < sizeof directory) {
      if (directory[length - 1] != PATH_SEPARATOR) {
        if (length + 1 < sizeof directory) {
          directory[length] = PATH_SEPARATOR;
          directory[length + 1] = '\0';
          confirmed = 1;
        }
      } else {
        confirmed = 1;
      }
      if (confirmed) strcpy(result, directory);
    }
  }
  if (start[0]) SetCurrentDirectory(start);
  return confirmed;
}

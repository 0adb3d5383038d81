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

#ifdef _WIN32
UINT_PTR CALLBACK DefaultChooserHook(HWND, UINT, WPARAM, LPARAM) {
  return 0;  // the dialog's own handling for every message
}

// The directory the directory chooser was in when OK was last pressed: the classic dialog lists
// the working directory, so that is the one on show. Under OFN_NOVALIDATE the returned name is
// what was typed ("*.*"), with no directory in front of it on every system.
char shownDirectory[MAX_PATH];

UINT_PTR CALLBACK DirectoryChooserHook(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    DWORD length = GetCurrentDirectory(sizeof shownDirectory, shownDirectory);
    if (length == 0 || length >= sizeof shownDirectory) shownDirectory[0] = '\0';
  }
  return 0;
}
#endif

// The classic choosers, with their controls (file name 1152, lists 1120 and 1121): Windows gives
// the Explorer-style dialog instead to a call without a hook and without OFN_EXPLORER.
void ClassicChooser(OPENFILENAME* ofn) {
  // Without it the classic chooser of Windows 95 and NT shows long names in their 8.3 form.
  ofn->Flags |= OFN_LONGNAMES;
#ifdef _WIN32
  ofn->Flags |= OFN_ENABLEHOOK;
  ofn->lpfnHook = DefaultChooserHook;
#endif
}

// The fields every chooser fills: the owner, the filter, the file name buffer, the directory to
// start in and the title, in the structure's first published size; the classic dialog.
void PrepareChooser(OPENFILENAME* ofn, HWND owner, const char* filter, char* file, DWORD fileSize,
                    const char* initialDirectory, const char* title, DWORD flags) {
  memset(ofn, 0, sizeof *ofn);
  ofn->lStructSize = OpenFileNameSize();
  ofn->hwndOwner = owner;
  ofn->lpstrFilter = filter;
  ofn->nFilterIndex = 1;
  ofn->lpstrFile = file;
  ofn->nMaxFile = fileSize;
  ofn->lpstrInitialDir = initialDirectory;
  ofn->lpstrTitle = title;
  ofn->Flags = flags;
  ClassicChooser(ofn);
}

// OFN_NOCHANGEDIR is kept here too: not every classic dialog restores the working directory
// itself, and relative lists and patterns resolve against it.
BOOL RunDialog(OPENFILENAME* ofn, bool save) {
  char kept[MAX_PATH];
  DWORD keptLength = GetCurrentDirectory(sizeof kept, kept);
  BOOL chosen = save ? GetSaveFileName(ofn) : GetOpenFileName(ofn);
  if ((ofn->Flags & OFN_NOCHANGEDIR) && keptLength > 0 && keptLength < sizeof kept)
    SetCurrentDirectory(kept);
  return chosen;
}

int RunFileChooser(bool save, HWND owner, const char* initialDirectory, char* filter, char* result,
                   DWORD flags) {
  ConvertFilter(filter);
  char fileName[kChooserBufferSize] = "";
  char fileTitle[kChooserBufferSize] = "";
  OPENFILENAME ofn;
  // The system's own titles, named: not every implementation of the classic dialog uses them.
  PrepareChooser(&ofn, owner, filter, fileName, sizeof fileName, initialDirectory,
                 save ? "Save As" : "Open", flags);
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  BOOL chosen = RunDialog(&ofn, save);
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
  static const char kFilter[] = "*.*\0*.*\0";
  char fileName[MAX_PATH] = "*.*";
  OPENFILENAME ofn;
  // The directory is the confirmed path's own, so the process's working directory (against
  // which relative paths resolve) need not move.
  PrepareChooser(&ofn, owner, kFilter, fileName, sizeof fileName, startDirectory,
                 "Select your directory", flags | OFN_NOCHANGEDIR);
#ifdef _WIN32
  ofn.lpfnHook = DirectoryChooserHook;
  shownDirectory[0] = '\0';
#endif
  if (!RunDialog(&ofn, false)) return 0;
  size_t length = ofn.nFileOffset;
#ifdef _WIN32
  // A bare name came back: the directory is the one the dialog showed.
  if (length == 0 && shownDirectory[0] != '\0') {
    length = strlen(shownDirectory);
    memcpy(fileName, shownDirectory, length + 1);
  }
#endif
  // The directory part ends with its separator; it must fit the caller's MAX_PATH characters.
  if (length == 0 || length >= MAX_PATH || length > strlen(fileName)) return 0;
  if (fileName[length - 1] != PATH_SEPARATOR) {
    if (length + 1 >= MAX_PATH) return 0;
    fileName[length++] = PATH_SEPARATOR;
  }
  memcpy(result, fileName, length);
  result[length] = '\0';
  return 1;
}

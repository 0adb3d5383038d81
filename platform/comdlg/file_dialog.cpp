// GetOpenFileName and GetSaveFileName: check the structure, run the dialog, fill in the result
// and leave the current directory where the flags say.
#include "platform/comdlg/file_dialog_ids.h"
#include "platform/path_separator.h"
#include "platform/comdlg/file_dialog_internal.h"

#include "taviro_comdlg_resources.h"

#include <cstring>
#include <strings.h>

namespace taviro::comdlg {
namespace {

DWORD lastError = 0;

// Writes the confirmed path and its parts into the caller's structure; false (with the error
// set) when a buffer is too small.
bool Fill(OPENFILENAME* ofn, const DialogRun& run) {
  const std::string& path = run.chosen;
  if (path.size() + 1 > ofn->nMaxFile || path.size() > 0xFFFF) {
    lastError = FNERR_BUFFERTOOSMALL;
    if (ofn->nMaxFile > 0) ofn->lpstrFile[0] = '\0';
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  size_t nameStart = path.find_last_of(PATH_SEPARATOR);
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::string name = path.substr(nameStart);
  size_t dot = name.find_last_of('.');
  ofn->nFileOffset = WORD(nameStart);
  if (dot == std::string::npos)
    ofn->nFileExtension = WORD(path.size());
  else if (dot + 1 == name.size())
    ofn->nFileExtension = 0;
  else
    ofn->nFileExtension = WORD(nameStart + dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    size_t n = std::min(name.size(), size_t(ofn->nMaxFileTitle - 1));
    std::memcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  ofn->nFilterIndex = run.filters.empty() ? 0 : DWORD(run.filterIndex + 1);
  // OFN_EXTENSIONDIFFERENT tells a caller with a default extension that another one was typed.
  ofn->Flags &= ~DWORD(OFN_EXTENSIONDIFFERENT);
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt &&
      strcasecmp(path.c_str() + ofn->nFileExtension, ofn->lpstrDefExt) != 0)
    ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  if (!(ofn->Flags & OFN_HIDEREADONLY)) {
    if (run.readOnly)
      ofn->Flags |= OFN_READONLY;
    else
      ofn->Flags &= ~DWORD(OFN_READONLY);
  }
  return true;
}

BOOL Run(OPENFILENAME* ofn, bool save) {
  lastError = 0;
  if (ofn == nullptr ||
      (ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400 && ofn->lStructSize != sizeof(*ofn))) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  RegisterComdlgResources();
  std::string original = CurrentDirectory();

  DialogRun run;
  run.ofn = ofn;
  run.save = save;
  run.title = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
  INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_FILE_DIALOG), ofn->hwndOwner,
                                  FileDialogProc, reinterpret_cast<LPARAM>(&run));
  BOOL chosen = FALSE;
  if (result == -1) {
    lastError = CDERR_DIALOGFAILURE;
  } else if (result == IDOK && !run.chosen.empty()) {
    chosen = Fill(ofn, run) ? TRUE : FALSE;
  }
  // The process stays in the directory of the confirmed file unless the caller keeps its own.
  if (chosen && !(ofn->Flags & OFN_NOCHANGEDIR))
    SetCurrentDirectory(ParentOf(run.chosen).c_str());
  else
    SetCurrentDirectory(original.c_str());
  return chosen;
}

}  // namespace
}  // namespace taviro::comdlg

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
  return taviro::comdlg::Run(ofn, false);
}
BOOL GetSaveFileName(LPOPENFILENAME ofn) {
  return taviro::comdlg::Run(ofn, true);
}
DWORD CommDlgExtendedError(void) {
  return taviro::comdlg::lastError;
}

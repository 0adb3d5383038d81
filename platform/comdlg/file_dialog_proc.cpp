// The procedure of the file dialog: the file and folder lists, the file types, walking through
// folders and confirming a typed or picked name under the OFN_ rules.
#include "platform/comdlg/file_dialog_ids.h"
#include "platform/path_separator.h"
#include "platform/comdlg/file_dialog_internal.h"

#include <cstring>

namespace taviro::comdlg {
namespace {

// Lets the user browse folders and settle on one path, which is left in the caller's DialogRun.
// WM_INITDIALOG stores the pointer to it and Initialise fills the controls; from then on
// run.directory and run.pattern decide what Refresh lists, so a change to either is followed by a
// Refresh. OK and a double-clicked file both end in Confirm, which walks into a folder, applies a
// pattern, stays open after a refusal, or sets run.chosen and closes with IDOK.
DialogRun* RunOf(HWND dialog) {
  return reinterpret_cast<DialogRun*>(GetWindowLongPtr(dialog, DWLP_USER));
}

std::string ItemText(HWND dialog, int id, int index) {
  LRESULT length = SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, index, 0);
  // LB_ERR is negative, so an index outside the list gives an empty string.
  if (length < 0) return std::string();
  // The extra byte takes the NUL that LB_GETTEXT writes; the resize below drops it again.
  std::string text(size_t(length) + 1, '\0');
  SendDlgItemMessage(dialog, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return text;
}

std::string FieldText(HWND dialog) {
  // Holds at most 1023 characters of the field; anything longer is cut.
  char buffer[1024];
  GetDlgItemText(dialog, IDC_FD_NAME, buffer, sizeof(buffer));
  std::string text = buffer;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

void SetField(HWND dialog, const std::string& text) {
  SetDlgItemText(dialog, IDC_FD_NAME, text.c_str());
  // Selects the whole text, so the next key typed replaces it.
  SendDlgItemMessage(dialog, IDC_FD_NAME, EM_SETSEL, 0, -1);
}

// The folder shown above the folder list, cut at the front when it is long.
std::string ShownPath(const std::string& path) {
  const size_t kMost = 26;
  if (path.size() <= kMost) return path;
  // A path of 40 characters becomes "..." and its last 23, which makes 26 again.
  return "..." + path.substr(path.size() - (kMost - 3));
}

void Refresh(HWND dialog, DialogRun& run) {
  SetDlgItemText(dialog, IDC_FD_PATH, ShownPath(run.directory).c_str());
  SendDlgItemMessage(dialog, IDC_FD_FILES, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dialog, IDC_FD_FOLDERS, LB_RESETCONTENT, 0, 0);
  std::string search =
      run.directory == PATH_SEPARATOR_STRING ? "/*" : run.directory + PATH_SEPARATOR_STRING "*";
  WIN32_FIND_DATA found;
  HANDLE handle = FindFirstFile(search.c_str(), &found);
  // A folder that cannot be listed leaves both lists empty under the new path.
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (name == ".") continue;
    if (directory) {
      // ".." is offered everywhere but at the root. Other folders are dropped only when hidden;
      // the pattern applies to files alone.
      if (name == ".." ? run.directory != PATH_SEPARATOR_STRING
                       : !(found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
        SendDlgItemMessage(dialog, IDC_FD_FOLDERS, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(name.c_str()));
    } else if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) &&
               MatchesPatterns(run.pattern, name)) {
      SendDlgItemMessage(dialog, IDC_FD_FILES, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(name.c_str()));
    }
  } while (FindNextFile(handle, &found));
  FindClose(handle);
}

void Walk(HWND dialog, DialogRun& run, const std::string& target) {
  // On failure the folder, the lists and the typed text all stay as they were.
  if (!IsDirectory(target)) {
    MessageBeep(0);
    return;
  }
  run.directory = target;
  Refresh(dialog, run);
  // Puts the pattern back in the field, so a name typed for the former folder is not carried over.
  SetField(dialog, run.pattern);
}

void Tell(HWND dialog, const DialogRun& run, const std::string& text) {
  MessageBox(dialog, text.c_str(), run.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The order of the tests decides what a text means: first a folder, then a pattern, and only then
// a file name. Each refusal returns without EndDialog and leaves the field as typed, so the user
// can correct it.
void Confirm(HWND dialog, DialogRun& run) {
  const DWORD flags = run.ofn->Flags;
  std::string text = FieldText(dialog);
  if (text.empty()) return;
  // In "/docs/a" the text "../b.txt" becomes "/docs/b.txt".
  std::string full = ResolvePath(run.directory, text);
  if (IsDirectory(full)) {  // a folder typed into the name field: walk into it
    Walk(dialog, run, full);
    return;
  }
  std::string parent = ParentOf(full), name = NameOf(full);
  bool validate = !(flags & OFN_NOVALIDATE);
  // Under OFN_NOVALIDATE a name with wildcards is no filter; it passes through as the chosen path.
  if (HasWildcards(name) && validate) {  // a pattern: filter the list with it
    if (!IsDirectory(parent)) {
      Tell(dialog, run, text + "\nThe folder does not exist.\nCheck the path and try again.");
      return;
    }
    run.directory = parent;
    run.pattern = name;
    Refresh(dialog, run);
    SetField(dialog, name);
    return;
  }
  if (validate) {
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(parent)) {
      Tell(dialog, run, text + "\nThe folder does not exist.\nCheck the path and try again.");
      return;
    }
    // With the default extension "txt", "notes" becomes "notes.txt", while "notes.md" and "notes."
    // stay as they are. This has to precede the existence test, so that the questions below
    // concern the path that is returned.
    if (run.ofn->lpstrDefExt && *run.ofn->lpstrDefExt && name.find('.') == std::string::npos) {
      full += std::string(".") + run.ofn->lpstrDefExt;
      name = NameOf(full);
    }
    bool exists = IsFile(full);
    if (!exists && (flags & OFN_FILEMUSTEXIST)) {
      Tell(dialog, run, name + "\nThe file does not exist.\nCheck the file name and try again.");
      return;
    }
    // Reached for a missing file only without OFN_FILEMUSTEXIST, which has returned above. This
    // question is asked when opening and saving alike, the one about replacing only when saving.
    if (!exists && (flags & OFN_CREATEPROMPT)) {
      std::string question = name + " does not exist.\nCreate the file?";
      if (MessageBox(dialog, question.c_str(), run.title.c_str(), MB_YESNO | MB_ICONQUESTION) !=
          IDYES)
        return;
    }
    if (exists && run.save && (flags & OFN_OVERWRITEPROMPT)) {
      std::string question = name + " already exists.\nReplace existing file?";
      if (MessageBox(dialog, question.c_str(), run.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) !=
          IDYES)
        return;
    }
  }
  run.chosen = full;
  run.readOnly = IsDlgButtonChecked(dialog, IDC_FD_READONLY) == BST_CHECKED;
  int type = int(SendDlgItemMessage(dialog, IDC_FD_TYPES, CB_GETCURSEL, 0, 0));
  // The combo box reports a negative index when nothing is selected, as with no filters;
  // filterIndex then keeps its value.
  if (type >= 0) run.filterIndex = type;
  EndDialog(dialog, IDOK);
}

void Initialise(HWND dialog, DialogRun& run) {
  OPENFILENAME* ofn = run.ofn;
  SetWindowText(dialog, run.title.c_str());
  run.filters = ParseFilter(ofn->lpstrFilter);
  for (const auto& filter : run.filters)
    SendDlgItemMessage(dialog, IDC_FD_TYPES, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(filter.first.c_str()));
  run.filterIndex = 0;
  // The caller counts from 1: with three filters, 2 selects index 1, while 0 or 4 leaves the first
  // one selected.
  if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= run.filters.size())
    run.filterIndex = int(ofn->nFilterIndex - 1);
  if (!run.filters.empty())
    SendDlgItemMessage(dialog, IDC_FD_TYPES, CB_SETCURSEL, run.filterIndex, 0);
  run.pattern = run.filters.empty() ? "*.*" : run.filters[run.filterIndex].second;

  std::string current = CurrentDirectory();
  run.directory = current;
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) {
    std::string initial = ResolvePath(current, ofn->lpstrInitialDir);
    // An initial folder that does not exist is passed over silently and the current directory
    // stays.
    if (IsDirectory(initial)) run.directory = initial;
  }
  // A name already in the buffer: its folder opens, its name (or pattern) fills the field.
  std::string start(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  std::string field = run.pattern;
  if (!start.empty()) {
    std::string resolved = ResolvePath(run.directory, start);
    // "/docs/a.txt" opens "/docs" and puts "a.txt" in the field. If "/docs" is no folder, the
    // directory stays but the field still gets "a.txt".
    if (start.find(PATH_SEPARATOR) != std::string::npos && IsDirectory(ParentOf(resolved)))
      run.directory = ParentOf(resolved);
    field = start.find(PATH_SEPARATOR) != std::string::npos ? NameOf(resolved) : start;
    // A pattern in the caller's buffer replaces the one from the selected filter.
    if (HasWildcards(field)) run.pattern = field;
  }
  if (ofn->Flags & OFN_HIDEREADONLY)
    ShowWindow(GetDlgItem(dialog, IDC_FD_READONLY), SW_HIDE);
  else
    CheckDlgButton(dialog, IDC_FD_READONLY, (ofn->Flags & OFN_READONLY) ? BST_CHECKED : 0);
  // Must come after the directory and the pattern are final, since the lists are built from both.
  Refresh(dialog, run);
  SetField(dialog, field);
  SetFocus(GetDlgItem(dialog, IDC_FD_NAME));
}

}  // namespace

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    Initialise(dialog, *reinterpret_cast<DialogRun*>(lParam));
    return FALSE;  // the focus is set
  }
  DialogRun* run = RunOf(dialog);
  // Messages such as WM_SETFONT can arrive before WM_INITDIALOG, while the stored pointer is still
  // null.
  if (run == nullptr || message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDOK: {
      // Enter arrives as IDOK whichever list has the focus, so the focus tells walking from
      // confirming.
      HWND folders = GetDlgItem(dialog, IDC_FD_FOLDERS);
      int index = int(SendMessage(folders, LB_GETCURSEL, 0, 0));
      if (GetFocus() == folders && index >= 0) {  // Enter in the folder list walks
        Walk(dialog, *run, ResolvePath(run->directory, ItemText(dialog, IDC_FD_FOLDERS, index)));
        return TRUE;
      }
      Confirm(dialog, *run);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case IDC_FD_FILES:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        int index = int(SendDlgItemMessage(dialog, IDC_FD_FILES, LB_GETCURSEL, 0, 0));
        // The name goes into the field first because Confirm reads its text from there, not from
        // the list.
        if (index >= 0) SetField(dialog, ItemText(dialog, IDC_FD_FILES, index));
        if (code == LBN_DBLCLK && index >= 0) Confirm(dialog, *run);
      }
      return TRUE;
    case IDC_FD_FOLDERS:
      if (code == LBN_DBLCLK) {
        int index = int(SendDlgItemMessage(dialog, IDC_FD_FOLDERS, LB_GETCURSEL, 0, 0));
        if (index >= 0)
          Walk(dialog, *run, ResolvePath(run->directory, ItemText(dialog, IDC_FD_FOLDERS, index)));
      }
      return TRUE;
    case IDC_FD_TYPES:
      if (code == CBN_SELCHANGE) {
        int index = int(SendDlgItemMessage(dialog, IDC_FD_TYPES, CB_GETCURSEL, 0, 0));
        // Without filters or a selection there is no pattern to take, and the lists stay as they
        // are.
        if (index >= 0 && size_t(index) < run->filters.size()) {
          run->filterIndex = index;
          run->pattern = run->filters[index].second;
          Refresh(dialog, *run);
          // This also overwrites a name the user had already typed.
          SetField(dialog, run->pattern);
        }
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace taviro::comdlg

// The export dialog (700): gathers the export options and the output file, then exports.
#include "shell/commands/export_dialog.h"

#include "dialogs/choosers.h"
#include "dialogs/help.h"
#include "dialogs/messagebox.h"
#include "list/export.h"
#include "list/picture_list.h"
#include "list/save_failure.h"
#include "resources/resource.h"
#include "shell/shell.h"

namespace {

constexpr int kAffixMax = 39;  // characters of the prefix and of the suffix

// Converted in place by the chooser on first use; later runs pass the converted text.
char exportFilter[] = "TAVIRO LIST (*.TXT)|*.TXT|BATCH FILE (*.BAT)|*.BAT|ALL FILES (*.*)|*.*|";

void Export(HWND dialog) {
  char prefix[kAffixMax + 1];
  char suffix[kAffixMax + 1];
  GetDlgItemText(dialog, IDC_EXP_PREFIX, prefix, sizeof prefix);
  GetDlgItemText(dialog, IDC_EXP_SUFFIX, suffix, sizeof suffix);
  int header = IsDlgButtonChecked(dialog, IDC_EXP_HEADER) ? 1 : 0;
  int filterMode = 0;
  if (IsDlgButtonChecked(dialog, IDC_EXP_USEFILTER)) {
    filterMode = IsDlgButtonChecked(dialog, IDC_EXP_NEGATED) ? 2 : 1;
  }
  char path[MAX_PATH];
  if (!ChooseSaveFile(dialog, lastDirectory, exportFilter, path,
                      OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR)) {
    return;  // the dialog stays open with its settings
  }
  if (!pictureList.entries) return;
  int written;
  {
    BusyCursor busy;
    written = ExportList(path, pictureList.entries, header, filterMode, prefix, suffix);
  }
  if (!written) {
    // Keep the dialog and its settings, so that another file can be chosen.
    char failure[MAX_PATH + 128];
    DescribeSaveFailure("Export", path, failure, sizeof failure);
    ShowError(failure);
    return;
  }
  EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, IDC_EXP_NORMAL, IDC_EXP_NEGATED, IDC_EXP_NORMAL);
      SetFocus(GetDlgItem(dialog, IDC_EXP_HEADER));
      // Windows selects a field's text only when the dialog manager gives it the focus.
      SendDlgItemMessage(dialog, IDC_EXP_HEADER, EM_SETSEL, 0, -1);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Export(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IDC_HELPBUTTON:
          ShowHelpContext(dialog, HELPCTX_EXPORT);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

int ExportDialog(HINSTANCE instance, HWND owner) {
  DialogBox(instance, MAKEINTRESOURCE(IDD_EXPORT), owner, ExportDlgProc);
  return 0;
}

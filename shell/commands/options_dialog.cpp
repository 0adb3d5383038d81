// The Options dialog (300): edits listOptions, the picture options of viewOptions,
// startOptions and slideShowOptions, which the settings file keeps at close.
#include "shell/commands/options_dialog.h"

#include "dialogs/help.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "resources/resource.h"

// The option globals fill the controls at WM_INITDIALOG and are written back by IDOK alone, so
// Cancel, the close box and a refused delay leave them as they were. EndDialog's second argument
// is what OptionsDialog receives: 1 for OK, 0 for the other ways out.
INT_PTR CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      for (int t = 0; t < kTagCount; ++t) {
        // Tag t has the check box IDC_OPT_FILTER0 + t, so these ids must stay consecutive; IDOK
        // reads them back the same way.
        CheckDlgButton(dialog, IDC_OPT_FILTER0 + t,
                       listOptions.filterTags[t] ? BST_CHECKED : BST_UNCHECKED);
      }
      CheckDlgButton(dialog, IDC_OPT_RECURSE,
                     listOptions.recurseSubdirs ? BST_CHECKED : BST_UNCHECKED);
      CheckRadioButton(dialog, IDC_OPT_ANDTAGS, IDC_OPT_ORTAGS,
                       listOptions.orTags ? IDC_OPT_ORTAGS : IDC_OPT_ANDTAGS);
      CheckDlgButton(dialog, IDC_OPT_UPRIGHT, viewOptions.upright ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_OPT_CHECKERBOARD,
                     viewOptions.checkerboard ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_OPT_OPENLAST,
                     startOptions.openLastList ? BST_CHECKED : BST_UNCHECKED);
      // A stored value above 2 falls back to the first button: 2 checks IDC_OPT_ZOOMFIT + 2, but 7
      // checks IDC_OPT_ZOOMFIT.
      CheckRadioButton(
          dialog, IDC_OPT_ZOOMFIT, IDC_OPT_ZOOMKEEP,
          IDC_OPT_ZOOMFIT + (viewOptions.zoomOnStep <= 2 ? viewOptions.zoomOnStep : 0));
      // Four characters hold the largest delay, 3600, but still let 0 or 9999 through, so IDOK
      // checks the range itself.
      SendDlgItemMessage(dialog, IDC_OPT_SLIDEDELAY, EM_LIMITTEXT, 4, 0);
      SetDlgItemInt(dialog, IDC_OPT_SLIDEDELAY, static_cast<UINT>(slideShowOptions.delaySeconds),
                    FALSE);
      CheckDlgButton(dialog, IDC_OPT_SLIDEREPEAT,
                     slideShowOptions.repeat ? BST_CHECKED : BST_UNCHECKED);
      ShowWindow(dialog, SW_SHOWNORMAL);  // the template is hidden
      SetFocus(GetDlgItem(dialog, IDOK));
      // FALSE because the focus has been set here; after TRUE the dialog manager would move it to
      // the control it picked.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // A delay out of range keeps the dialog open on the field: nothing is taken.
          BOOL number = FALSE;
          // An empty field, or one that is no unsigned number, sets number to FALSE; the 0
          // returned with it would look like a typed 0.
          UINT delay = GetDlgItemInt(dialog, IDC_OPT_SLIDEDELAY, &number, FALSE);
          if (!number || delay < static_cast<UINT>(kSlideDelayMin) ||
              delay > static_cast<UINT>(kSlideDelayMax)) {
            // As the jump box says it; the numbers are the ones of kSlideDelayMin and Max.
            MessageBox(dialog, "Please enter numbers between 1 and 3600!", "TAVIRO",
                       MB_OK | MB_TASKMODAL);
            HWND field = GetDlgItem(dialog, IDC_OPT_SLIDEDELAY);
            SetFocus(field);
            SendMessage(field, EM_SETSEL, 0, -1);
            return FALSE;
          }
          // Nothing below can refuse the input, so the options are taken together or not at all.
          slideShowOptions.delaySeconds = static_cast<int32_t>(delay);
          slideShowOptions.repeat = IsDlgButtonChecked(dialog, IDC_OPT_SLIDEREPEAT) ? 1 : 0;
          for (int t = 0; t < kTagCount; ++t) {
            listOptions.filterTags[t] = IsDlgButtonChecked(dialog, IDC_OPT_FILTER0 + t) ? 1 : 0;
          }
          listOptions.recurseSubdirs = IsDlgButtonChecked(dialog, IDC_OPT_RECURSE) ? 1 : 0;
          listOptions.orTags = IsDlgButtonChecked(dialog, IDC_OPT_ORTAGS) ? 1 : 0;
          viewOptions.upright = IsDlgButtonChecked(dialog, IDC_OPT_UPRIGHT) ? 1 : 0;
          viewOptions.checkerboard = IsDlgButtonChecked(dialog, IDC_OPT_CHECKERBOARD) ? 1 : 0;
          startOptions.openLastList = IsDlgButtonChecked(dialog, IDC_OPT_OPENLAST) ? 1 : 0;
          // 0 is what remains when neither button 1 nor button 2 is checked.
          viewOptions.zoomOnStep = 0;
          for (int choice = 1; choice <= 2; ++choice)
            if (IsDlgButtonChecked(dialog, IDC_OPT_ZOOMFIT + choice))
              viewOptions.zoomOnStep = static_cast<uint8_t>(choice);
          EndDialog(dialog, 1);
          return FALSE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return FALSE;
        case IDC_HELPBUTTON:
          ShowHelpContext(dialog, HELPCTX_OPTIONS);
          return FALSE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

// DialogBox gives -1 when the dialog cannot be created; comparing with 1 makes that count as a
// cancel.
int OptionsDialog(HINSTANCE instance, HWND owner) {
  return DialogBox(instance, MAKEINTRESOURCE(IDD_OPTIONS), owner, OptionsDlgProc) == 1 ? 1 : 0;
}

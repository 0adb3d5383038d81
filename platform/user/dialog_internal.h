// The dialog manager's record of a dialog window and the operations that its sources, the
// message boxes and the controls share.
#pragma once

#include "platform/controls/controls.h"
#include "platform/user/user.h"

#include <vector>

namespace taviro::dlg {

struct Dialog {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  bool ownsFont = false;
  int baseX = 6;              // average character width of the dialog font
  int baseY = 13;             // its height
  WORD defId = 0;             // the default push button's id, 0 for none
  HWND savedFocus = nullptr;  // the control to give the focus back to on activation
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  std::vector<HWND> disabled;    // modal: the windows turned off while it runs
  bool* doneFlag = nullptr;      // modal: the running loop's end flag
  INT_PTR* resultOut = nullptr;  // modal: where the loop takes the result from
};

Dialog* FindDialog(HWND window);

// A control of a dialog received the focus: the default push button frame follows it.
void NoteControlFocus(HWND control);

// The dialog font: face at points (at 96 dots per inch); none gives the system font.
HFONT CreateDialogFont(const char* face, int points, bool* owned);
// Base units of a font: the average width of "A".."Z", "a".."z" and the character height.
void FontBaseUnits(HFONT font, int* baseX, int* baseY);

// Makes an empty, hidden dialog window with its record; proc may be none.
struct DialogSetup {
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT windowRect = {};  // screen coordinates
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  const char* caption = "";
  HFONT font = nullptr;
  bool ownsFont = false;
  DLGPROC proc = nullptr;
};
HWND CreateDialogWindow(const DialogSetup& setup);

// Gives control the focus; from the keyboard, an edit field's text is selected as well.
void SetDialogFocus(HWND dialog, HWND control, bool keyboard);

// The first control that takes the focus by Tab (visible, enabled, WS_TABSTOP), or none.
HWND FirstTabStop(HWND dialog);

// Runs the modal loop of a dialog until EndDialog or its destruction, with the windows in
// disabled turned off meanwhile; then activates activateAfter (when it is still there),
// destroys the dialog and returns the EndDialog value.
INT_PTR RunModalDialog(HWND dialog, const std::vector<HWND>& disabled, HWND activateAfter);

// The top-level windows to disable while a modal box owned by owner is up: the owner's
// top-level window, or every enabled top-level window of the program (taskModal).
std::vector<HWND> WindowsToDisable(HWND owner, bool taskModal, HWND except);

// The window procedure of the dialog class (WC_DIALOG), registered with the predefined classes.
LRESULT CALLBACK DialogWndProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace taviro::dlg

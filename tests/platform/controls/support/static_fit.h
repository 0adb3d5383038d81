// Whether every static text of a dialog fits its rectangle in the dialog's font, measured with
// the font's real metrics. Plain Win32, so that the Windows build runs the same check on the
// system's own dialog manager and fonts (tests/win32/static_fit_main.cpp).
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// One text that does not fit: the dialog, the control and what it needs against what it has.
struct StaticMisfit {
  int dialogId;
  int controlId;
  std::string text;
  int neededWidth, neededHeight;
  int width, height;
};

// Creates the dialog template id of instance under owner, measures each static text's
// child as the static control lays it out (DrawText with DT_WORDBREAK unless the control does
// not wrap), adds each that needs more room than its client rectangle to misfits and destroys
// the dialog again. False when the dialog cannot be created.
bool MeasureStaticTexts(HINSTANCE instance, int id, HWND owner, std::vector<StaticMisfit>* misfits,
                        int* measured);

// The dialogs of the program's resources.
extern const int kProgramDialogs[];
extern const int kProgramDialogCount;

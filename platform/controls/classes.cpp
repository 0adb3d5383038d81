// The predefined classes: one table, registered by name on first use. The window core asks for a
// class name it does not know (FindClass), as a program that never makes a list box never
// registers one.
#include "platform/controls/controls_internal.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <strings.h>

namespace taviro::user {

namespace {

struct BuiltinClass {
  const char* name;
  WNDPROC procedure;
  UINT style;
  int windowExtra;
  LPCSTR cursor;
};

const BuiltinClass kBuiltinClasses[] = {
    {"BUTTON", ctl::ButtonWndProc, CS_DBLCLKS, 0, IDC_ARROW},
    {"EDIT", ctl::EditWndProc, CS_DBLCLKS, 0, IDC_IBEAM},
    {"STATIC", ctl::StaticWndProc, 0, 0, IDC_ARROW},
    {"LISTBOX", ctl::ListBoxWndProc, CS_DBLCLKS, 0, IDC_ARROW},
    {"COMBOBOX", ctl::ComboWndProc, CS_DBLCLKS, 0, IDC_ARROW},
    {WC_DIALOG, dlg::DialogWndProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
};

}  // namespace

void RegisterBuiltinClass(const char* name) {
  for (const BuiltinClass& builtin : kBuiltinClasses) {
    if (strcasecmp(name, builtin.name) != 0) continue;
    WNDCLASS wc = {};
    wc.style = builtin.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = builtin.procedure;
    wc.cbWndExtra = builtin.windowExtra;
    wc.hCursor = LoadCursor(nullptr, builtin.cursor);
    wc.lpszClassName = builtin.name;
    RegisterClass(&wc);
    return;
  }
}

}  // namespace taviro::user

// Registration of the predefined classes on first use: the window core asks its class provider
// for a name it does not know, and this file answers for "BUTTON", "EDIT", "STATIC", "LISTBOX",
// "COMBOBOX" and the dialog class.
#include "platform/controls/controls_internal.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <strings.h>

namespace taviro::ctl {

namespace {

void Register(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
  WNDCLASS wc = {};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

// Another module may have installed a provider of its own: it keeps being asked for the names
// that are not ours.
void (*previousProvider)(const char* name) = nullptr;

void ProvideClass(const char* name) {
  if (strcasecmp(name, "BUTTON") == 0 || strcasecmp(name, "EDIT") == 0 ||
      strcasecmp(name, "STATIC") == 0) {
    RegisterControlClasses();
  } else if (strcasecmp(name, "LISTBOX") == 0 || strcasecmp(name, "COMBOBOX") == 0) {
    RegisterListControls();
  } else if (strcasecmp(name, WC_DIALOG) == 0) {
    taviro::dlg::RegisterDialogClass();
  } else if (previousProvider) {
    previousProvider(name);
  }
}

struct InstallProvider {
  InstallProvider() {
    previousProvider = taviro::user::classProvider;
    taviro::user::classProvider = ProvideClass;
  }
} installProvider;

}  // namespace

void RegisterControlClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  Register("BUTTON", ButtonWndProc, CS_DBLCLKS, IDC_ARROW);
  Register("EDIT", EditWndProc, CS_DBLCLKS, IDC_IBEAM);
  Register("STATIC", StaticWndProc, 0, IDC_ARROW);
}

}  // namespace taviro::ctl

// Named by the library's link options so that every program linking it keeps this file, and
// with it the provider above, even when it calls nothing of it directly.
extern "C" {
int taviro_controls_anchor = 1;
}

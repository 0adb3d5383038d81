// The program's three kinds of message box. Each is owned by the window it stops (the program's
// active window, else the main window), so that no click can put it behind that window, and is
// task-modal besides: the program's other top-level windows (the tool dialog) stop too.
#include "dialogs/messagebox.h"

#include "platform/win32.h"
#include "shell/shell.h"

namespace {
const char kCaption[] = "TAVIRO";
thread_local std::vector<std::string>* errorSink = nullptr;

// Windows disables only the owner of a task-modal box that has one; the program's other
// top-level windows are disabled here for as long as the box runs.
class ScopedDisabled {
 public:
  ScopedDisabled(HWND window, HWND owner) {
    if (window != nullptr && window != owner && IsWindowEnabled(window)) {
      window_ = window;
      EnableWindow(window_, FALSE);
    }
  }
  ~ScopedDisabled() {
    if (window_ != nullptr && IsWindow(window_)) EnableWindow(window_, TRUE);
  }
  ScopedDisabled(const ScopedDisabled&) = delete;
  ScopedDisabled& operator=(const ScopedDisabled&) = delete;

 private:
  HWND window_ = nullptr;
};

int Ask(const char* text, UINT type) {
  // The active window of this thread: the main window, the tool dialog or a modal dialog.
  HWND active = GetActiveWindow();
  HWND owner = active != nullptr ? active : mainWindow;
  ScopedDisabled main(mainWindow, owner);
  ScopedDisabled tools(toolDialogWindow, owner);
  return MessageBox(owner, text, kCaption, type | MB_TASKMODAL);
}

}  // namespace

void SetErrorSinkForThisThread(std::vector<std::string>* sink) {
  errorSink = sink;
}

void ShowError(const char* text) {
  if (errorSink != nullptr) {
    errorSink->push_back(text ? text : "");
    return;
  }
  Ask(text, MB_OK | MB_ICONHAND);
}

int AskYesNo(const char* text) {
  return Ask(text, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int AskYesNoCancel(const char* text) {
  switch (Ask(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return 1;
    case IDNO:
      return 0;
    default:  // Cancel, or the box closed without an answer
      return -1;
  }
}

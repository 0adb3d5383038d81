// The program's three kinds of message box. They have no owner window and are task-modal, so
// they stop every window of the program, whichever one is active.
#include "dialogs/messagebox.h"

#include "platform/win32.h"

namespace {
const char kCaption[] = "TAVIRO";
thread_local std::vector<std::string>* errorSink = nullptr;
}  // namespace

void SetErrorSinkForThisThread(std::vector<std::string>* sink) {
  errorSink = sink;
}

void ShowError(const char* text) {
  if (errorSink != nullptr) {
    errorSink->push_back(text ? text : "");
    return;
  }
  MessageBox(NULL, text, kCaption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
}

int AskYesNo(const char* text) {
  return MessageBox(NULL, text, kCaption, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES ? 1
                                                                                              : 0;
}

int AskYesNoCancel(const char* text) {
  switch (MessageBox(NULL, text, kCaption, MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL)) {
    case IDYES:
      return 1;
    case IDNO:
      return 0;
    default:  // Cancel, or the box closed without an answer
      return -1;
  }
}

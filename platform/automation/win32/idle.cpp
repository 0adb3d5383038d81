// The idle rule: the program has taken all its input (WaitForInputIdle, and none is left in the
// input queue the runner shares with it), answers a message sent to each of its windows (a round
// trip through its loop, modal loops included), and no window of it has anything left to paint;
// twice in a row, since a message handled may post another.
#include "platform/automation/win32/runner.h"

namespace taviro::automation::win32 {

namespace {

BOOL CALLBACK NoteChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

bool Ended(const Subject& subject) {
  return WaitForSingleObject(subject.process, 0) == WAIT_OBJECT_0;
}

// The runner shares the subject's input queue, so that the input still waiting for it can be
// seen: a round trip alone passes before it, since sent messages come first.
void ShareInput(const std::vector<HWND>& windows) {
  static DWORD attached = 0;
  if (windows.empty()) return;
  DWORD thread = GetWindowThreadProcessId(windows.front(), nullptr);
  if (thread == 0 || thread == attached) return;
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives this thread its queue
  if (AttachThreadInput(GetCurrentThreadId(), thread, TRUE)) attached = thread;
}

// One look: false while input, sent messages or painting are pending.
bool LooksIdle(const Subject& subject) {
  DWORD input = WaitForInputIdle(subject.process, 2000);
  if (input == WAIT_TIMEOUT) return false;
  std::vector<HWND> windows = TopLevelWindows(subject);
  ShareInput(windows);
  if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return false;
  for (HWND top : std::vector<HWND>(windows))
    EnumChildWindows(top, NoteChild, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeout(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result)) {
      if (IsWindow(window)) return false;
    }
  }
  for (HWND window : windows)
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) return false;
  return true;
}

}  // namespace

bool WaitInputTaken(const Subject& subject) {
  for (int waited = 0; waited < 2000; waited += 5) {
    if (Ended(subject)) return false;
    ShareInput(TopLevelWindows(subject));
    if (HIWORD(GetQueueStatus(QS_INPUT)) == 0) return true;
    Sleep(5);
  }
  return !Ended(subject);
}

bool WaitIdle(const Subject& subject) {
  int calm = 0;
  while (calm < 2) {
    if (Ended(subject)) return false;
    calm = LooksIdle(subject) ? calm + 1 : 0;
    Sleep(calm > 0 ? 20 : 5);
  }
  return !Ended(subject);
}

}  // namespace taviro::automation::win32

// The idle rule: the program has taken all its input (WaitForInputIdle, and none is left in the
// input queue the runner shares with it), answers a message sent to each of its windows (a round
// trip through its loop, modal loops included), no window of it has anything left to paint, and
// its GUI thread finds its own queue empty when asked from inside; twice in a row with a short
// gap and the same windows both times, since a message handled may post another, and a system
// may read its window events (Wine: the X server's) only when the thread asks for messages.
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

// What a user sees of the program's windows: which there are, where, whether shown and enabled,
// and where the activation and the focus lie.
struct Scene {
  struct Top {
    HWND window;
    bool visible;
    bool enabled;
    RECT rect;
  };
  std::vector<Top> tops;
  HWND foreground = nullptr;
  GUITHREADINFO thread = {};

  bool operator==(const Scene& other) const {
    if (tops.size() != other.tops.size() || foreground != other.foreground) return false;
    for (size_t i = 0; i < tops.size(); ++i) {
      const Top &a = tops[i], &b = other.tops[i];
      if (a.window != b.window || a.visible != b.visible || a.enabled != b.enabled ||
          !EqualRect(&a.rect, &b.rect))
        return false;
    }
    return thread.hwndActive == other.thread.hwndActive &&
           thread.hwndFocus == other.thread.hwndFocus &&
           thread.hwndCapture == other.thread.hwndCapture &&
           thread.hwndMenuOwner == other.thread.hwndMenuOwner && thread.flags == other.thread.flags;
  }
};

Scene SceneOf(const std::vector<HWND>& windows) {
  Scene scene;
  for (HWND top : windows) {
    Scene::Top t{top, IsWindowVisible(top) != FALSE, IsWindowEnabled(top) != FALSE, {}};
    GetWindowRect(top, &t.rect);
    scene.tops.push_back(t);
  }
  scene.foreground = GetForegroundWindow();
  scene.thread = ThreadState(windows.empty() ? nullptr : windows.front());
  return scene;
}

// One look: false while input, sent messages or painting are pending; the scene as it was.
bool LooksIdle(const Subject& subject, Scene* scene) {
  DWORD input = WaitForInputIdle(subject.process, 2000);
  if (input == WAIT_TIMEOUT) return false;
  std::vector<HWND> windows = TopLevelWindows(subject);
  *scene = SceneOf(windows);
  ShareInput(windows);
  if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return false;
  if (!QueueEmpty(subject)) return false;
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
  Scene last, now;
  while (calm < 2) {
    if (Ended(subject)) return false;
    bool idle = LooksIdle(subject, &now);
    calm = idle && (calm == 0 || now == last) ? calm + 1 : (idle ? 1 : 0);
    last = now;
    Sleep(calm > 0 ? 20 : 5);
  }
  return !Ended(subject);
}

}  // namespace taviro::automation::win32

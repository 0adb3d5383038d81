// The message queue and the loops: posting, sending, GetMessage, PeekMessage, translation,
// dispatch and the nested modal loop that dialogs and message boxes run.
#include "platform/user/window.h"

#include "platform/automation/automation.h"
#include "platform/drivers/driver.h"
#include "platform/kernel/kernel.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace taviro::user {

namespace {

// Holds the single message queue and the loops that drain it. GetMessage and PeekMessage both run
// NextMessage, which offers queued messages first, then a pending quit, then painting, then
// timers, and only then waits or gives up. DispatchMessage passes what was taken to the window
// through Send, while SendMessage goes there directly and never touches the queue. Removing a
// message from the queue also updates the key state and the time and position kept for later
// queries.
struct Queue {
  std::deque<MSG> messages;
  bool quitPending = false;
  int quitCode = 0;
  DWORD lastTime = 0;
  POINT lastPos{0, 0};
  int loopDepth = 0;
};

Queue& Q() {
  static Queue queue;
  return queue;
}

// A null window matches every message; otherwise the message must be for the window itself or one
// of its children. The bounds are inclusive, and 0, 0 means no filter.
bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
  if (window && msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

// Key state follows messages as they are removed, not as they arrive, so a handler sees the keys
// as they stood at its own message.
void NoteTaken(const MSG& msg) {
  Queue& q = Q();
  q.lastTime = msg.time;
  q.lastPos = msg.pt;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      SetKeyDown(static_cast<int>(msg.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetKeyDown(static_cast<int>(msg.wParam), false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      SetKeyDown(VK_LBUTTON, true);
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      SetKeyDown(VK_LBUTTON, false);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
      SetKeyDown(VK_RBUTTON, true);
      break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      SetKeyDown(VK_RBUTTON, false);
      break;
    default:
      break;
  }
}

[[noreturn]] void NothingCanArrive() {
  std::fprintf(stderr,
               "taviro: no display and no script: set DISPLAY (or WAYLAND_DISPLAY) to show the "
               "windows, or TAVIRO_SCRIPT to drive them headless\n");
  std::fflush(stderr);
  std::exit(3);
}

// One pass of GetMessage / PeekMessage. wait: block until a message comes.
bool NextMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove, bool wait) {
  Queue& q = Q();
  for (;;) {
    if (TakeMessage(msg, window, filterMin, filterMax, remove)) {
      // A rejected message has already left the queue, so the search simply starts again. A peek
      // that leaves the message in place skips this test.
      if (remove && DropsHostText(*msg)) continue;
      return true;
    }
    // Pump(0) polls without waiting. Fresh input must be looked at before quit, painting and
    // timers get their turn.
    if (drivers::CurrentDriver().Pump(0) && !QueueEmpty()) continue;
    // Quit ignores the window and the filter, and it stays pending when the caller only peeks.
    if (q.quitPending) {
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), CursorPos()};
      if (remove) q.quitPending = false;
      return true;
    }
    bool painted = false;
    // The search restarts after each frame, because the handler of WM_NCPAINT may have changed or
    // destroyed windows.
    while (Window* next = NextToPaint()) {
      if (next->needNcPaint) {
        PaintNonClient(next);
        painted = true;
        continue;
      }
      if (!window || next->handle == window || IsChild(window, next->handle)) {
        // WM_PAINT is made up here and never queued. It comes back on later passes until
        // BeginPaint or ValidateRect empties the invalid area.
        if ((filterMin == 0 && filterMax == 0) ||
            (WM_PAINT >= filterMin && WM_PAINT <= filterMax)) {
          *msg = MSG{next->handle, WM_PAINT, 0, 0, GetTickCount(), CursorPos()};
          return true;
        }
      }
      break;
    }
    // Frame handlers may have posted messages, and those go ahead of timers.
    if (painted && !QueueEmpty()) continue;
    if (TakeTimer(msg, window, filterMin, filterMax, remove)) return true;
    // Whatever was drawn so far must reach the screen before the loop waits or returns
    // empty-handed.
    PresentDirty();
    // A script's clock moves only while it sleeps (IdleStep): no real wait is due to a timer.
    DWORD scriptNow;
    int waitMs = automation::ScriptClock(&scriptNow)
                     ? -1
                     : MillisecondsToNextTimer(window, filterMin, filterMax);
    if (Idle()) {
      // A step of 0 means look again at once, and a positive step shortens the wait: with a timer
      // due in 50 ms and a step of 20, the wait is 20. A negative step leaves it alone.
      int step = automation::IdleStep();
      if (step == 0) continue;
      if (step > 0 && (waitMs < 0 || step < waitMs)) waitMs = step;
    }
    if (!wait) return false;
    // With no timer, no input source and no script, the wait could never end, so the process exits
    // with code 3 instead.
    if (waitMs < 0 && !drivers::CurrentDriver().HasInput() && !automation::ScriptActive())
      NothingCanArrive();
    WaitForInput(waitMs);
  }
}

}  // namespace

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  Q().messages.push_back(MSG{window, message, wParam, lParam, GetTickCount(), pt});
}

// Keeps the time and position already in the message, where Post stamps the current time.
void PostFront(const MSG& msg) {
  Q().messages.push_front(msg);
}

// Compares the exact handle, so messages for the window's children stay queued.
void RemoveMessagesFor(HWND window) {
  auto& messages = Q().messages;
  for (auto it = messages.begin(); it != messages.end();)
    it = it->hwnd == window ? messages.erase(it) : it + 1;
}

bool QueueEmpty() {
  return Q().messages.empty();
}

bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& messages = Q().messages;
  for (auto it = messages.begin(); it != messages.end(); ++it) {
    if (!Matches(*it, window, filterMin, filterMax)) continue;
    *msg = *it;
    if (remove) {
      messages.erase(it);
      // Only removal counts as taking; a peek changes neither the key state nor the last time and
      // position.
      NoteTaken(*msg);
    }
    return true;
  }
  return false;
}

// Removes the oldest message that the predicate accepts and leaves those before it in order.
bool TakeFirst(MSG* msg, bool (*accept)(const MSG&)) {
  auto& messages = Q().messages;
  for (auto it = messages.begin(); it != messages.end(); ++it) {
    if (!accept(*it)) continue;
    *msg = *it;
    messages.erase(it);
    NoteTaken(*msg);
    return true;
  }
  return false;
}

bool WaitForInput(int timeoutMs) {
  return drivers::CurrentDriver().Pump(timeoutMs);
}

// Timers are not considered: a loop with one running still counts as idle.
bool Idle() {
  return QueueEmpty() && !Q().quitPending && !AnythingToPaint();
}

int LoopDepth() {
  return Q().loopDepth;
}

// The flag is read only between messages, so whatever sets it takes effect once the current
// handler returns. A filter that returns true has consumed the message, which is then neither
// translated nor dispatched.
bool RunModalLoop(const bool* done, bool (*filter)(MSG*, void*), void* context) {
  Queue& q = Q();
  ++q.loopDepth;
  MSG msg;
  while (!*done) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      --q.loopDepth;
      // Taking WM_QUIT cleared the pending flag. Posting it again with the same code lets the
      // enclosing loop end too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (filter && filter(&msg, context)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  --q.loopDepth;
  return true;
}

}  // namespace taviro::user

using namespace taviro::user;

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(window, message, wParam, lParam);
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (handle == HWND_BROADCAST) {
    // Handlers may create or destroy windows, so the handles are copied first and each is looked
    // up again before its send.
    std::vector<HWND> windows;
    for (Window* top : TopLevelWindows()) windows.push_back(top->handle);
    for (HWND window : windows)
      if (Window* w = FromHandle(window)) Send(w, message, wParam, lParam);
    return 0;
  }
  Window* window = FromHandle(handle);
  if (!window) return 0;
  return Send(window, message, wParam, lParam);
}

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (handle == HWND_BROADCAST) {
    for (Window* top : TopLevelWindows()) Post(top->handle, message, wParam, lParam, CursorPos());
    return TRUE;
  }
  // A null handle is accepted and queues a message that belongs to no window.
  if (handle && !FromHandle(handle)) return FALSE;
  Post(handle, message, wParam, lParam, CursorPos());
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Q().quitPending = true;
  Q().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return FALSE;
  NextMessage(msg, window, filterMin, filterMax, true, true);
  return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  return NextMessage(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, false);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer message with a nonzero lParam carries a callback, which runs in place of the window
  // procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    typedef void(CALLBACK * TimerProc)(HWND, UINT, UINT_PTR, DWORD);
    reinterpret_cast<TimerProc>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  Window* window = FromHandle(msg->hwnd);
  if (!window) return 0;
  return Send(window, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos(void) {
  // Each coordinate is cut to 16 bits, x in the low word: an x of -1 becomes 0xFFFF, so callers
  // must sign-extend it.
  return static_cast<DWORD>(MAKELONG(Q().lastPos.x, Q().lastPos.y));
}

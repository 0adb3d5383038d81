// Timers: SetTimer, KillTimer and the WM_TIMER messages the loops make of them. A timer is not
// a queued message: when the queue is empty and nothing wants painting, the loop asks for the
// timer due first, so a timer never has more than one WM_TIMER waiting and a late program gets
// one message, not a burst.
#include "platform/user/window.h"

#include "platform/automation/automation.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <vector>

namespace taviro::user {

namespace {

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  DWORD interval = 0;
  DWORD due = 0;  // on the timers' clock
  TIMERPROC proc = nullptr;
};

struct Timers {
  std::vector<Timer> list;  // in the order they were set: the first of two due together wins
  UINT_PTR nextThreadId = 1;
  DWORD (*clock)() = nullptr;
};

Timers& T() {
  static Timers timers;
  return timers;
}

// Signed distance on the wrapping 32-bit clock.
int Until(DWORD due, DWORD now) {
  return static_cast<int>(due - now);
}

bool Accepts(const Timer& timer, HWND window, UINT filterMin, UINT filterMax) {
  if (window && timer.window != window && !IsChild(window, timer.window)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return WM_TIMER >= filterMin && WM_TIMER <= filterMax;
}

std::vector<Timer>::iterator FindTimer(HWND window, UINT_PTR id) {
  auto& list = T().list;
  return std::find_if(list.begin(), list.end(),
                      [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

DWORD TimerClock() {
  if (T().clock) return T().clock();
  DWORD now;
  if (automation::ScriptClock(&now)) return now;
  return GetTickCount();
}

void SetTimerClock(DWORD (*clock)()) {
  T().clock = clock;
}

bool TakeTimer(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& list = T().list;
  DWORD now = TimerClock();
  auto first = list.end();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (Until(it->due, now) > 0 || !Accepts(*it, window, filterMin, filterMax)) continue;
    if (first == list.end() || Until(it->due, first->due) < 0) first = it;
  }
  if (first == list.end()) return false;
  *msg = MSG{first->window, WM_TIMER,   first->id, reinterpret_cast<LPARAM>(first->proc),
             now,           CursorPos()};
  if (remove) {
    // The next turn keeps to the timer's own beat; a program that fell behind by more than a
    // turn starts a fresh one instead of catching up.
    first->due += first->interval;
    if (Until(first->due, now) <= 0) first->due = now + first->interval;
  }
  return true;
}

int MillisecondsToNextTimer(HWND window, UINT filterMin, UINT filterMax) {
  DWORD now = TimerClock();
  int soonest = -1;
  for (const Timer& t : T().list) {
    if (!Accepts(t, window, filterMin, filterMax)) continue;
    int left = std::max(0, Until(t.due, now));
    if (soonest < 0 || left < soonest) soonest = left;
  }
  return soonest;
}

void KillTimersOf(HWND window) {
  auto& list = T().list;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.window == window; }),
      list.end());
}

}  // namespace taviro::user

using namespace taviro::user;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !FromHandle(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  DWORD interval = std::clamp<DWORD>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Timers& timers = T();
  // Without a window the id is the system's to choose, unless it names a timer of ours already.
  if (!window && (id == 0 || FindTimer(nullptr, id) == timers.list.end())) {
    do {
      id = timers.nextThreadId++;
    } while (id == 0 || FindTimer(nullptr, id) != timers.list.end());
  }
  DWORD due = TimerClock() + interval;
  auto it = FindTimer(window, id);
  if (it != timers.list.end()) {
    // Setting it again starts its count afresh.
    it->interval = interval;
    it->due = due;
    it->proc = proc;
  } else {
    timers.list.push_back(Timer{window, id, interval, due, proc});
  }
  return window ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto it = FindTimer(window, id);
  if (it == T().list.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  T().list.erase(it);
  return TRUE;
}

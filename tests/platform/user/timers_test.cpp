// Timers on a clock the test moves: which WM_TIMER comes when, setting a timer again, killing
// it, and a window's timers going with the window.
#include "support/recorder.h"

#include "platform/user/window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Time moves only when a test adds to this, so every due time can be worked out from the start
// value of 1000.
DWORD clockNow = 1000;
DWORD FakeClock() {
  return clockNow;
}

std::vector<std::pair<HWND, UINT_PTR>> procCalls;
void CALLBACK RecordProc(HWND window, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) procCalls.emplace_back(window, id);
}

// The fake clock is in place before a test sets its first timer, and it is taken away only after
// the windows, and the timers that go with them, are gone.
class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterRecorder();
    test::DestroyAll();
    clockNow = 1000;
    procCalls.clear();
    taviro::user::SetTimerClock(FakeClock);
    window = CreateWindow("RECORDER", "T", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                          nullptr, nullptr);
    test::Pump();
  }
  void TearDown() override {
    test::DestroyAll();
    taviro::user::SetTimerClock(nullptr);
  }

  // The ids of the WM_TIMER messages PeekMessage hands out now, in their order.
  std::vector<UINT_PTR> Fired() {
    std::vector<UINT_PTR> ids;
    MSG msg;
    // Ends because the clock stands still: a timer that has fired is not due again until the test
    // moves the time. Dispatching matters as well, since it runs the timer procedures and lets a
    // pending paint be finished.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_TIMER) ids.push_back(msg.wParam);
      DispatchMessage(&msg);
    }
    return ids;
  }

  HWND window = nullptr;
};

using Ids = std::vector<UINT_PTR>;

TEST_F(Timers, DueTimersComeEarliestFirstAndNeverBefore) {
  ASSERT_NE(SetTimer(window, 7, 30, nullptr), 0u);
  ASSERT_NE(SetTimer(window, 8, 10, nullptr), 0u);
  ASSERT_NE(SetTimer(window, 9, 30, nullptr), 0u);
  clockNow += 9;
  EXPECT_EQ(Fired(), Ids{});
  clockNow += 1;
  EXPECT_EQ(Fired(), Ids{8});
  clockNow += 20;  // 8 has been due longest; 7 and 9 are due together: the one set first
  EXPECT_EQ(Fired(), (Ids{8, 7, 9}));
  // At 1030 all three have just fired and count from there: 8 is due at 1040, 7 and 9 at 1060,
  // which leaves 10.
  EXPECT_EQ(taviro::user::MillisecondsToNextTimer(), 10);
}

TEST_F(Timers, LateProgramGetsOneMessagePerTimerAndAFreshTurn) {
  SetTimer(window, 1, 10, nullptr);
  // Nine periods have passed, yet one message comes. The next turn counts from 1095, when it was
  // handed out, so it is due at 1105 and not at 1100.
  clockNow += 95;
  EXPECT_EQ(Fired(), Ids{1});
  clockNow += 9;
  EXPECT_EQ(Fired(), Ids{});
  clockNow += 1;
  EXPECT_EQ(Fired(), Ids{1});
}

TEST_F(Timers, TimersComeAfterPostedMessagesAndPainting) {
  // The timer is set and due before the other two are even requested, so the order seen comes from
  // priority, not from age.
  SetTimer(window, 1, 10, nullptr);
  clockNow += 10;
  PostMessage(window, WM_USER, 0, 0);
  InvalidateRect(window, nullptr, TRUE);
  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(Timers, SettingAgainStartsTheCountAfresh) {
  SetTimer(window, 1, 20, nullptr);
  clockNow += 15;
  // Moves the due time from 1020 to 1035, so nothing comes at 1030.
  SetTimer(window, 1, 20, nullptr);
  clockNow += 15;
  EXPECT_EQ(Fired(), Ids{});
  clockNow += 5;
  EXPECT_EQ(Fired(), Ids{1});
}

TEST_F(Timers, KillTakesBackADueMessageAndIsRefusedTwice) {
  SetTimer(window, 1, 10, nullptr);
  SetTimer(window, 2, 10, nullptr);
  clockNow += 10;
  EXPECT_TRUE(KillTimer(window, 1));
  EXPECT_FALSE(KillTimer(window, 1));
  EXPECT_FALSE(KillTimer(window, 3));
  EXPECT_EQ(Fired(), Ids{2});
}

// Both windows use id 1, which shows that a timer belongs to the pair of window and id: the other
// window's timer survives.
TEST_F(Timers, DestroyingTheWindowKillsItsTimers) {
  HWND other =
      CreateWindow("RECORDER", "U", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetTimer(window, 1, 10, nullptr);
  SetTimer(other, 1, 10, nullptr);
  DestroyWindow(window);
  clockNow += 10;
  MSG msg;
  std::vector<HWND> seen;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == WM_TIMER) seen.push_back(msg.hwnd);
  EXPECT_EQ(seen, std::vector<HWND>{other});
  EXPECT_FALSE(KillTimer(window, 1));
  EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0u);
}

TEST_F(Timers, TimerProcIsCalledByDispatchAndThreadTimersGetTheirOwnIds) {
  SetTimer(window, 4, 10, RecordProc);
  UINT_PTR a = SetTimer(nullptr, 0, 10, RecordProc);
  UINT_PTR b = SetTimer(nullptr, 0, 10, RecordProc);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  // This also moves the due time of a to 1020, so at 1010 only the window's timer and b call the
  // procedure.
  EXPECT_EQ(SetTimer(nullptr, a, 20, RecordProc), a);  // an existing id is set again
  clockNow += 10;
  Fired();
  EXPECT_EQ(procCalls, (std::vector<std::pair<HWND, UINT_PTR>>{{window, 4}, {nullptr, b}}));
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(Timers, FilterOfAnotherWindowLeavesTheTimerWaiting) {
  HWND other =
      CreateWindow("RECORDER", "U", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetTimer(window, 1, 10, nullptr);
  clockNow += 10;
  MSG msg;
  // The timer is due, but the first filter names another window and the second a message range
  // without WM_TIMER; neither may use it up.
  EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_EQ(Fired(), Ids{1});  // still there after a look that did not remove it
}

}  // namespace

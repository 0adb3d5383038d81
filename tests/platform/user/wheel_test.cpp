// The mouse wheel as Windows delivers it: WM_MOUSEWHEEL to the focus window with the delta in
// multiples of WHEEL_DELTA, the key state and the pointer in screen coordinates, passed on to
// the parent by DefWindowProc.
#include "support/recorder.h"

#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

using test::Log;

class Wheel : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterRecorder();
    test::DestroyAll();
    top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200,
                       nullptr, nullptr, nullptr, nullptr);
    child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, top, nullptr, nullptr,
                         nullptr);
    // Handling and then dropping the messages of window creation here leaves a test's log with
    // only what the test itself causes.
    test::Pump();
    Log().clear();
  }
  void TearDown() override { test::DestroyAll(); }
  std::vector<test::Record> Wheels() {
    std::vector<test::Record> out;
    for (const auto& r : Log())
      if (r.message == WM_MOUSEWHEEL) out.push_back(r);
    return out;
  }
  HWND top = nullptr;
  HWND child = nullptr;
};

TEST_F(Wheel, GoesToTheFocusWithKeyStateAndUpToItsParent) {
  SetFocus(child);
  // Shift is released again before the messages are pumped, so MK_SHIFT below shows that the key
  // state belongs to the moment of the wheel event, not to its retrieval.
  taviro::user::KeyEvent(VK_SHIFT, true);
  taviro::user::MouseWheel(-2 * WHEEL_DELTA, POINT{250, 180});  // not over the child
  taviro::user::KeyEvent(VK_SHIFT, false);
  test::Pump();
  std::vector<test::Record> wheels = Wheels();
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].window, child);
  EXPECT_EQ(wheels[1].window, top);  // the child's DefWindowProc passed it on
  for (const auto& r : wheels) {
    // The macro yields a signed value: two notches towards the user are -240.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(r.wParam), -2 * WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(r.wParam), MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(r.lParam), 250);
    EXPECT_EQ(GET_Y_LPARAM(r.lParam), 180);
  }
}

TEST_F(Wheel, WithoutAFocusTheActiveWindowGetsIt) {
  // Dropping the focus leaves top active, which the next assertion confirms before the wheel
  // turns.
  SetFocus(nullptr);
  ASSERT_EQ(GetActiveWindow(), top);
  taviro::user::MouseWheel(WHEEL_DELTA, POINT{30, 90});  // over the child
  test::Pump();
  std::vector<test::Record> wheels = Wheels();
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].window, top);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), WHEEL_DELTA);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[0].wParam), 0);
}

TEST_F(Wheel, ADisabledFocusWindowGetsNothing) {
  SetFocus(child);
  // The focus window is the child, but the window disabled is its parent. Input must be blocked
  // through the parent as well, so neither window may record a wheel message.
  EnableWindow(top, FALSE);
  taviro::user::MouseWheel(WHEEL_DELTA, POINT{30, 90});
  test::Pump();
  EXPECT_TRUE(Wheels().empty());
}

TEST(SystemParameters, WheelLinesAreThreeAndOtherQuestionsUnanswered) {
  // Starting from 0 proves that the call wrote the 3.
  UINT lines = 0;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  // With no place for the answer the call must report failure rather than write through the null
  // pointer.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfo(0x0001, 0, &lines, 0));
}

}  // namespace

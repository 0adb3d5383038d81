// The work area: the screen less the desktop's task bar, as the driver reports it. A maximised
// window fills it (its frame just beyond its edges) and leaves the task bar in view.
#include "support/recorder.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

class WorkArea : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterRecorder();
    test::DestroyAll();
  }
  void TearDown() override {
    test::DestroyAll();
    taviro::drivers::SetHeadlessWorkArea(RECT{});
  }
};

TEST_F(WorkArea, MaximisedWindowsFillTheWorkAreaAndRestoreWhereTheyWere) {
  SIZE screen = taviro::gdi::ScreenSize();
  struct Case {
    RECT area;  // what the driver reports; empty: none, the whole screen
    RECT expected;
  } cases[] = {
      {RECT{}, RECT{0, 0, screen.cx, screen.cy}},
      {RECT{0, 0, screen.cx, screen.cy - 26}, RECT{0, 0, screen.cx, screen.cy - 26}},  // below
      {RECT{0, 30, screen.cx, screen.cy}, RECT{0, 30, screen.cx, screen.cy}},          // above
      {RECT{64, 0, screen.cx, screen.cy}, RECT{64, 0, screen.cx, screen.cy}},          // left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected.left << "," << c.expected.top << ","
                                    << c.expected.right << "," << c.expected.bottom);
    taviro::drivers::SetHeadlessWorkArea(c.area);
    RECT reported{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &reported, 0));
    EXPECT_EQ(reported.left, c.expected.left);
    EXPECT_EQ(reported.top, c.expected.top);
    EXPECT_EQ(reported.right, c.expected.right);
    EXPECT_EQ(reported.bottom, c.expected.bottom);

    HWND top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_MAXIMIZE);
    RECT r;
    GetWindowRect(top, &r);
    int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(r.left, c.expected.left - frame);
    EXPECT_EQ(r.top, c.expected.top - frame);
    EXPECT_EQ(r.right, c.expected.right + frame);
    EXPECT_EQ(r.bottom, c.expected.bottom + frame);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), r.bottom - r.top);
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right, 420);
    EXPECT_EQ(r.bottom, 290);
    DestroyWindow(top);
  }
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

}  // namespace

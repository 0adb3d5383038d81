// The view's scroll ranges and every scroll code, on a real view window of the headless screen.
#include "shell/shell.h"
#include "shell/view.h"
#include "tests/shell/support/test_windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test gets a new parent and view but shares the global currentPicture, which holds the
// scroll offsets. Offsets are zero or negative, the place of the picture's origin relative to the
// view, while the scroll bar's position is the same number with its sign turned.
class ViewScrolling : public ::testing::Test {
 protected:
  // Done once for the suite, because registering a class name a second time in the same process
  // fails.
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterWindowClasses(nullptr));
    ASSERT_TRUE(RegisterTestClass("VIEW_TEST_PARENT", nullptr));
  }
  void SetUp() override {
    // Clears the size and offsets an earlier test left in the global picture.
    std::memset(&currentPicture, 0, sizeof currentPicture);
    parent = MakeTestWindow("VIEW_TEST_PARENT", "parent", WS_OVERLAPPEDWINDOW, 500, 400);
    ASSERT_NE(parent, nullptr);
    view = CreateWindow("TAVIRO_QX_VIEW", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0,
                        300, 200, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // Destroying the parent destroys its child, the view, as well.
    if (parent != nullptr) DestroyWindow(parent);
  }
  // A picture of the given size as ShowPicture would set the ranges for it.
  void Show(int width, int height) {
    // Only the size changes; scrollX and scrollY are kept, which the carry-over tests depend on.
    currentPicture.width = width;
    currentPicture.height = height;
    RECT outer;
    // The outer size is passed because the client area shrinks and grows as the bars come and go.
    GetWindowRect(view, &outer);
    UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, &currentPicture);
  }
  SIZE Client() {
    RECT client;
    GetClientRect(view, &client);
    return {client.right - client.left, client.bottom - client.top};
  }
  int RangeMax(int bar) {
    // Starting from -1 makes a call that fills in nothing fail the check for a minimum of 0.
    int low = -1, high = -1;
    GetScrollRange(view, bar, &low, &high);
    EXPECT_EQ(low, 0);
    return high;
  }
  HWND parent = nullptr;
  HWND view = nullptr;
};

TEST_F(ViewScrolling, SmallPictureHasNoScrollBars) {
  // Offsets left from a larger picture must return to 0 once everything fits.
  currentPicture.scrollX = -5;
  currentPicture.scrollY = -5;
  Show(100, 80);
  EXPECT_EQ(RangeMax(SB_HORZ), 0);
  EXPECT_EQ(RangeMax(SB_VERT), 0);
  EXPECT_EQ(currentPicture.scrollX, 0);
  EXPECT_EQ(currentPicture.scrollY, 0);
  EXPECT_EQ(Client().cx, 300);
  EXPECT_EQ(Client().cy, 200);
}

TEST_F(ViewScrolling, WidePictureHasTheHorizontalBarOnly) {
  Show(1000, 50);
  SIZE client = Client();
  EXPECT_EQ(client.cx, 300);
  EXPECT_LT(client.cy, 200);  // the bar took its room
  // The range is what the view cannot show: 1000 - 300 = 700 positions to the right of the first.
  EXPECT_EQ(RangeMax(SB_HORZ), 1000 - client.cx);
  EXPECT_EQ(RangeMax(SB_VERT), 0);
}

TEST_F(ViewScrolling, EveryScrollCode) {
  Show(1000, 800);
  SIZE client = Client();
  ASSERT_LT(client.cy, 200);
  ASSERT_LT(client.cx, 300);
  EXPECT_EQ(RangeMax(SB_VERT), 800 - client.cy);
  // The lowest offset puts the picture's far edge on the view's: with a client height of 184, for
  // example, 184 - 800 = -616.
  const int lowestY = client.cy - 800;
  const int lowestX = client.cx - 1000;
  struct Case {
    UINT message;
    int code, thumb, start, expected;
  } cases[] = {
      {WM_VSCROLL, SB_LINEUP, 0, 0, 0},
      {WM_VSCROLL, SB_LINEUP, 0, -5, -4},
      {WM_VSCROLL, SB_LINEDOWN, 0, 0, -1},
      {WM_VSCROLL, SB_LINEDOWN, 0, lowestY, lowestY},
      {WM_VSCROLL, SB_PAGEDOWN, 0, 0, -client.cy},
      {WM_VSCROLL, SB_PAGEDOWN, 0, lowestY + 3, lowestY},
      {WM_VSCROLL, SB_PAGEUP, 0, -10, 0},
      {WM_VSCROLL, SB_PAGEUP, 0, -client.cy - 10, -10},
      {WM_VSCROLL, SB_THUMBTRACK, 50, -100, -50},
      {WM_VSCROLL, SB_THUMBPOSITION, 70, -100, -70},
      {WM_VSCROLL, SB_TOP, 0, -100, 0},
      {WM_VSCROLL, SB_BOTTOM, 0, 0, lowestY},
      {WM_VSCROLL, SB_ENDSCROLL, 0, -7, -7},
      {WM_HSCROLL, SB_LINEDOWN, 0, -3, -4},
      {WM_HSCROLL, SB_PAGEDOWN, 0, 0, -client.cx},
      {WM_HSCROLL, SB_BOTTOM, 0, 0, lowestX},
      {WM_HSCROLL, SB_THUMBTRACK, 123, 0, -123},
      {WM_HSCROLL, SB_LEFT, 0, -40, 0},
  };
  // Lines move by 1 and pages by the client's extent, both stopping at 0 and at the lowest offset:
  // a page down from lowestY + 3 moves only 3. Thumb codes set the position outright, so thumb 50
  // gives offset -50 whatever the start.
  for (const Case& c : cases) {
    int bar = c.message == WM_HSCROLL ? SB_HORZ : SB_VERT;
    // A reference, so that setting the start below changes the picture's own offset and the check
    // afterwards reads what the view wrote.
    int32_t& offset = bar == SB_HORZ ? currentPicture.scrollX : currentPicture.scrollY;
    offset = c.start;
    // The bar is brought in line with the offset first, so each case starts from a consistent
    // state and not from the end of the one before.
    SetScrollPos(view, bar, -c.start, FALSE);
    SendMessage(view, c.message, MAKEWPARAM(c.code, c.thumb), 0);
    EXPECT_EQ(offset, c.expected) << "code " << c.code << " from " << c.start;
    EXPECT_EQ(GetScrollPos(view, bar), -c.expected) << "code " << c.code;
  }
}

TEST_F(ViewScrolling, OffsetsCarryOverToAPictureOfTheSameSize) {
  Show(1000, 800);
  // Position 60 becomes offset -60, which the second Show of the same size must leave alone.
  SendMessage(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 60), 0);
  Show(1000, 800);
  EXPECT_EQ(currentPicture.scrollY, -60);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 60);
  // A picture that fits vertically starts at its origin there.
  Show(1000, 100);
  EXPECT_EQ(currentPicture.scrollY, 0);
}

TEST_F(ViewScrolling, OffsetsBeyondASmallerPicturesRangeGoToItsFarEdge) {
  Show(1000, 800);
  // Both offsets go to the far edges of the 1000 x 800 picture, well beyond what a 400 x 300 one
  // allows.
  SendMessage(view, WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  SendMessage(view, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  ASSERT_EQ(currentPicture.scrollY, Client().cy - 800);
  // The next picture is smaller but still needs both bars: it is shown from its far edges,
  // not from beyond them.
  Show(400, 300);
  // Read after Show, since the limits depend on the client area as it is then.
  SIZE client = Client();
  // The bars stayed, so the ranges are those of the client area they leave.
  EXPECT_EQ(RangeMax(SB_HORZ), 400 - client.cx);
  EXPECT_EQ(RangeMax(SB_VERT), 300 - client.cy);
  EXPECT_EQ(currentPicture.scrollX, client.cx - 400);
  EXPECT_EQ(currentPicture.scrollY, client.cy - 300);
  EXPECT_EQ(GetScrollPos(view, SB_HORZ), 400 - client.cx);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 300 - client.cy);
  // A larger view (the main window maximised) narrows the range the same way.
  MoveWindow(view, 0, 0, 350, 250, TRUE);
  // Show is not called after the move, so the view has to adjust the offsets itself on being
  // resized. If the bars took 16 pixels each, the client would be 334 x 234 and both offsets -66.
  client = Client();
  EXPECT_EQ(currentPicture.scrollX, client.cx - 400);
  EXPECT_EQ(currentPicture.scrollY, client.cy - 300);
}

}  // namespace

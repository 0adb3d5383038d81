// Scroll bars of WS_HSCROLL / WS_VSCROLL windows: ranges, hiding, and the mouse on them.
#include "support/recorder.h"

#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

using test::Log;

// Gives each test a borderless popup with a child that has both bars. The child sits at 0,0 of the
// popup, so its screen origin is 100,100. Only the child's messages are read by Codes.
class ScrollBars : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first, since it chooses the driver and makes the class that CreateWindow
    // needs. DestroyAll then removes windows, handler and log entries left from before.
    test::RegisterRecorder();
    test::DestroyAll();
    top = CreateWindow("RECORDER", "Bars", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                       nullptr, nullptr, nullptr);
    view = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 200,
                        150, top, nullptr, nullptr, nullptr);
    test::Pump();
  }
  void TearDown() override { test::DestroyAll(); }

  // Scroll notifications of one bar, without the end marks, in order.
  std::vector<std::pair<int, int>> Codes(UINT message) {
    // Each pair is the scroll code from the low word and, for the thumb codes, the position from
    // the high word.
    std::vector<std::pair<int, int>> out;
    for (const auto& r : Log())
      if (r.window == view && r.message == message)
        out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
    return out;
  }
  // Press and release are both handed over before Pump dispatches, so the release does not wait on
  // the handling of the press.
  void Click(POINT p) {
    taviro::user::MouseMove(p);
    taviro::user::MouseButton(0, true, false, p);
    taviro::user::MouseButton(0, false, false, p);
    test::Pump();
  }

  HWND top = nullptr;
  HWND view = nullptr;
};

TEST_F(ScrollBars, EmptyRangeHidesTheBarAndGivesItsRoomToTheClient) {
  RECT client;
  GetClientRect(view, &client);
  // Each bar takes 16 pixels: 200 - 16 = 184 across and 150 - 16 = 134 down.
  EXPECT_EQ(client.right, 184);
  EXPECT_EQ(client.bottom, 134);
  // Drops the messages from creation, so that the WM_SIZE found below can only come from the range
  // change.
  Log().clear();
  SetScrollRange(view, SB_VERT, 0, 0, FALSE);
  GetClientRect(view, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(GetWindowLong(view, GWL_STYLE) & WS_VSCROLL, 0);
  int size = test::Find(view, WM_SIZE);
  ASSERT_GE(size, 0);
  // The client grows only in width here; the horizontal bar still takes its 16 pixels from the
  // height.
  EXPECT_EQ(Log()[size].lParam, MAKELPARAM(200, 134));
  SetScrollRange(view, SB_HORZ, 0, 0, FALSE);
  GetClientRect(view, &client);
  EXPECT_EQ(client.bottom, 150);
  SetScrollRange(view, SB_VERT, 0, 50, TRUE);  // a range brings the bar back
  GetClientRect(view, &client);
  EXPECT_EQ(client.right, 184);
  // Starting at -1 makes the checks fail if the call leaves the outputs untouched.
  int low = -1, high = -1;
  GetScrollRange(view, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 50);
}

TEST_F(ScrollBars, PositionsAreClampedToTheRange) {
  SetScrollRange(view, SB_VERT, 0, 40, FALSE);
  // SetScrollPos returns the position before the call, not the new one. That is why setting 99
  // returns 25, while the stored position becomes 40.
  EXPECT_EQ(SetScrollPos(view, SB_VERT, 25, TRUE), 0);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 25);
  EXPECT_EQ(SetScrollPos(view, SB_VERT, 99, TRUE), 25);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 40);
  SetScrollPos(view, SB_VERT, -5, TRUE);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
  // SIF_POS is not in the mask, so the zero position given here is not a request to move. A page
  // of 10 over 0 to 99 puts the last position at 99 - 10 + 1 = 90, which shows 90 to 99.
  SCROLLINFO info{sizeof info, SIF_PAGE | SIF_RANGE, 0, 99, 10, 0, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
  SetScrollPos(view, SB_VERT, 200, TRUE);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 90);  // max - page + 1
  SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(view, SB_VERT, &got));
  EXPECT_EQ(got.nPage, 10u);
  // The page limits the position only; the range is read back as it was set.
  EXPECT_EQ(got.nMax, 99);
}

TEST_F(ScrollBars, ClicksOnArrowsAndPagesSendTheirCodes) {
  SetScrollRange(view, SB_VERT, 0, 100, TRUE);
  // Position 50 puts each thumb mid-track, leaving page areas on both sides. No handler answers
  // the notifications and nothing here moves the bars in reply, so 50 holds for every case.
  SetScrollPos(view, SB_VERT, 50, TRUE);
  SetScrollRange(view, SB_HORZ, 0, 100, TRUE);
  SetScrollPos(view, SB_HORZ, 50, TRUE);
  RECT r;
  GetWindowRect(view, &r);  // 100,100 - 300,250; bars 16 wide, the size box at the corner
  struct Case {
    POINT at;
    UINT message;
    int code;
  };
  // An offset of 8 is the middle of a 16-pixel arrow, and 20 is 4 pixels past it, in the track.
  // The further 16 at the right or bottom steps over the size box.
  const Case cases[] = {
      {{r.right - 8, r.top + 8}, WM_VSCROLL, SB_LINEUP},
      {{r.right - 8, r.bottom - 16 - 8}, WM_VSCROLL, SB_LINEDOWN},
      {{r.right - 8, r.top + 20}, WM_VSCROLL, SB_PAGEUP},
      {{r.right - 8, r.bottom - 16 - 20}, WM_VSCROLL, SB_PAGEDOWN},
      {{r.left + 8, r.bottom - 8}, WM_HSCROLL, SB_LINELEFT},
      {{r.right - 16 - 8, r.bottom - 8}, WM_HSCROLL, SB_LINERIGHT},
      {{r.left + 20, r.bottom - 8}, WM_HSCROLL, SB_PAGELEFT},
      {{r.right - 16 - 20, r.bottom - 8}, WM_HSCROLL, SB_PAGERIGHT},
  };
  for (const Case& c : cases) {
    Log().clear();
    Click(c.at);
    auto codes = Codes(c.message);
    // A wrong bar would leave the list empty, as Codes filters by message, so this must stop the
    // test before the indexing. A click gives one code and then the end mark.
    ASSERT_EQ(codes.size(), 2u) << "at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(codes[0].first, c.code) << "at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(codes[1].first, SB_ENDSCROLL);
  }
}

TEST_F(ScrollBars, DraggingTheThumbTracksAndEndsWithItsPosition) {
  SetScrollRange(view, SB_VERT, 0, 100, TRUE);
  SetScrollPos(view, SB_VERT, 0, TRUE);
  RECT r;
  GetWindowRect(view, &r);
  // Track from top+16 to bottom-32 (102 pixels), thumb 16: 86 pixels for 100 positions.
  POINT grab{r.right - 8, r.top + 16 + 8};
  // Half of the 86 free pixels is 43, and 43 * 100 / 86 = 50, the position expected at the
  // release. The grab point is the middle of the thumb while the position is 0.
  POINT drop{grab.x, grab.y + 43};
  Log().clear();
  taviro::user::MouseMove(grab);
  taviro::user::MouseButton(0, true, false, grab);
  taviro::user::MouseMove(POINT{grab.x, grab.y + 20});
  taviro::user::MouseMove(drop);
  taviro::user::MouseButton(0, false, false, drop);
  test::Pump();
  auto codes = Codes(WM_VSCROLL);
  // Two moves with the button down, the final position and the end mark make four. Later entries
  // are counted from the back, so extra tracking messages do no harm.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0].first, SB_THUMBTRACK);
  EXPECT_EQ(codes[codes.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(codes[codes.size() - 2].second, 50);
  EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);  // the program moves the bar itself
}

TEST_F(ScrollBars, TheThumbFollowsThePointerOutsideEveryWindow) {
  SetScrollRange(view, SB_VERT, 0, 100, TRUE);
  SetScrollPos(view, SB_VERT, 0, TRUE);
  RECT r;
  GetWindowRect(view, &r);
  POINT grab{r.right - 8, r.top + 16 + 8};
  // This lies far past the end of the track, so the position must stop at the maximum of 100.
  POINT away{r.right + 300, r.bottom + 300};  // over the desktop, below and beside the window
  Log().clear();
  taviro::user::MouseMove(grab);
  taviro::user::MouseButton(0, true, false, grab);
  taviro::user::MouseMove(POINT{grab.x, grab.y + 20});
  taviro::user::MouseMove(away);
  taviro::user::MouseButton(0, false, false, away);
  test::Pump();
  auto codes = Codes(WM_VSCROLL);
  ASSERT_GE(codes.size(), 4u);
  // Third from the end is the last tracking message: it must already report the clamped position
  // that the release then repeats.
  EXPECT_EQ(codes[codes.size() - 3].first, SB_THUMBTRACK);
  EXPECT_EQ(codes[codes.size() - 3].second, 100);
  EXPECT_EQ(codes[codes.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(codes[codes.size() - 2].second, 100);
  EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
}

TEST_F(ScrollBars, CaptionButtonsSendSystemCommands) {
  HWND main = CreateWindow("RECORDER", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  test::Pump();
  RECT r;
  GetWindowRect(main, &r);
  // Steps over the 4-pixel frame to a point inside the button. With the window at 10,10 and 300
  // wide, this is 310 - 14 = 296 across and 22 down; the maximize button is 18 pixels further
  // left.
  POINT closeBox{r.right - 4 - 10, r.top + 4 + 8};
  LRESULT hit = SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(closeBox.x, closeBox.y));
  EXPECT_EQ(hit, HTCLOSE);
  POINT maxBox{closeBox.x - 18, closeBox.y};
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(maxBox.x, maxBox.y)), HTMAXBUTTON);
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(r.left + 100, r.top + 12)), HTCAPTION);
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 100)), HTLEFT);
  Click(maxBox);
  EXPECT_TRUE(IsZoomed(main));
  // Maximizing moved the edges, so the rectangle must be read again; the old close point would no
  // longer match the button.
  GetWindowRect(main, &r);
  Click(POINT{r.right - 4 - 10, r.top + 4 + 8});
  // No handler is set, so the close request reaches DefWindowProc, which destroys the window.
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace

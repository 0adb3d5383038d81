// A window goes to full screen the classic way and comes back: its style becomes WS_POPUP, its
// menu goes, it covers the screen; the old style, menu and placement bring back exactly the
// window it was, maximised or not.
#include "support/recorder.h"

#include "platform/user/menus.h"
#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

class FullScreenStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterRecorder();
    test::DestroyAll();
  }
  void TearDown() override { test::DestroyAll(); }
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(FullScreenStyle, PopupAtScreenSizeAndBackToTheEarlierPlacement) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    HWND top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    ASSERT_TRUE(SetMenu(top, menu));
    if (maximised) ShowWindow(top, SW_MAXIMIZE);
    RECT before, clientBefore;
    GetWindowRect(top, &before);
    GetClientRect(top, &clientBefore);

    LONG style = GetWindowLong(top, GWL_STYLE);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(top, &placement));
    SetWindowLong(top, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    SetMenu(top, nullptr);
    SetWindowPos(top, HWND_TOP, 0, 0, screenWidth, screenHeight, SWP_FRAMECHANGED);
    RECT r, client;
    GetWindowRect(top, &r);
    GetClientRect(top, &client);
    EXPECT_TRUE(Same(r, RECT{0, 0, screenWidth, screenHeight}));
    EXPECT_TRUE(Same(client, RECT{0, 0, screenWidth, screenHeight}));  // no caption, menu, frame
    EXPECT_EQ(GetMenu(top), nullptr);
    EXPECT_TRUE(IsWindowVisible(top));

    SetWindowLong(top, GWL_STYLE, style);
    SetMenu(top, menu);
    ASSERT_TRUE(SetWindowPlacement(top, &placement));
    SetWindowPos(top, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    GetWindowRect(top, &r);
    GetClientRect(top, &client);
    EXPECT_TRUE(Same(r, before));
    EXPECT_TRUE(Same(client, clientBefore));
    EXPECT_EQ(GetMenu(top), menu);
    EXPECT_EQ(IsZoomed(top) != 0, maximised);
    EXPECT_EQ(GetWindowLong(top, GWL_STYLE), style);
    // A maximised window still restores to where it was before it was maximised.
    ShowWindow(top, SW_RESTORE);
    GetWindowRect(top, &r);
    EXPECT_TRUE(Same(r, RECT{120, 90, 420, 290}));
    DestroyWindow(top);
  }
}

}  // namespace

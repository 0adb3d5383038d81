// The SDL host of a window that leaves its caption and covers the screen takes the host's
// full-screen state (above the desktop's panels), and gives it up when the window gets its
// caption back; a captionless window (a menu) never takes it. SetCursor(NULL) hides the pointer.
#include "support/recorder.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class SdlFullScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseOffscreenSdl(); }
  void SetUp() override { ASSERT_STREQ(taviro::drivers::CurrentDriver().Name(), "sdl"); }
  void TearDown() override { test::DestroyAll(); }

  static bool HostFullScreen(const char* title) {
    for (Uint32 id = 1; id < 256; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::strcmp(SDL_GetWindowTitle(w), title) == 0)
        return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    ADD_FAILURE() << "no host window " << title;
    return false;
  }
};

TEST_F(SdlFullScreen, ACaptionedWindowCoveringTheScreenWithoutItsCaption) {
  HWND top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200,
                          nullptr, nullptr, nullptr, nullptr);
  HWND menu = CreateWindow("RECORDER", "Menu", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
  test::Pump();
  EXPECT_FALSE(HostFullScreen("Top"));
  LONG style = GetWindowLong(top, GWL_STYLE);
  SetWindowLong(top, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
  // Not yet the whole screen: no full-screen state.
  SetWindowPos(top, HWND_TOP, 0, 0, 800, 599, SWP_FRAMECHANGED);
  test::Pump();
  EXPECT_FALSE(HostFullScreen("Top"));
  SetWindowPos(top, HWND_TOP, 0, 0, 800, 600, SWP_FRAMECHANGED);
  SetWindowPos(menu, HWND_TOP, 0, 0, 800, 600, 0);
  test::Pump();
  EXPECT_TRUE(HostFullScreen("Top"));
  EXPECT_FALSE(HostFullScreen("Menu"));
  SetWindowLong(top, GWL_STYLE, style);
  SetWindowPos(top, nullptr, 20, 30, 300, 200, SWP_NOZORDER | SWP_FRAMECHANGED);
  test::Pump();
  EXPECT_FALSE(HostFullScreen("Top"));
}

TEST_F(SdlFullScreen, SetCursorNullHidesThePointer) {
  SetCursor(nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

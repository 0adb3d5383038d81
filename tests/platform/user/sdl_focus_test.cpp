// The SDL host's keyboard focus: when another program takes it from every host window, the open
// menu ends without a command and the mouse capture is released; focus moving between two hosts
// of the program changes neither.
#include "support/recorder.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using test::Log;

class SdlFocus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseOffscreenSdl(); }
  void SetUp() override {
    ASSERT_STREQ(taviro::drivers::CurrentDriver().Name(), "sdl");
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101, "&Open");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200,
                       nullptr, bar, nullptr, nullptr);
    other = CreateWindow("RECORDER", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 30, 200, 150,
                         nullptr, nullptr, nullptr, nullptr);
    test::Pump();
    Log().clear();
  }
  void TearDown() override { test::DestroyAll(); }

  // Queues a focus event for the host window of a top-level window, found by its title.
  static void Focus(const char* title, Uint8 what) {
    SDL_Window* host = nullptr;
    for (Uint32 id = 1; id < 256 && host == nullptr; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::strcmp(SDL_GetWindowTitle(w), title) == 0) host = w;
    }
    ASSERT_NE(host, nullptr) << title;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(host);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  HWND top = nullptr;
  HWND other = nullptr;
};

TEST_F(SdlFocus, LossToAnotherProgramEndsTheMenuAndTheCapture) {
  SetCapture(top);
  Focus("Top", SDL_WINDOWEVENT_FOCUS_LOST);
  // Opens File and tracks it until the focus loss ends the menu (a failure would wait here).
  SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
  test::Pump();
  EXPECT_GE(test::Find(top, WM_INITMENUPOPUP), 0);
  EXPECT_GE(test::Find(top, WM_EXITMENULOOP), 0);
  EXPECT_LT(test::Find(top, WM_COMMAND), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_GE(test::Find(top, WM_CAPTURECHANGED), 0);
}

TEST_F(SdlFocus, MovingBetweenOurHostsKeepsTheCaptureUntilItLeavesThemAll) {
  SetCapture(top);
  Focus("Top", SDL_WINDOWEVENT_FOCUS_LOST);
  Focus("Other", SDL_WINDOWEVENT_FOCUS_GAINED);
  test::Pump();
  EXPECT_EQ(GetCapture(), top);
  Focus("Other", SDL_WINDOWEVENT_FOCUS_LOST);
  test::Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

// Files dropped on an SDL host window: one WM_DROPFILES for the window that accepts files, with
// the names in the order dropped; refused where no window accepts them or the window is
// disabled.
#include "support/recorder.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test::Log;

// Queues made-up SDL drop events and reads what reaches the windows from the recorder's log. SetUp
// creates a top window with a child, finds the SDL window behind the top one and clears the log. A
// test then calls Push for each event, test::Pump to have them handled, and Drops to pick out the
// WM_DROPFILES records. The offscreen setup runs once, before the suite's first window, and SetUp
// stops if the current driver is not SDL's.
class SdlDrop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseOffscreenSdl(); }
  void SetUp() override {
    ASSERT_STREQ(taviro::drivers::CurrentDriver().Name(), "sdl");
    top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200,
                       nullptr, nullptr, nullptr, nullptr);
    child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, top, nullptr, nullptr,
                         nullptr);
    test::Pump();
    // The host's id is not handed out, so the ids are tried in turn and the title decides. SDL
    // gives null for an unused id and never uses 0, which can therefore mean "not found".
    for (Uint32 id = 1; id < 64 && !host; ++id) {
      SDL_Window* window = SDL_GetWindowFromID(id);
      if (window && std::strcmp(SDL_GetWindowTitle(window), "Top") == 0) host = id;
    }
    ASSERT_NE(host, 0u);
    Log().clear();
  }
  void TearDown() override { test::DestroyAll(); }

  void Push(Uint32 type, const char* file = nullptr) {
    SDL_Event event{};
    event.type = type;
    event.drop.windowID = host;
    event.drop.file = file ? SDL_strdup(file) : nullptr;  // the driver frees it, as SDL's own
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  std::vector<test::Record> Drops() {
    std::vector<test::Record> out;
    for (const auto& r : Log())
      if (r.message == WM_DROPFILES) out.push_back(r);
    return out;
  }

  HWND top = nullptr;
  HWND child = nullptr;
  Uint32 host = 0;
};

TEST_F(SdlDrop, FilesOfOneDropComeTogetherToTheAcceptingWindow) {
  DragAcceptFiles(top, TRUE);
  EXPECT_NE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  Push(SDL_DROPBEGIN);
  Push(SDL_DROPFILE, "/pictures/first picture.bmp");
  Push(SDL_DROPFILE, "/pictures/b.gif");
  Push(SDL_DROPCOMPLETE);
  test::Pump();
  std::vector<test::Record> drops = Drops();
  // Two files between begin and complete make one message, not two.
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].window, top);
  HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
  // Without a buffer the call returns the length, leaving out the NUL: 10 for "/pictures/" and 17
  // for the name.
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 27u);
  char name[MAX_PATH];
  EXPECT_EQ(DragQueryFile(drop, 0, name, sizeof name), 27u);
  EXPECT_STREQ(name, "/pictures/first picture.bmp");
  EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 15u);
  EXPECT_STREQ(name, "/pictures/b.gif");
  char small[6];
  EXPECT_EQ(DragQueryFile(drop, 1, small, sizeof small), 5u);  // cut to the buffer, with NUL
  EXPECT_STREQ(small, "/pict");
  EXPECT_EQ(DragQueryFile(drop, 2, name, sizeof name), 0u);
  // The pointer is not over the host: the files land in the middle of the window.
  POINT point{-1, -1};
  // The point starts at -1,-1, outside the client area, so the range checks fail if the call
  // leaves it alone.
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  RECT client;
  GetClientRect(top, &client);
  EXPECT_GE(point.x, client.left);
  EXPECT_LT(point.x, client.right);
  EXPECT_GE(point.y, client.top);
  EXPECT_LT(point.y, client.bottom);
  // Frees the drop, so it has to follow the last query.
  DragFinish(drop);
}

TEST_F(SdlDrop, AFileWithoutABeginComesAtOnce) {
  DragAcceptFiles(top, TRUE);
  Push(SDL_DROPFILE, "/a.bmp");
  test::Pump();
  std::vector<test::Record> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 1u);
  DragFinish(drop);
}

TEST_F(SdlDrop, RefusedWithoutAnAcceptingWindowOrWhileItIsDisabled) {
  // Round 0 has no accepting window; round 1 has one, but disabled. The log is not cleared in
  // between, so it must stay empty throughout.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      DragAcceptFiles(top, TRUE);
      EnableWindow(top, FALSE);  // as its modal dialog would
    }
    Push(SDL_DROPBEGIN);
    Push(SDL_DROPFILE, "/a.bmp");
    Push(SDL_DROPCOMPLETE);
    test::Pump();
    EXPECT_TRUE(Drops().empty()) << "round " << round;
  }
  DragAcceptFiles(top, FALSE);
  EXPECT_EQ(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

}  // namespace

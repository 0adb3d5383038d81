// TranslateAccelerator against a window with the program's menu: WM_INITMENUPOPUP comes first,
// a grey command sends nothing, other commands arrive as WM_COMMAND with a high word of 1.
#include "platform/user/window.h"
#include "platform/win32.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> seen;
// Set by a test before it presses a key, and read by RecordingProc when the popup is about to be
// used.
bool greyNavigation = true;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP) {
    // The state is set during the message, as a real program would do it, so TranslateAccelerator
    // has to look at the item after sending WM_INITMENUPOPUP and not before.
    EnableMenuItem((HMENU)wParam, 107, greyNavigation ? MF_GRAYED : MF_ENABLED);
    seen.push_back({message, wParam, lParam});
    return 0;
  }
  if (message == WM_INITMENU || message == WM_COMMAND) {
    seen.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class Accelerators : public testing::Test {
 protected:
  // Runs once for all the tests, since a window class name can be registered only once in a
  // process.
  static void SetUpTestSuite() {
    setenv("TAVIRO_DRIVER", "headless", 1);
    RegisterTaviroResources();
    WNDCLASS wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszMenuName = MAKEINTRESOURCE(100);
    wc.lpszClassName = "ACCEL_TEST";
    RegisterClass(&wc);
  }
  void SetUp() override {
    window = CreateWindow("ACCEL_TEST", "Accelerators", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                          200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(GetMenu(window), nullptr);
    table = LoadAccelerators(nullptr, MAKEINTRESOURCE(100));
    ASSERT_NE(table, nullptr);
    // Drops whatever was recorded while the window was made, so tests count from zero.
    seen.clear();
  }
  void TearDown() override {
    // Key state lives outside the window, so a Ctrl left down would carry over into the next test.
    taviro::user::SetKeyDown(VK_CONTROL, false);
    DestroyAcceleratorTable(table);
    DestroyWindow(window);
  }
  // Hands a key press straight to TranslateAccelerator without the message queue. The message
  // holds the key alone; Ctrl is taken from the key state set here. A result of 1 means the key
  // was used up.
  int Press(UINT vk, bool control) {
    taviro::user::SetKeyDown(VK_CONTROL, control);
    MSG msg = {window, WM_KEYDOWN, vk, 1, 0, {0, 0}};
    return TranslateAccelerator(window, table, &msg);
  }
  // Counts exact matches of both words. A high word of 1 marks an accelerator, where a choice from
  // the menu has 0.
  int Commands(UINT id, WORD high) const {
    int n = 0;
    for (const Seen& s : seen)
      if (s.message == WM_COMMAND && s.wParam == MAKEWPARAM(id, high)) ++n;
    return n;
  }
  HWND window = nullptr;
  HACCEL table = nullptr;
};

TEST_F(Accelerators, GreyCommandIsSwallowedAfterInitMenuPopup) {
  greyNavigation = true;
  // The result is 1 although no command follows: the key is used up and must not go on to the
  // window as ordinary input.
  EXPECT_EQ(Press('W', true), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, UINT(WM_INITMENU));
  EXPECT_EQ(seen[1].message, UINT(WM_INITMENUPOPUP));
  EXPECT_EQ((HMENU)seen[1].wParam, GetSubMenu(GetMenu(window), 1));
  EXPECT_EQ(LOWORD(seen[1].lParam), 1);  // View is the bar's second item
  EXPECT_EQ(Commands(107, 1), 0);
}

TEST_F(Accelerators, EnabledCommandIsSentWithHighWordOne) {
  greyNavigation = false;
  EXPECT_EQ(Press('W', true), 1);
  EXPECT_EQ(Commands(107, 1), 1);
  seen.clear();
  EXPECT_EQ(Press(VK_F1, false), 1);  // F1 has no modifier
  EXPECT_EQ(Commands(112, 1), 1);
}

TEST_F(Accelerators, ModifiersMustMatch) {
  // W lacks its Ctrl, F1 has a Ctrl too many, and Ctrl+Q finds no entry. None of them may cause
  // even a menu message.
  struct Row {
    UINT vk;
    bool control;
  } rows[] = {{'W', false}, {VK_F1, true}, {'Q', true}};
  for (const Row& row : rows) {
    seen.clear();
    EXPECT_EQ(Press(row.vk, row.control), 0) << row.vk;
    EXPECT_TRUE(seen.empty()) << row.vk;
  }
  // A key release does not trigger a command, even with the right modifier held.
  MSG up = {window, WM_KEYUP, 'W', 1, 0, {0, 0}};
  taviro::user::SetKeyDown(VK_CONTROL, true);
  EXPECT_EQ(TranslateAccelerator(window, table, &up), 0);
}

TEST_F(Accelerators, CommandOutsideTheMenuIsSent) {
  // The first entry matches a virtual key with Shift in WM_KEYDOWN. The second has no FVIRTKEY, so
  // it matches the character 'z' in WM_CHAR.
  ACCEL entries[] = {{FVIRTKEY | FSHIFT, 'Z', 999}, {0, 'z', 998}};
  HACCEL own = CreateAcceleratorTable(entries, 2);
  ASSERT_NE(own, nullptr);
  taviro::user::SetKeyDown(VK_SHIFT, true);
  MSG shifted = {window, WM_KEYDOWN, 'Z', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(window, own, &shifted), 1);
  // TearDown releases Ctrl alone, so Shift has to be released here.
  taviro::user::SetKeyDown(VK_SHIFT, false);
  MSG typed = {window, WM_CHAR, 'z', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(window, own, &typed), 1);
  EXPECT_EQ(Commands(999, 1), 1);
  EXPECT_EQ(Commands(998, 1), 1);
  EXPECT_EQ(seen.size(), 2u);  // no menu messages for commands the menu does not hold
  EXPECT_TRUE(DestroyAcceleratorTable(own));
  EXPECT_FALSE(DestroyAcceleratorTable(own));
  EXPECT_EQ(TranslateAccelerator(window, own, &typed), 0);
}

TEST_F(Accelerators, SetMenuGivesTheBarStripBack) {
  HMENU menu = GetMenu(window);
  RECT with, without, again;
  GetClientRect(window, &with);
  ASSERT_TRUE(SetMenu(window, nullptr));
  EXPECT_EQ(GetMenu(window), nullptr);
  GetClientRect(window, &without);
  // Without the bar the client area grows by exactly the height of one menu bar.
  EXPECT_EQ(without.bottom - with.bottom, GetSystemMetrics(SM_CYMENU));
  // Taking a menu off a window does not destroy it, so the same handle can be put back.
  ASSERT_TRUE(SetMenu(window, menu));
  GetClientRect(window, &again);
  EXPECT_EQ(again.bottom, with.bottom);
  EXPECT_FALSE(SetMenu(window, reinterpret_cast<HMENU>(&seen)));  // no menu
  EXPECT_TRUE(DrawMenuBar(window));
}

}  // namespace

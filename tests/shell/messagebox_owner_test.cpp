// The program's message boxes on the headless screen: owned by the active window of the program,
// with every other top-level window of the program disabled while they run.
#include "dialogs/messagebox.h"

#include "shell/shell.h"
#include "tests/shell/support/test_windows.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kLook = WM_USER + 1;

// What the probe saw while the box ran.
struct Seen {
  HWND box = nullptr;
  HWND owner = nullptr;
  bool mainEnabled = true;
  bool toolsEnabled = true;
};
Seen seen;

// Reads the box that is running and answers it with Yes (or OK).
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLook) {
    seen.box = GetActiveWindow();
    seen.owner = GetWindow(seen.box, GW_OWNER);
    seen.mainEnabled = IsWindowEnabled(mainWindow) != FALSE;
    seen.toolsEnabled = IsWindowEnabled(toolDialogWindow) != FALSE;
    PostMessage(seen.box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(wParam), BN_CLICKED), 0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class MessageBoxOwner : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterTestClass("MESSAGEBOX_TEST_WINDOW", ProbeProc));
  }
  void SetUp() override {
    seen = Seen();
    mainWindow = Make("main");
    toolDialogWindow = Make("tools");
    probe = Make("probe");
  }
  void TearDown() override {
    for (HWND window : {probe, toolDialogWindow, mainWindow}) DestroyWindow(window);
    mainWindow = toolDialogWindow = nullptr;
  }
  static HWND Make(const char* title) {
    HWND window =
        MakeTestWindow("MESSAGEBOX_TEST_WINDOW", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    EXPECT_NE(window, nullptr);
    return window;
  }
  HWND probe = nullptr;
};

TEST_F(MessageBoxOwner, OwnedByTheActiveWindowWithTheOthersStopped) {
  for (HWND active : {mainWindow, toolDialogWindow}) {
    SetActiveWindow(active);
    PostMessage(probe, kLook, IDYES, 0);
    EXPECT_EQ(AskYesNoCancel("Save?"), 1);
    EXPECT_NE(seen.box, active);
    EXPECT_EQ(seen.owner, active);
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_FALSE(seen.toolsEnabled);
    // Afterwards the program's windows take input again.
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_TRUE(IsWindowEnabled(toolDialogWindow));
  }
}

TEST_F(MessageBoxOwner, WithoutAnActiveWindowTheMainWindowOwnsIt) {
  SetActiveWindow(nullptr);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  PostMessage(probe, kLook, IDOK, 0);
  ShowError("Reached end of list!");
  EXPECT_EQ(seen.owner, mainWindow);
  EXPECT_FALSE(seen.toolsEnabled);
}

}  // namespace

// Message boxes: the buttons of each type and what they return, Escape and the close box, the
// text control and task-modal disabling.
#include "support/control_fixture.h"

#include <gtest/gtest.h>

namespace {

using ctltest::Host;
using ctltest::Steps;

// The actions run in order inside the message box's own loop, one for each step of Steps. The last
// one has to end the box, or MessageBox does not return.
struct BoxCase {
  UINT type;
  std::vector<std::function<void()>> actions;
  int expected;
  const char* name;
};

// Looks the box up by its caption at the moment of the call, since it does not exist until
// MessageBox runs. The host windows here carry other captions, so they cannot be mistaken for it.
HWND Box() {
  return ctltest::FindTopLevel("TAVIRO");
}
void Key(UINT vk) {
  ctltest::UserKey(vk);
}
// Posted, not sent, so the step returns first and the box's loop then handles the close as it
// would any queued message.
void Close() {
  PostMessage(Box(), WM_CLOSE, 0, 0);
}

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ReturnsTheButtonsId) {
  const BoxCase& c = GetParam();
  Host host;
  Steps steps(c.actions);
  // Must come before MessageBox, which blocks until the box is dismissed. The posted message waits
  // in the queue until the box's loop picks it up.
  steps.Start();
  int result = MessageBox(nullptr, "Question?", "TAVIRO", c.type | MB_TASKMODAL);
  EXPECT_EQ(result, c.expected) << c.name;
}

// A box with OK alone answers IDOK to Escape and to the close box as well. In the row "tab space",
// Tab moves the focus from OK to Cancel and Space presses it. MB_DEFBUTTON2 makes No the button
// that Enter presses.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTest,
    ::testing::Values(
        BoxCase{MB_OK | MB_ICONSTOP, {[] { Key(VK_RETURN); }}, IDOK, "ok enter"},
        BoxCase{MB_OK, {[] { Key(VK_ESCAPE); }}, IDOK, "ok escape"},
        BoxCase{MB_OK, {Close}, IDOK, "ok close"},
        BoxCase{MB_OKCANCEL, {[] { Key(VK_ESCAPE); }}, IDCANCEL, "okcancel escape"},
        BoxCase{MB_OKCANCEL, {[] { Key(VK_TAB); }, [] { Key(VK_SPACE); }}, IDCANCEL, "tab space"},
        BoxCase{MB_YESNO | MB_ICONQUESTION, {[] { Key(VK_RETURN); }}, IDYES, "yesno enter"},
        // Without Cancel, Escape and the close box do nothing; then "N" answers No.
        BoxCase{MB_YESNO,
                {[] { Key(VK_ESCAPE); }, Close, [] { ctltest::UserType("n"); }},
                IDNO,
                "yesno escape close n"},
        BoxCase{MB_YESNOCANCEL, {Close}, IDCANCEL, "yesnocancel close"},
        BoxCase{MB_YESNOCANCEL | MB_DEFBUTTON2, {[] { Key(VK_RETURN); }}, IDNO, "default 2"},
        BoxCase{MB_YESNOCANCEL, {[] { ctltest::UserAltKey('Y'); }}, IDYES, "alt y"}));

TEST(MessageBoxLayoutTest, TextControlAndButtonsCarryTheirIdsAndTaskModalDisablesAll) {
  Host host;
  HWND other = CreateWindowEx(0, "CTLTEST_HOST", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              200, 100, nullptr, nullptr, nullptr, nullptr);
  std::string text;
  // Each flag starts as the opposite of what is expected, so the test fails if the step that reads
  // them never runs.
  bool hostEnabled = true, otherEnabled = true, hasYes = false, hasNo = false, hasCancel = true;
  RECT box = {}, label = {};
  const char* message =
      "A long message that has to be wrapped onto more than one line because it is far wider "
      "than three fifths of the screen would allow for one line of text in the box.";
  // The first step reads the box's state into the locals while the box is up, because its controls
  // are gone once MessageBox returns. The second step presses Enter for the default button, Yes.
  // The locals are captured by reference and so must outlive the call.
  Steps steps({[&] {
                 HWND b = Box();
                 text = ctltest::TextOf(GetDlgItem(b, 65535));
                 hasYes = GetDlgItem(b, IDYES) != nullptr;
                 hasNo = GetDlgItem(b, IDNO) != nullptr;
                 hasCancel = GetDlgItem(b, IDCANCEL) != nullptr;
                 hostEnabled = IsWindowEnabled(host.window);
                 otherEnabled = IsWindowEnabled(other);
                 GetWindowRect(b, &box);
                 GetWindowRect(GetDlgItem(b, 65535), &label);
               },
               [] { Key(VK_RETURN); }});
  steps.Start();
  int result =
      MessageBox(host.window, message, "TAVIRO", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
  EXPECT_EQ(result, IDYES);
  EXPECT_EQ(text, message);
  EXPECT_TRUE(hasYes);
  EXPECT_TRUE(hasNo);
  EXPECT_FALSE(hasCancel);
  EXPECT_FALSE(hostEnabled);
  EXPECT_FALSE(otherEnabled);
  // Both windows must be usable again once the box has gone, not just the owner.
  EXPECT_TRUE(IsWindowEnabled(host.window));
  EXPECT_TRUE(IsWindowEnabled(other));
  // Wrapped: the text is taller than one line, and the box sits in the middle of the screen.
  EXPECT_GT(label.bottom - label.top, 20);
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  // One pixel of slack covers the integer halving of the two sums.
  EXPECT_LE(std::abs((box.left + box.right) / 2 - screenW / 2), 1);
  DestroyWindow(other);
}

// The counterpart of the task-modal case: with MB_APPLMODAL the unrelated top-level window stays
// enabled while the owner is disabled. Again the flags start at the opposite values.
TEST(MessageBoxLayoutTest, ApplicationModalDisablesOnlyTheOwner) {
  Host host;
  HWND other = CreateWindowEx(0, "CTLTEST_HOST", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              200, 100, nullptr, nullptr, nullptr, nullptr);
  bool hostEnabled = true, otherEnabled = false;
  Steps steps({[&] {
                 hostEnabled = IsWindowEnabled(host.window);
                 otherEnabled = IsWindowEnabled(other);
               },
               [] { Key(VK_RETURN); }});
  steps.Start();
  EXPECT_EQ(MessageBox(host.window, "Hi", "TAVIRO", MB_OK | MB_APPLMODAL), IDOK);
  EXPECT_FALSE(hostEnabled);
  EXPECT_TRUE(otherEnabled);
  DestroyWindow(other);
}

}  // namespace

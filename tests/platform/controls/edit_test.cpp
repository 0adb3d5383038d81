// The single-line edit field as a window: typing, keys, selection, clipboard, the modified
// flag, the limit, the width limit without automatic scrolling and its notifications.
#include "support/control_fixture.h"
#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

using ctltest::Host;
using ctltest::TextOf;

// Drives edit fields with characters, keys, mouse and edit messages and reads back text,
// selection, flags and the notices sent to the parent. A key message names only its own key, so
// Modifier holds Shift or Ctrl down in the layer's key state for as long as it is in scope. The
// closing brace releases the key, and the blocks are kept short so that later keys arrive plain.
struct Modifier {
  explicit Modifier(int key) : key_(key) { taviro::user::SetKeyDown(key, true); }
  ~Modifier() { taviro::user::SetKeyDown(key_, false); }
  int key_;
};

TEST(EditTest, TypingSetsTheModifiedFlagAndSetTextClearsIt) {
  Host host;
  HWND edit = host.Add("EDIT", "", ES_AUTOHSCROLL, 200, 5, 5, 200, 20, WS_EX_CLIENTEDGE);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, DLGC_WANTCHARS);
  SetFocus(edit);
  ctltest::Pump();
  EXPECT_EQ(host.Count(WM_COMMAND, 200, EN_SETFOCUS), 1);
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  ctltest::TypeText(edit, "abc");
  EXPECT_EQ(TextOf(edit), "abc");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 3);
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  // One notice for each of the three characters typed.
  EXPECT_EQ(host.Count(WM_COMMAND, 200, EN_CHANGE), 3);
  SetWindowText(edit, "new");
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(TextOf(edit), "new");
  SendMessage(edit, EM_SETMODIFY, TRUE, 0);
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  // WM_GETTEXT never writes past the buffer and stays terminated.
  char small[3] = {'x', 'x', 'x'};
  // Three bytes hold two characters and the terminator; the returned length leaves the terminator
  // out.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, (LPARAM)small), 2);
  EXPECT_STREQ(small, "ne");
  SetFocus(host.window);
  ctltest::Pump();
  EXPECT_EQ(host.Count(WM_COMMAND, 200, EN_KILLFOCUS), 1);
}

TEST(EditTest, KeysMoveSelectAndDelete) {
  Host host;
  HWND edit = host.Add("EDIT", "hello world", ES_AUTOHSCROLL, 200, 5, 5, 200, 20);
  SetFocus(edit);
  ctltest::PressKey(edit, VK_END);
  {
    Modifier shift(VK_SHIFT);
    // End put the caret at 11; five steps left with Shift held stretch the selection back to 6,
    // which covers "world".
    for (int i = 0; i < 5; ++i) ctltest::PressKey(edit, VK_LEFT);
  }
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 11u);
  // The first character typed replaces the selection, the others follow it.
  ctltest::TypeText(edit, "there");
  EXPECT_EQ(TextOf(edit), "hello there");
  ctltest::PressKey(edit, VK_HOME);
  ctltest::PressKey(edit, VK_DELETE);
  EXPECT_EQ(TextOf(edit), "ello there");
  ctltest::PressKey(edit, VK_END);
  // Backspace arrives as a character: two of them take "re" off the end.
  ctltest::TypeText(edit, "\b\b");
  EXPECT_EQ(TextOf(edit), "ello the");
  // Control characters insert nothing.
  ctltest::TypeText(edit, "\x01\t\r");
  EXPECT_EQ(TextOf(edit), "ello the");
}

TEST(EditTest, ClipboardCutCopyPasteAndSelectAll) {
  Host host;
  HWND edit = host.Add("EDIT", "copy me", ES_AUTOHSCROLL, 200, 5, 5, 200, 20);
  SetFocus(edit);
  {
    Modifier control(VK_CONTROL);
    ctltest::PressKey(edit, 'A');
    ctltest::PressKey(edit, 'C');
  }
  // Puts the caret behind the text and drops the selection, so that the paste adds to the text
  // instead of replacing it.
  SendMessage(edit, EM_SETSEL, 7, 7);
  {
    Modifier control(VK_CONTROL);
    ctltest::PressKey(edit, 'V');
  }
  EXPECT_EQ(TextOf(edit), "copy mecopy me");
  // Cuts "copy", which also replaces "copy me" on the clipboard; the last paste depends on that.
  SendMessage(edit, EM_SETSEL, 0, 4);
  {
    Modifier control(VK_CONTROL);
    ctltest::PressKey(edit, 'X');
  }
  EXPECT_EQ(TextOf(edit), " mecopy me");
  // From 0 to -1 selects everything, so the paste leaves nothing of the old text.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), "copy");
}

TEST(EditTest, LimitStopsTypingAndPastingButNotSetText) {
  Host host;
  HWND edit = host.Add("EDIT", "", ES_AUTOHSCROLL, 200, 5, 5, 200, 20);
  SendMessage(edit, EM_LIMITTEXT, 4, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 4);
  ctltest::TypeText(edit, "123456");
  EXPECT_EQ(TextOf(edit), "1234");
  EXPECT_GT(host.Count(WM_COMMAND, 200, EN_MAXTEXT), 0);
  // Seven characters go in although the limit is still 4: it binds the user's input, not the
  // program's.
  SetWindowText(edit, "1234567");
  EXPECT_EQ(TextOf(edit), "1234567");
  SendMessage(edit, EM_LIMITTEXT, 0, 0);  // 0: as much as a field holds
  EXPECT_GT(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
}

TEST(EditTest, WithoutAutoScrollTextStopsAtTheFieldsWidth) {
  Host host;
  // Style 0 leaves out ES_AUTOHSCROLL, the only difference in style from the wide field below,
  // which has the same 40 pixels.
  HWND narrow = host.Add("EDIT", "", 0, 200, 5, 5, 40, 20);
  ctltest::TypeText(narrow, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  std::string kept = TextOf(narrow);
  EXPECT_GT(kept.size(), 0u);
  // How many letters fit depends on the font, so the test only asks for some but not all 30.
  EXPECT_LT(kept.size(), 30u);
  HWND wide = host.Add("EDIT", "", ES_AUTOHSCROLL, 201, 5, 30, 40, 20);
  ctltest::TypeText(wide, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(TextOf(wide).size(), 30u);
}

TEST(EditTest, MouseSelectsFromPressToRelease) {
  Host host;
  HWND edit = host.Add("EDIT", "abcdefghij", ES_AUTOHSCROLL, 200, 5, 5, 300, 20);
  SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 8));
  // x = 290 lies far behind the ten letters, so the selection ends at the end of the text, 10,
  // while the press at x = 1 fixed its start at 0.
  SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(290, 8));
  SendMessage(edit, WM_LBUTTONUP, 0, MAKELPARAM(290, 8));
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 9, end = 0;
  SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 10u);
}

}  // namespace

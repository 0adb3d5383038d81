// Buttons driven by mouse and keyboard messages: clicks and their notifications, check boxes,
// radio groups, the pressed state and owner drawing.
#include "support/control_fixture.h"

#include <gtest/gtest.h>

namespace {

using ctltest::Host;

// Sends mouse, keyboard and button messages straight to button windows, then compares the notices
// the parent recorded with the state the button reports. The counts in a host add up over its
// whole life, so a later expectation includes earlier clicks unless the test clears the list
// first. Tests that look at drawing call Pump before they check, because painting arrives through
// messages. The colour test registers a window class of its own, as it needs a parent that answers
// a message in its own way.
TEST(ButtonTest, ClickInsideNotifiesOnceAndOutsideReleaseDoesNot) {
  Host host;
  HWND button = host.Add("BUTTON", "Go", BS_PUSHBUTTON, 10, 5, 5, 80, 24);
  ASSERT_NE(button, nullptr);
  ctltest::Click(button, 10, 10);
  EXPECT_EQ(host.Count(WM_COMMAND, 10, BN_CLICKED), 1);
  // Nothing here calls SetFocus: the click itself has to bring the focus.
  EXPECT_EQ(GetFocus(), button);
  // Press inside, move out, release outside: no click, and the button is up again.
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // The state word also carries other bits, such as the focus, so the pushed bit is masked out
  // instead of comparing the whole value.
  EXPECT_TRUE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The button is 80 wide, so x = 200 lies outside it. The message still goes to the button
  // because it is sent to its handle directly.
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
  EXPECT_FALSE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
  // This is the total so far: still the 1 from the first click, so the release outside added
  // nothing.
  EXPECT_EQ(host.Count(WM_COMMAND, 10, BN_CLICKED), 1);
  // Space clicks on its release.
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(host.Count(WM_COMMAND, 10, BN_CLICKED), 1);
  SendMessage(button, WM_KEYUP, VK_SPACE, 1);
  EXPECT_EQ(host.Count(WM_COMMAND, 10, BN_CLICKED), 2);
  // A disabled button hears nothing of BM_CLICK.
  EnableWindow(button, FALSE);
  SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(host.Count(WM_COMMAND, 10, BN_CLICKED), 2);
}

// A double click comes as press, release, double-click press, release.
TEST(ButtonTest, SecondClickOfADoubleClickByButtonType) {
  // The second press and release give either another BN_CLICKED (2, 0) or one BN_DBLCLK in its
  // place (1, 1), depending on the button type.
  struct Case {
    LONG style;
    int clicked;  // BN_CLICKED after the double click
    int doubled;  // BN_DBLCLK after it
  } cases[] = {
      {BS_PUSHBUTTON, 2, 0},      {BS_OWNERDRAW, 1, 1},    {BS_RADIOBUTTON, 1, 1},
      {BS_AUTORADIOBUTTON, 1, 1}, {BS_AUTOCHECKBOX, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // A new host for each case starts both counts at zero.
    Host host;
    HWND button = host.Add("BUTTON", "B", c.style, 40, 5, 5, 60, 20);
    ASSERT_NE(button, nullptr);
    ctltest::Click(button, 5, 5);
    SendMessage(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(host.Count(WM_COMMAND, 40, BN_CLICKED), c.clicked);
    EXPECT_EQ(host.Count(WM_COMMAND, 40, BN_DBLCLK), c.doubled);
    EXPECT_FALSE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // A capture left behind would keep drawing later mouse input to this button.
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST(ButtonTest, AutoCheckBoxTogglesAndPlainCheckBoxLeavesItToTheProgram) {
  Host host;
  HWND automatic = host.Add("BUTTON", "V", BS_AUTOCHECKBOX, 203, 5, 5, 40, 18);
  HWND plain = host.Add("BUTTON", "P", BS_CHECKBOX, 204, 5, 30, 40, 18);
  ctltest::Click(automatic, 5, 5);
  EXPECT_EQ(SendMessage(automatic, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The click took the box from unchecked to checked; Space takes it back, and both ways of
  // toggling notify, which makes 2.
  ctltest::PressKey(automatic, VK_SPACE);
  EXPECT_EQ(SendMessage(automatic, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(host.Count(WM_COMMAND, 203, BN_CLICKED), 2);
  ctltest::Click(plain, 5, 5);
  // The plain box reports its click but keeps its state; only BM_SETCHECK below changes it.
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(host.Count(WM_COMMAND, 204, BN_CLICKED), 1);
  // The whole first parameter of a click is the id: notification code 0.
  EXPECT_EQ(host.notices.back().code, BN_CLICKED);
  SendMessage(plain, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Push buttons have no check state.
  HWND push = host.Add("BUTTON", "OK", BS_PUSHBUTTON, 1, 100, 5, 60, 20);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(ButtonTest, AutoRadioButtonsClearTheOthersOfTheirGroupOnly) {
  Host host;
  // WS_GROUP opens a group that runs up to the next control with that style, in creation order: a,
  // b and c form one group, d starts another.
  HWND a = host.Add("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 1, 5, 5, 60, 18);
  HWND b = host.Add("BUTTON", "B", BS_AUTORADIOBUTTON, 2, 5, 25, 60, 18);
  HWND c = host.Add("BUTTON", "C", BS_AUTORADIOBUTTON, 3, 5, 45, 60, 18);
  HWND d = host.Add("BUTTON", "D", BS_AUTORADIOBUTTON | WS_GROUP, 4, 5, 65, 60, 18);
  // d is marked first, so that the later clicks on a and c would show it if they cleared marks
  // beyond their own group.
  ctltest::Click(d, 5, 5);
  ctltest::Click(a, 5, 5);
  ctltest::Click(c, 5, 5);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
  // Works on the id range 1 to 3: button 2 gets the mark and 3 loses it.
  CheckRadioButton(host.window, 1, 3, 2);
  EXPECT_EQ(IsDlgButtonChecked(host.window, 2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(host.window, 3), BST_UNCHECKED);
  CheckDlgButton(host.window, 4, BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(host.window, 4), BST_UNCHECKED);
}

TEST(ButtonTest, OwnerDrawnButtonReportsSelectedDisabledAndFocusStates) {
  Host host;
  HWND button = host.Add("BUTTON", "", BS_OWNERDRAW, 100, 0, 0, 20, 22);
  ASSERT_NE(button, nullptr);
  ctltest::Pump();
  ASSERT_GT(host.Count(WM_DRAWITEM, 100, 0), 0);
  // Drops the notices of the first painting, so that what follows can only come from the press.
  host.notices.clear();
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ctltest::Pump();
  // One press may cause several redraws; a single one that shows both selected and focused is
  // enough.
  bool sawSelected = false;
  for (const ctltest::Notice& n : host.notices)
    if (n.message == WM_DRAWITEM && (n.itemState & ODS_SELECTED) && (n.itemState & ODS_FOCUS))
      sawSelected = true;
  EXPECT_TRUE(sawSelected);
  host.notices.clear();
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ctltest::Pump();
  ASSERT_FALSE(host.notices.empty());
  EXPECT_EQ(host.Count(WM_COMMAND, 100, BN_CLICKED), 1);
  // The click notice sits in the same list, hence the filter. Each redraw after the release must
  // show the button up.
  for (const ctltest::Notice& n : host.notices) {
    if (n.message == WM_DRAWITEM) {
      EXPECT_FALSE(n.itemState & ODS_SELECTED);
    }
  }
  host.notices.clear();
  EnableWindow(button, FALSE);
  InvalidateRect(button, nullptr, TRUE);
  ctltest::Pump();
  ASSERT_GT(host.Count(WM_DRAWITEM, 100, 0), 0);
  // Relies on the drawing request being the last notice recorded; the check above makes sure the
  // list is not empty.
  EXPECT_TRUE(host.notices.back().itemState & ODS_DISABLED);
  EXPECT_EQ(host.notices.back().itemAction, (UINT)ODA_DRAWENTIRE);
}

TEST(ButtonTest, ColourMessagesReachTheParent) {
  // Static, because a lambda can only become a plain window procedure if it captures nothing.
  static int asked = 0;
  static HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  WNDCLASS wc = {};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // A check box asks for its colours with the message for static controls, and the brush
    // returned is used for its background.
    if (m == WM_CTLCOLORSTATIC) {
      ++asked;
      return (LRESULT)brush;
    }
    return DefWindowProc(w, m, wp, lp);
  };
  wc.lpszClassName = "CTLTEST_COLOURS";
  ctltest::StartSession();
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, "CTLTEST_COLOURS", "Colours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND check = CreateWindowEx(0, "BUTTON", "1", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 60,
                              20, parent, (HMENU)204, nullptr, nullptr);
  UpdateWindow(check);
  ctltest::Pump();
  EXPECT_GT(asked, 0);
  // The brush fills the box's background: its far corner shows the parent's colour.
  HDC dc = GetDC(check);
  // Column 59 is the last one of a control 60 wide.
  EXPECT_EQ(GetPixel(dc, 59, 0), RGB(1, 2, 3));
  ReleaseDC(check, dc);
  DestroyWindow(parent);
}

}  // namespace

// Group boxes let the mouse through: clicks on the controls inside a group box reach them,
// although the box lies above them in the z-order.
#include "support/control_fixture.h"
#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

using ctltest::Host;

POINT CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A left click as a user gives it, routed by the layer to the window under the point.
void UserClick(POINT p) {
  taviro::user::MouseMove(p);
  taviro::user::MouseButton(0, true, false, p);
  taviro::user::MouseButton(0, false, false, p);
  ctltest::Pump();
}

struct GroupFixture {
  Host host;
  HWND group, check, radioA, radioB;
  GroupFixture() {
    ctltest::StartSession();
    // Created first, so above the others, as the box of a dialog template is.
    group = host.Add("BUTTON", "Filter tags", BS_GROUPBOX, 10, 5, 5, 200, 90);
    check = host.Add("BUTTON", "&V", BS_AUTOCHECKBOX | WS_TABSTOP, 11, 15, 25, 40, 18);
    radioA = host.Add("BUTTON", "&And", BS_AUTORADIOBUTTON | WS_GROUP, 12, 15, 55, 70, 18);
    radioB = host.Add("BUTTON", "&Or", BS_AUTORADIOBUTTON, 13, 100, 55, 70, 18);
  }
};

TEST(GroupBoxClickTest, ClicksReachTheButtonsInsideTheBox) {
  GroupFixture f;
  UserClick(CentreOf(f.check));
  EXPECT_EQ(SendMessage(f.check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(f.host.Count(WM_COMMAND, 11, BN_CLICKED), 1);
  UserClick(CentreOf(f.radioB));
  EXPECT_EQ(SendMessage(f.radioB, BM_GETCHECK, 0, 0), BST_CHECKED);
  UserClick(CentreOf(f.radioA));
  EXPECT_EQ(SendMessage(f.radioA, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(f.radioB, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  UserClick(CentreOf(f.check));
  EXPECT_EQ(SendMessage(f.check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetFocus(), f.check);
}

TEST(GroupBoxClickTest, PointLookupsSkipTheTransparentBoxAsDocumented) {
  GroupFixture f;
  EXPECT_EQ(SendMessage(f.group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(WindowFromPoint(CentreOf(f.check)), f.check);
  // Inside the box where no control lies: the window below the box, its parent.
  POINT empty = {0, 0};
  ClientToScreen(f.host.window, &empty);
  empty.x += 150;
  empty.y += 30;
  EXPECT_EQ(WindowFromPoint(empty), f.host.window);
  // ChildWindowFromPoint takes a transparent area as part of the control; the box is on top.
  POINT client = {30, 34};
  EXPECT_EQ(ChildWindowFromPoint(f.host.window, client), f.group);
  // Only the group box is transparent: a push button answers for its client area.
  HWND push = f.host.Add("BUTTON", "OK", BS_PUSHBUTTON, 1, 220, 5, 60, 20);
  EXPECT_EQ(WindowFromPoint(CentreOf(push)), push);
}

}  // namespace

// The list box and the mouse wheel: three lines a notch, as Windows scrolls by default, and a
// fine-grained wheel's small deltas add up to those lines.
#include "support/control_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ctltest::Host;

TEST(ListBoxWheelTest, ThreeLinesANotch) {
  struct Case {
    int deltas[3];  // WM_MOUSEWHEEL deltas in turn, from the top index start
    int start;
    int top;  // the top index after them
  } cases[] = {
      {{-WHEEL_DELTA, 0, 0}, 0, 3},
      {{-WHEEL_DELTA, -WHEEL_DELTA, 0}, 0, 6},
      {{WHEEL_DELTA, 0, 0}, 9, 6},
      {{-WHEEL_DELTA / 2, 0, 0}, 0, 0},  // half a notch: nothing yet
      {{-WHEEL_DELTA / 2, -WHEEL_DELTA / 2, 0}, 0, 3},
      {{-2 * WHEEL_DELTA, 0, 0}, 0, 6},
      {{WHEEL_DELTA, 0, 0}, 1, 0},  // not beyond the first line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.top);
    Host host;
    HWND box = host.Add("LISTBOX", "", WS_VSCROLL | LBS_NOTIFY, 20, 5, 5, 120, 80);
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 40; ++i)
      SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SendMessage(box, LB_SETTOPINDEX, c.start, 0);
    ASSERT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), c.start);
    for (int delta : c.deltas)
      if (delta) SendMessage(box, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(10, 10));
    EXPECT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), c.top);
  }
}

}  // namespace

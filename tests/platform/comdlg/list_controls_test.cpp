// The LISTBOX and COMBOBOX classes driven by messages in a headless session: sorting, finding,
// selecting, the keyboard and the notifications their parent gets.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Global because the window procedure is a plain function and cannot reach the fixture. SetUp
// empties it for each test.
std::vector<std::pair<int, int>> notices;  // (control id, notification code)

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // WM_COMMAND carries the control's id in the low word and the notification in the high word;
    // the list box has id 5 and the combo box id 6.
    notices.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The window class is registered once for the suite, while each test gets its own parent window
// with an empty, sorted list box in it.
class ListControls : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to be set before the first window is made, so that the session runs without a display.
    setenv("TAVIRO_DRIVER", "headless", 1);
    WNDCLASS wc = {};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "LIST_HOST";
    RegisterClass(&wc);
  }
  void SetUp() override {
    host = CreateWindow("LIST_HOST", "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    // The height holds four rows of 13 pixels plus 2 pixels of sunken edge above and below. For a
    // child window the menu parameter carries the control id.
    list = CreateWindowEx(WS_EX_CLIENTEDGE, "LISTBOX", "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 10, 10, 120,
                          4 * 13 + 4, host, (HMENU)(INT_PTR)5, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Cleared last, so that anything sent while the windows were made is not counted.
    notices.clear();
  }
  // Destroying the parent destroys the list box with it.
  void TearDown() override { DestroyWindow(host); }
  std::string Text(int index) {
    // LB_GETTEXT is given no buffer size, so the texts used in these tests must stay below 64
    // characters.
    char buffer[64] = "";
    if (SendMessage(list, LB_GETTEXT, index, (LPARAM)buffer) == LB_ERR) return "<err>";
    return buffer;
  }
  LRESULT Add(const char* text) { return SendMessage(list, LB_ADDSTRING, 0, (LPARAM)text); }
  // Counts by code alone, without regard to the control. LBN_SELCHANGE and CBN_SELCHANGE have the
  // same value, so a test with both controls must clear the notices first.
  int Count(int code) const {
    int n = 0;
    for (auto& notice : notices) n += notice.second == code;
    return n;
  }
  HWND host = nullptr;
  HWND list = nullptr;
};

TEST_F(ListControls, SortsFindsAndDeletes) {
  for (const char* text : {"pear", "Apple", "banana", "apricot", "cherry", "Blueberry"}) Add(text);
  const char* sorted[] = {"Apple", "apricot", "banana", "Blueberry", "cherry", "pear"};
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(i), sorted[i]);
  // Index 3 is "Blueberry" with 9 letters; index 6 is one past the end.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 3, 0), 9);
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 6, 0), LB_ERR);
  // A start of -1 searches from the first item. The match is by prefix and ignores case, so "AP"
  // finds "Apple".
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, -1, (LPARAM) "AP"), 0);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, (LPARAM) "ap"), 1);  // starts after 0
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 1, (LPARAM) "ap"), 0);  // wraps round
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, -1, (LPARAM) "BANANA"), 2);
  // "banan" is only a prefix of "banana", which the exact search does not accept.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, -1, (LPARAM) "banan"), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, -1, (LPARAM) "ch"), 4);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
  // The result is the number of items left. With "apricot" gone, the selected "cherry" moves from
  // index 4 to 3.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 5);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);  // the selection moved with its item
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, (LPARAM) "zzz"), 0);  // no sorting here
  EXPECT_EQ(Text(0), "zzz");
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 99, (LPARAM) "x"), LB_ERR);
  // An index out of range is an error and also clears the selection, as the next check shows.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 42, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Count(LBN_SELCHANGE), 0);  // only the user's changes are notified
}

TEST_F(ListControls, KeyboardAndFirstLetterNotify) {
  RECT before, after;
  // Measured while the list is empty and shows no scroll bar.
  GetClientRect(list, &before);
  for (const char* text : {"a1", "a2", "b1", "b2", "c1", "c2", "c3", "d1"}) Add(text);
  GetClientRect(list, &after);  // more items than fit: the scroll bar takes its room
  EXPECT_EQ(before.right - after.right, GetSystemMetrics(SM_CXVSCROLL));
  // With nothing selected, the first Down chooses item 0 and does not skip to item 1.
  SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  SendMessage(list, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 7);
  // Four rows fit, so item 7 is visible only when the top item is 4 or later.
  EXPECT_GE(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);  // scrolled into view
  SendMessage(list, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessage(list, WM_CHAR, 'c', 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
  SendMessage(list, WM_CHAR, 'C', 0);  // the next one with that letter
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);
  // Page Down from item 5 stops at the last item, 7.
  SendMessage(list, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 7);
  // One each for Down, End, Home, the two letters and Page Down.
  EXPECT_EQ(Count(LBN_SELCHANGE), 6);
  SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);  // at the end: no change, no notification
  EXPECT_EQ(Count(LBN_SELCHANGE), 6);
  SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Count(LBN_DBLCLK), 1);
}

TEST_F(ListControls, DropDownListKeepsItsChoice) {
  // The height of 100 given here is that of the dropped state; the closed window is only as high
  // as its field.
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                            150, 10, 120, 100, host, (HMENU)(INT_PTR)6, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  RECT rect;
  GetWindowRect(combo, &rect);
  EXPECT_LT(rect.bottom - rect.top, 40);  // the field, not the dropped height
  // The scroll bar style asked for belongs to the dropped list, so the field must not keep it.
  EXPECT_FALSE(GetWindowLong(combo, GWL_STYLE) & WS_VSCROLL);
  for (const char* text : {"Text (*.txt)", "All files (*.*)"})
    SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)text);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
  // Adding items selects none of them.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1, 0), 1);
  char text[64] = "";
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 0, (LPARAM)text), 12);
  EXPECT_STREQ(text, "Text (*.txt)");
  // The window text of this kind of combo box is the text of the selected item.
  GetWindowText(combo, text, sizeof(text));
  EXPECT_STREQ(text, "All files (*.*)");
  // From here on only the key presses are counted, not what the set-up above may have sent.
  notices.clear();
  SendMessage(combo, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Count(CBN_SELCHANGE), 1);
  SendMessage(combo, WM_KEYDOWN, VK_UP, 0);  // already first
  EXPECT_EQ(Count(CBN_SELCHANGE), 1);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  // Emptying the list also clears the text in the field.
  EXPECT_EQ(GetWindowTextLength(combo), 0);
}

}  // namespace

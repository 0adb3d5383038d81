// The default push button's black frame: it stays on the dialog's default button while the
// focus is on a control that is not a push button, and moves to a push button that has the focus.
#include "support/control_fixture.h"
#include "platform/user/window.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ctltest::Steps;
using ctltest::UserKey;

HWND dialogWindow = nullptr;

INT_PTR CALLBACK FrameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      dialogWindow = dialog;
      ShowWindow(dialog, SW_SHOWNORMAL);
      SetFocus(GetDlgItem(dialog, IDHELP));
      return FALSE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, (INT_PTR)wParam);
      return TRUE;
    default:
      return FALSE;
  }
}

// The mouse as a user moves it: through the layer's routing to the window under the point.
void UserClickAt(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  taviro::user::MouseMove(p);
  taviro::user::MouseButton(0, true, false, p);
  taviro::user::MouseButton(0, false, false, p);
}

// Which of OK, Cancel and Help carry the default style, and whether each shows a black frame
// on the screen (its top-left corner pixel), as one text: "O" for a framed OK and so on.
std::string Framed() {
  std::string seen;
  const int ids[] = {IDOK, IDCANCEL, IDHELP};
  const char names[] = "OCH";
  for (int i = 0; i < 3; ++i) {
    HWND button = GetDlgItem(dialogWindow, ids[i]);
    bool styled = (GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    HDC dc = GetDC(button);
    COLORREF corner = GetPixel(dc, 0, 0);
    ReleaseDC(button, dc);
    bool black = corner == RGB(0, 0, 0);
    if (styled != black) seen += "!";  // style and pixels disagree
    if (styled) seen += names[i];
  }
  return seen;
}

TEST(DefaultFrameTest, FrameFollowsPushButtonFocusAndReturnsToTheDefaultElsewhere) {
  ctltest::StartSession();
  ctltest::Host host;
  std::vector<std::string> seen;
  auto note = [&] {
    ctltest::Pump();
    seen.push_back(Framed() + ":" + std::to_string(GetDlgCtrlID(GetFocus())));
  };
  auto click = [](int id) { return [id] { UserClickAt(GetDlgItem(dialogWindow, id)); }; };
  Steps steps({note, click(IDC_EXP_PREFIX), note, [] { UserKey(VK_TAB); }, note,
               [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB); }, note, click(IDHELP), note,
               [] { UserKey(VK_TAB); }, note, click(IDC_EXP_SUFFIX), note,
               [] { UserKey(VK_ESCAPE); }});
  steps.Start();
  INT_PTR result =
      DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_EXPORT), host.window, FrameDlgProc, 0);
  EXPECT_EQ(result, IDCANCEL);
  const std::string prefix = std::to_string(IDC_EXP_PREFIX);
  const std::string suffix = std::to_string(IDC_EXP_SUFFIX);
  const std::string header = std::to_string(IDC_EXP_HEADER);
  std::vector<std::string> expected = {
      "H:" + std::to_string(IDHELP),    // the procedure focused Help
      "O:" + prefix,                    // an edit field: back to the default button
      "O:" + suffix,                    // still an edit field
      "O:" + std::to_string(IDOK),      // OK itself
      "C:" + std::to_string(IDCANCEL),  // another push button takes the frame
      "H:" + std::to_string(IDHELP),    // clicked
      "O:" + header,                    // a check box: the default button again
      "O:" + suffix,                    // clicked into an edit field
  };
  EXPECT_EQ(seen, expected);
}

TEST(DefaultFrameTest, AnyOtherControlWithTheFocusGivesTheFrameBack) {
  ctltest::StartSession();
  ctltest::Host host;
  std::string withCancel, withList;
  HWND list = nullptr;
  Steps steps({[&] {
                 // A control of a class that tells the dialog nothing itself.
                 list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4,
                                       40, 30, dialogWindow, (HMENU)(INT_PTR)950, nullptr, nullptr);
                 SetFocus(GetDlgItem(dialogWindow, IDCANCEL));
               },
               [&] {
                 ctltest::Pump();
                 withCancel = Framed();
                 SetFocus(list);
               },
               [&] {
                 ctltest::Pump();
                 withList = Framed();
               },
               [] { UserKey(VK_ESCAPE); }});
  steps.Start();
  DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_EXPORT), host.window, FrameDlgProc, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(withCancel, "C");
  EXPECT_EQ(withList, "O");
}

}  // namespace

// Dialogs of the program's resources run by the dialog manager: focus after WM_INITDIALOG, the
// tab order, Enter and Escape, arrows in a radio group, mnemonics, the close box, nested modal
// loops with their disabled owners and a modeless dialog fed through IsDialogMessage.
#include "support/control_fixture.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ctltest::Host;
using ctltest::Steps;
using ctltest::UserKey;

// Runs dialogs in their modal loop while a list of steps plays the user, then checks what the
// dialog procedure saw and what the loop returned. RunDialog points the shared run at the test's
// record, starts the steps and blocks in DialogBoxParam; TestDlgProc writes the dialog's handle
// and its commands into that record. One of the steps has to end the dialog, or the call does not
// come back. The modeless test sets run itself and pumps the messages by hand.
struct DialogRun {
  int focusId = 0;  // set in WM_INITDIALOG, which then returns FALSE
  std::vector<WPARAM> commands;
  HWND dialog = nullptr;
};
// The only link from the dialog procedure to the running test, since the creation parameter is 0.
// It must be set before a dialog is created, because WM_INITDIALOG already writes through it.
DialogRun* run = nullptr;

INT_PTR CALLBACK TestDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      run->dialog = dialog;
      ShowWindow(dialog, SW_SHOWNORMAL);
      // FALSE tells the dialog manager to keep the focus set here; with TRUE it focuses the first
      // tab stop itself. A focusId of 0 asks for that second way.
      if (run->focusId) {
        SetFocus(GetDlgItem(dialog, run->focusId));
        return FALSE;
      }
      return TRUE;
    case WM_COMMAND:
      // Keeps the whole parameter, id and notification code together, so that an EN_CHANGE of a
      // field can be told from a button's click.
      run->commands.push_back(wParam);
      // Matches only with notification code 0, a click. The added 100 marks results that came
      // through this line: Cancel, id 2, ends the dialog with 102.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, (INT_PTR)wParam + 100);
      return TRUE;
    default:
      return FALSE;
  }
}

int FocusId() {
  return GetDlgCtrlID(GetFocus());
}

// Returns the value given to EndDialog. The steps and the record must live until the modal loop is
// over, which holds because this call blocks until then.
INT_PTR RunDialog(Host& host, int id, DialogRun& r, std::vector<std::function<void()>> steps) {
  run = &r;
  Steps s(std::move(steps));
  // Has to come before DialogBoxParam, which returns only when the dialog has ended.
  s.Start();
  INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(id), host.window, TestDlgProc, 0);
  run = nullptr;
  return result;
}

TEST(DialogTest, TabVisitsTheTabStopsInTemplateOrderAndShiftTabGoesBack) {
  Host host;
  DialogRun r;
  std::vector<int> seen;
  // Reading the focus is a step of its own, as a key is only queued by UserKey and takes effect
  // once the loop has handled it.
  auto note = [&] { seen.push_back(FocusId()); };
  INT_PTR result = RunDialog(
      host, IDD_EXPORT, r,
      {note, [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB); },
       note, [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB); },
       note, [] { UserKey(VK_TAB); }, note, [] { UserKey(VK_TAB, true); }, note,
       [] { UserKey(VK_ESCAPE); }});
  EXPECT_EQ(result, IDCANCEL + 100);
  // Nine readings: the start, one after each of seven Tabs, the last of which wraps from Help to
  // the first stop, and one after Shift+Tab, which wraps back to Help.
  std::vector<int> expected = {IDC_EXP_HEADER, IDC_EXP_USEFILTER, IDC_EXP_PREFIX, IDC_EXP_SUFFIX,
                               IDOK,           IDCANCEL,          IDHELP,         IDC_EXP_HEADER,
                               IDHELP};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(IsWindowEnabled(host.window));
}

TEST(DialogTest, EnterPressesTheDefaultButtonFromAnEditField) {
  Host host;
  DialogRun r;
  r.focusId = IDC_EXP_PREFIX;
  int focusAtStart = 0;
  INT_PTR result = RunDialog(host, IDD_EXPORT, r,
                             {[&] { focusAtStart = FocusId(); }, [] { ctltest::UserType("pre"); },
                              [] { UserKey(VK_RETURN); }});
  EXPECT_EQ(focusAtStart, IDC_EXP_PREFIX);  // the procedure's own focus, as it returned FALSE
  EXPECT_EQ(result, IDOK + 100);
  // OK's click came while the field had typed text (its EN_CHANGE notices came first).
  auto ok = std::find(r.commands.begin(), r.commands.end(), (WPARAM)IDOK);
  ASSERT_NE(ok, r.commands.end());
  auto change = std::find(r.commands.begin(), r.commands.end(),
                          (WPARAM)MAKEWPARAM(IDC_EXP_PREFIX, EN_CHANGE));
  // Compares positions in the recorded order: the first change notice must stand before OK's
  // click.
  EXPECT_LT(change - r.commands.begin(), ok - r.commands.begin());
}

TEST(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
  Host host;
  DialogRun r;
  r.focusId = IDC_HELPBUTTON;
  // Both start at the opposite of what is expected, so a step that never ran fails the test.
  bool helpFramed = false, okFramed = true;
  INT_PTR result =
      RunDialog(host, IDD_EXPORT, r,
                {[&] {
                   // The low four bits of the style hold the button type.
                   helpFramed = (GetWindowLong(GetDlgItem(r.dialog, IDHELP), GWL_STYLE) & 0xF) ==
                                BS_DEFPUSHBUTTON;
                   okFramed = (GetWindowLong(GetDlgItem(r.dialog, IDOK), GWL_STYLE) & 0xF) ==
                              BS_DEFPUSHBUTTON;
                 },
                 [] { UserKey(VK_RETURN); }, [] { UserKey(VK_ESCAPE); }});
  EXPECT_TRUE(helpFramed);
  EXPECT_FALSE(okFramed);
  ASSERT_GE(r.commands.size(), 2u);
  // Enter went to Help and not to OK. Help's command does not end the dialog, so Escape is needed
  // to close it and adds the second command.
  EXPECT_EQ(r.commands[0], (WPARAM)IDHELP);
  EXPECT_EQ(result, IDCANCEL + 100);
}

TEST(DialogTest, ArrowsSelectWithinTheRadioGroupAndAltMnemonicsClick) {
  Host host;
  DialogRun r;
  r.focusId = IDC_OPT_ANDTAGS;
  UINT orChecked = 0, andChecked = 1, recurse = 0;
  INT_PTR result = RunDialog(host, IDD_OPTIONS, r,
                             {[] { UserKey(VK_RIGHT); },
                              [&] {
                                // One arrow key both moves the focus to the next radio button and
                                // checks it, which clears the first.
                                orChecked = IsDlgButtonChecked(r.dialog, IDC_OPT_ORTAGS);
                                andChecked = IsDlgButtonChecked(r.dialog, IDC_OPT_ANDTAGS);
                              },
                              [] { ctltest::UserAltKey('R'); },
                              [&] { recurse = IsDlgButtonChecked(r.dialog, IDC_OPT_RECURSE); },
                              [] { UserKey(VK_ESCAPE); }});
  EXPECT_EQ(orChecked, BST_CHECKED);
  EXPECT_EQ(andChecked, BST_UNCHECKED);
  EXPECT_EQ(recurse, BST_CHECKED);
  EXPECT_EQ(result, IDCANCEL + 100);
}

TEST(DialogTest, TabbingIntoAnEditFieldSelectsItsText) {
  Host host;
  DialogRun r;
  r.focusId = IDC_EXP_PREFIX;
  // Neither value is the expected one, so EM_GETSEL must really fill them in.
  DWORD start = 9, end = 0;
  RunDialog(
      host, IDD_EXPORT, r,
      {[] { ctltest::UserType("pre"); }, [] { UserKey(VK_TAB); }, [] { UserKey(VK_TAB, true); },
       [&] {
         // Typing left the caret behind the text with nothing selected; leaving the field and
         // tabbing back is what selects all three characters, 0 to 3.
         SendDlgItemMessage(r.dialog, IDC_EXP_PREFIX, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
       },
       [] { UserKey(VK_ESCAPE); }});
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
}

TEST(DialogTest, InitDialogReturningTrueFocusesAndSelectsTheFirstTabStop) {
  Host host;
  DialogRun r;
  int focus = 0;
  HWND named = nullptr;
  DWORD start = 9, end = 0;
  RunDialog(host, IDD_JUMP, r,
            {[&] {
               // Read before anything below moves the focus: focusId stayed 0, so the dialog
               // manager chose this control.
               focus = FocusId();
               named = GetDlgItem(r.dialog, IDC_JUMP_NUMBER);
               SetDlgItemText(r.dialog, IDC_JUMP_NUMBER, "12");
               SetFocus(GetDlgItem(r.dialog, IDOK));
               // TRUE says that the first parameter is a window handle rather than a direction.
               SendMessage(r.dialog, WM_NEXTDLGCTL, (WPARAM)named, TRUE);
               SendMessage(named, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
             },
             [] { UserKey(VK_ESCAPE); }});
  EXPECT_EQ(focus, IDC_JUMP_NUMBER);
  EXPECT_EQ(start, 0u);  // WM_NEXTDLGCTL by handle leaves the selection alone
  EXPECT_EQ(end, 0u);
}

TEST(DialogTest, CloseBoxActsAsCancel) {
  Host host;
  DialogRun r;
  // The procedure returns FALSE for WM_CLOSE, so the dialog manager's own handling turns it into a
  // Cancel command, which ends the dialog with 102.
  INT_PTR result = RunDialog(host, IDD_JUMP, r, {[&] { PostMessage(r.dialog, WM_CLOSE, 0, 0); }});
  EXPECT_EQ(result, IDCANCEL + 100);
}

TEST(DialogTest, NestedModalDialogsDisableTheirOwnersUntilTheyEnd) {
  Host host;
  DialogRun outer;
  bool hostEnabledInOuter = true, outerEnabledInInner = true, outerEnabledAfter = false;
  INT_PTR innerResult = 0;
  INT_PTR result =
      RunDialog(host, IDD_EXPORT, outer,
                {[&] {
                   hostEnabledInOuter = IsWindowEnabled(host.window);
                   HWND outerDialog = outer.dialog;
                   DialogRun inner;
                   // The inner dialog must report into its own record; otherwise its WM_INITDIALOG
                   // would overwrite the outer dialog's handle.
                   run = &inner;
                   Steps s({[&] { outerEnabledInInner = IsWindowEnabled(outerDialog); },
                            [] { UserKey(VK_RETURN); }});
                   s.Start();
                   // Blocks inside this step of the outer dialog until the inner one ends, so the
                   // next line sees the state after the owner was enabled again.
                   innerResult = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_JUMP), outerDialog,
                                                TestDlgProc, 0);
                   outerEnabledAfter = IsWindowEnabled(outerDialog);
                   // inner dies with this step, so run must leave it before the outer dialog
                   // handles its Escape.
                   run = &outer;
                 },
                 [] { UserKey(VK_ESCAPE); }});
  EXPECT_FALSE(hostEnabledInOuter);
  EXPECT_FALSE(outerEnabledInInner);
  EXPECT_EQ(innerResult, IDOK + 100);
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_EQ(result, IDCANCEL + 100);
  EXPECT_TRUE(IsWindowEnabled(host.window));
}

TEST(DialogTest, TemplatesAreLaidOutInDialogUnitsOfTheirFont) {
  Host host;
  DialogRun r;
  // The rectangle is in dialog units, 40 wide and 12 high, until MapDialogRect turns it into
  // pixels in place.
  RECT button = {}, mapped = {159, 4, 199, 16};
  RunDialog(host, IDD_CREATELIST, r,
            {[&] {
               GetWindowRect(GetDlgItem(r.dialog, IDOK), &button);
               // A RECT is passed as two points, taking both corners from screen to dialog
               // coordinates.
               MapWindowPoints(nullptr, r.dialog, (LPPOINT)&button, 2);
               MapDialogRect(r.dialog, &mapped);
             },
             [] { UserKey(VK_ESCAPE); }});
  EXPECT_EQ(button.left, mapped.left);
  EXPECT_EQ(button.top, mapped.top);
  EXPECT_EQ(button.right - button.left, mapped.right - mapped.left);
  EXPECT_EQ(button.bottom - button.top, mapped.bottom - mapped.top);
  EXPECT_GT(mapped.right - mapped.left, 40);  // 40 units are wider than 40 pixels
}

TEST(DialogTest, ModelessDialogTakesKeysThroughIsDialogMessage) {
  Host host;
  DialogRun r;
  // Set by hand, as CreateDialogParam sends WM_INITDIALOG before it returns.
  run = &r;
  HWND dialog =
      CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_TOOLDIALOG), host.window, TestDlgProc, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_TRUE(IsWindowEnabled(host.window));  // modeless: the owner stays usable
  // Empties the queue and returns. A message that IsDialogMessage has handled must not be
  // dispatched a second time, hence the continue.
  auto loop = [&] {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessage(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  };
  SetFocus(GetDlgItem(dialog, IDC_TD_BACK));
  loop();
  UserKey(VK_TAB);
  loop();
  EXPECT_EQ(FocusId(), IDC_TD_FORWARD);
  ctltest::UserAltKey('2');
  loop();
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TAG2), BST_CHECKED);
  ctltest::UserType("3");  // a plain letter works as a mnemonic where the focus wants no chars
  loop();
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_TAG3), BST_CHECKED);
  EXPECT_EQ(GetDlgItemInt(dialog, IDC_TD_POSITION, nullptr, FALSE), 0u);  // "1 of 1": no number
  SetDlgItemInt(dialog, IDC_TD_POSITION, 42, FALSE);
  // Starts as FALSE, so the call has to report success itself; the 0 read above could not be told
  // from a real zero.
  BOOL ok = FALSE;
  EXPECT_EQ(GetDlgItemInt(dialog, IDC_TD_POSITION, &ok, FALSE), 42u);
  EXPECT_TRUE(ok);
  DestroyWindow(dialog);
  loop();
  EXPECT_FALSE(IsWindow(dialog));
  run = nullptr;
}

}  // namespace

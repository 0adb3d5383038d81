// Message order of creation and destruction, the queue, sending, painting and keyboard input.
#include "support/recorder.h"

#include "platform/user/window.h"

#include <gtest/gtest.h>

namespace {

using test::Find;
using test::Log;

// Exercises window creation, destruction, queueing, painting and keyboard input against windows of
// the RECORDER class, whose messages land in a shared log. Find gives a message's index in that
// log, or -1, so the tests check order by comparing indexes. A test can install test::handler to
// answer a message itself by returning true, and test::Pump works through pending messages. Many
// tests pump and clear the log after setup so that what they find comes from the step under test.
// Pixel reads painted results back from the top-level window's surface.
class Messages : public ::testing::Test {
 protected:
  // Leftover windows are destroyed before the test as well as after it, so focus, activation and
  // input start without them.
  void SetUp() override {
    test::RegisterRecorder();
    test::DestroyAll();
  }
  void TearDown() override { test::DestroyAll(); }

  HWND Top(DWORD style = WS_OVERLAPPEDWINDOW) {
    return CreateWindow("RECORDER", "Top", style, 20, 30, 300, 200, nullptr, nullptr, nullptr,
                        nullptr);
  }
  uint32_t Pixel(HWND window, int x, int y) {  // client coordinates, as the screen shows it
    // A child has no surface of its own here: its pixels are looked up in the surface of its
    // top-level window.
    taviro::user::Window* w = taviro::user::FromHandle(window);
    taviro::user::Window* top = taviro::user::TopLevelOf(w);
    POINT origin = taviro::user::ClientOrigin(w);
    RECT r = taviro::user::ScreenRect(top);
    const auto& s = *top->surface;
    // The surface starts at the window's outer corner, so the client origin is made relative to
    // it. For an overlapped window at 20,30 the client starts at 24,52, and client pixel 5,5 is
    // column 9, row 27 of the surface.
    return taviro::gdi::DeviceToRgb(
        s.pixels[static_cast<size_t>(origin.y - r.top + y) * s.width + origin.x - r.left + x]);
  }
};

TEST_F(Messages, CreationSendsNcCreateCreateSizeMoveInOrder) {
  HWND top = Top();
  ASSERT_NE(top, nullptr);
  int ncCreate = Find(top, WM_NCCREATE), create = Find(top, WM_CREATE);
  int size = Find(top, WM_SIZE), move = Find(top, WM_MOVE);
  // Find returns -1 for a missing message, which would pass the "less than" check below, so
  // presence is checked first.
  ASSERT_GE(ncCreate, 0);
  EXPECT_LT(ncCreate, create);
  EXPECT_LT(create, size);
  EXPECT_LT(size, move);
  // Sizing frame 4 and caption 18: the client area is what is left.
  EXPECT_EQ(Log()[size].lParam, MAKELPARAM(300 - 8, 200 - 8 - 18));
  RECT client;
  GetClientRect(top, &client);
  EXPECT_EQ(client.right, 292);
  EXPECT_EQ(client.bottom, 174);
  char text[16];
  // The count leaves out the terminating NUL.
  EXPECT_EQ(GetWindowText(top, text, sizeof text), 3);
  EXPECT_STREQ(text, "Top");
}

TEST_F(Messages, CreateParamsReachWmCreateAndMinusOneFailsCreation) {
  int marker = 0;
  LPVOID seen = nullptr;
  // The address of marker is the creation parameter and its value picks the answer: 0 lets
  // WM_CREATE succeed, 1 makes it return -1.
  test::handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_CREATE) return false;
    seen = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
    *result = marker ? -1 : 0;
    return true;
  };
  HWND ok =
      CreateWindow("RECORDER", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &marker);
  EXPECT_NE(ok, nullptr);
  EXPECT_EQ(seen, &marker);
  marker = 1;
  HWND failed =
      CreateWindow("RECORDER", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &marker);
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(CreateWindow("NO SUCH CLASS", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindow("RECORDER", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);  // a child without a parent
}

TEST_F(Messages, DestroyGoesToWindowThenChildrenAndNcDestroyComesLast) {
  HWND top = Top();
  HWND child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                            reinterpret_cast<HMENU>(7), nullptr, nullptr);
  // A popup given a parent window becomes owned by it instead of being its child, which puts it in
  // a different place in the destruction order.
  HWND owned = CreateWindow("RECORDER", "", WS_POPUP, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  ASSERT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), top);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& r : Log())
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
      order.emplace_back(r.window, r.message);
  // The owned window is finished completely before its owner gets WM_DESTROY. The child's two
  // messages then fall between the two of its parent, so a parent handling WM_NCDESTROY has no
  // children left.
  std::vector<std::pair<HWND, UINT>> expected{{owned, WM_DESTROY},   {owned, WM_NCDESTROY},
                                              {top, WM_DESTROY},     {child, WM_DESTROY},
                                              {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  // The handle is dead by now, so a second destroy fails.
  EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(Messages, PostQuitMessageEndsGetMessageWithTheExitCode) {
  HWND top = Top();
  PostMessage(top, WM_USER + 1, 11, 22);
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // posted messages come before the quit
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(msg.wParam, 11u);
  // GetMessage returns FALSE for WM_QUIT but still fills in the message, with the exit code in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Messages, PeekMessageNoRemoveLeavesTheMessage) {
  HWND top = Top();
  PostMessage(top, WM_USER, 1, 0);
  MSG msg;
  // The filter range is WM_USER alone, so messages left over from creation cannot satisfy these
  // calls.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, top);
  // One message was posted, so the removing call must have left none behind.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(Messages, SendMessageIsSynchronousAndReentrant) {
  HWND top = Top();
  // Each call sends itself a smaller wParam and adds one to the answer. Starting from 5 it nests
  // down to 0, which gives 100, and the five levels above make 105.
  test::handler = [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_USER) return false;
    *result = wParam == 0 ? 100 : SendMessage(window, WM_USER, wParam - 1, 0) + 1;
    return true;
  };
  EXPECT_EQ(SendMessage(top, WM_USER, 5, 0), 105);
  // A handle that names no window yields 0, not the handler's 100.
  EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(uintptr_t{0x1234}), WM_USER, 0, 0), 0);
}

TEST_F(Messages, PaintComesAfterPostedMessagesWithEraseFirst) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  test::Pump();
  Log().clear();
  // The window is invalidated before the message is posted, so the order checked below comes from
  // painting's lower priority and not from the order of the calls.
  InvalidateRect(top, nullptr, TRUE);
  PostMessage(top, WM_USER, 0, 0);
  test::Pump();
  int user = Find(top, WM_USER), erase = Find(top, WM_ERASEBKGND), paint = Find(top, WM_PAINT);
  ASSERT_GE(user, 0);
  EXPECT_LT(user, paint);
  EXPECT_LT(paint, erase);  // WM_ERASEBKGND is sent from BeginPaint inside WM_PAINT
  test::Pump();
  // The search starts after the first WM_PAINT, so a hit would mean a second one.
  EXPECT_EQ(Find(top, WM_PAINT, paint + 1), -1);  // validated: no second WM_PAINT
}

TEST_F(Messages, BeginPaintReportsTheInvalidRectAndEraseOnlyWhenAsked) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  test::Pump();
  struct Case {
    BOOL erase;
    bool expectErase;
  };
  for (Case c : {Case{FALSE, false}, Case{TRUE, true}}) {
    RECT seen{}, area{10, 20, 30, 40};
    bool erased = false, inPaint = false;
    // The handler raises inPaint just around BeginPaint, so an erase counts only when it arrives
    // from inside that call. WM_ERASEBKGND itself is left unhandled, so the default processing
    // still erases.
    test::handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message == WM_ERASEBKGND) erased = inPaint;
      if (message != WM_PAINT) return false;
      PAINTSTRUCT ps;
      inPaint = true;
      BeginPaint(top, &ps);
      inPaint = false;
      seen = ps.rcPaint;
      EXPECT_FALSE(ps.fErase);  // erased by the class brush, or not asked for
      EndPaint(top, &ps);
      *result = 0;
      return true;
    };
    InvalidateRect(top, &area, c.erase);
    RECT update;
    // Passing FALSE reads the update region without triggering an erase.
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &area));
    // UpdateWindow delivers WM_PAINT directly, so seen and erased are set by the time it returns,
    // with no pump.
    UpdateWindow(top);
    EXPECT_TRUE(EqualRect(&seen, &area));
    EXPECT_EQ(erased, c.expectErase);
    // BeginPaint has validated the area, so nothing is left to update.
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
  }
}

TEST_F(Messages, InvalidRectsUniteAndValidateRectTakesThemBack) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  test::Pump();
  RECT a{0, 0, 10, 10}, b{20, 5, 30, 15}, update;
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, FALSE);
  GetUpdateRect(top, &update, FALSE);
  // The update rectangle is the box around both areas, including the gap between them: 0 to 10 and
  // 20 to 30 across give 0 to 30.
  RECT both{0, 0, 30, 15};
  EXPECT_TRUE(EqualRect(&update, &both));
  // A null rectangle validates the whole client area.
  ValidateRect(top, nullptr);
  EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
}

TEST_F(Messages, ChildrenAreClippedOutOfTheParentsPainting) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top, nullptr,
                            nullptr, nullptr);
  test::handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The rectangle is larger than either window, so clipping alone decides where each colour
    // lands.
    RECT all{0, 0, 1000, 1000};
    HBRUSH brush = CreateSolidBrush(window == child ? RGB(0, 0, 255) : RGB(255, 0, 0));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(window, &ps);
    *result = 0;
    return true;
  };
  test::Pump();
  EXPECT_EQ(Pixel(top, 5, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(child, 5, 5), 0x0000FFu);
  InvalidateRect(top, nullptr, FALSE);  // the parent alone repaints
  UpdateWindow(top);
  // The parent's red fill covered this spot too; blue here means the child's area was left out of
  // it. The parent was not created with WS_CLIPCHILDREN.
  EXPECT_EQ(Pixel(child, 5, 5), 0x0000FFu);
  // The child covers 10 to 50 each way, so 60,60 belongs to the parent.
  EXPECT_EQ(Pixel(top, 60, 60), 0xFF0000u);
}

TEST_F(Messages, ScrollWindowMovesPixelsAndInvalidatesOnlyTheUncoveredStrip) {
  // A plain popup has no frame, so the client area is the full 300 by 200 and the strip below can
  // be given in those numbers.
  HWND top = Top(WS_POPUP | WS_VISIBLE);
  // Pending painting is finished first, or its update area would be merged with the strip.
  test::Pump();
  HDC dc = GetDC(top);
  RECT band{0, 40, 300, 50};
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &band, brush);
  DeleteObject(brush);
  ReleaseDC(top, dc);
  ASSERT_TRUE(ScrollWindow(top, 0, -10, nullptr, nullptr));
  // Moving up by 10 takes the band from rows 40 to 50 to rows 30 to 40, so row 35 turns green and
  // row 45 gets the white from row 55.
  EXPECT_EQ(Pixel(top, 5, 35), 0x00FF00u);
  EXPECT_EQ(Pixel(top, 5, 45), 0xFFFFFFu);
  // The bottom 10 rows have nothing to scroll in from below, so they alone need repainting.
  RECT update, strip{0, 190, 300, 200};
  ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &strip));
}

TEST_F(Messages, KeysGoToTheFocusAndTranslateToCharacters) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, top, nullptr,
                            nullptr, nullptr);
  test::Pump();
  // Activation gives the focus to the top-level window, so it has to be moved to the child before
  // any key is sent.
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_GE(Find(child, WM_SETFOCUS), 0);
  Log().clear();
  // Key events carry virtual keys, which are the capital letters. Whether a character comes out
  // small, capital or as WM_SYSCHAR depends on the Shift and Alt state set up by the events around
  // it.
  taviro::user::KeyEvent('A', true);
  taviro::user::KeyEvent('A', false);
  taviro::user::KeyEvent(VK_SHIFT, true);
  taviro::user::KeyEvent('B', true);
  taviro::user::KeyEvent('B', false);
  taviro::user::KeyEvent(VK_SHIFT, false);
  taviro::user::KeyEvent(VK_MENU, true);
  taviro::user::KeyEvent('F', true);
  taviro::user::KeyEvent('F', false);
  taviro::user::KeyEvent(VK_MENU, false);
  test::Pump();
  std::vector<std::pair<UINT, WPARAM>> chars;
  // Characters sent to another window are dropped here, so the comparison also proves that the
  // focus window received them.
  for (const auto& r : Log())
    if (r.window == child && (r.message == WM_CHAR || r.message == WM_SYSCHAR))
      chars.emplace_back(r.message, r.wParam);
  std::vector<std::pair<UINT, WPARAM>> expected{{WM_CHAR, 'a'}, {WM_CHAR, 'B'}, {WM_SYSCHAR, 'f'}};
  EXPECT_EQ(chars, expected);
  EXPECT_GE(Find(child, WM_SYSKEYDOWN), 0);
}

TEST_F(Messages, AltF4ClosesAndDisabledWindowsGetNoInput) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  test::Pump();
  EXPECT_EQ(GetActiveWindow(), top);
  int palette = Find(top, WM_QUERYNEWPALETTE), activate = Find(top, WM_ACTIVATE);
  EXPECT_GE(palette, 0);
  EXPECT_GE(activate, 0);
  // The low word of WM_ACTIVATE's wParam holds the activation state.
  EXPECT_EQ(LOWORD(Log()[activate].wParam), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), top);  // DefWindowProc gives the activated window the focus
  EnableWindow(top, FALSE);
  EXPECT_GE(Find(top, WM_ENABLE), 0);
  // Without clearing, a key message logged earlier would hide whether the disabled window received
  // this one.
  Log().clear();
  taviro::user::KeyEvent('X', true);
  taviro::user::KeyEvent('X', false);
  test::Pump();
  EXPECT_EQ(Find(top, WM_KEYDOWN), -1);
  EXPECT_EQ(Find(top, WM_SYSKEYDOWN), -1);
  // The window must take input again before Alt+F4 can reach it.
  EnableWindow(top, TRUE);
  taviro::user::KeyEvent(VK_MENU, true);
  taviro::user::KeyEvent(VK_F4, true);
  taviro::user::KeyEvent(VK_F4, false);
  taviro::user::KeyEvent(VK_MENU, false);
  test::Pump();
  EXPECT_GE(Find(top, WM_CLOSE), 0);
  // The default handling of WM_CLOSE destroys the window. The log can still be searched by the old
  // handle.
  EXPECT_FALSE(IsWindow(top));
}

// A lone Alt opens the keyboard menu only when it went down and up in the same window: the Alt
// of an Alt+F4 whose F4 the host kept must not leave the next window in menu mode.
TEST_F(Messages, LoneAltCountsOnlyWhenPressedAndReleasedInOneWindow) {
  HWND first = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND second = CreateWindow("RECORDER", "Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 300,
                             200, nullptr, nullptr, nullptr, nullptr);
  test::Pump();
  // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
  // before comparing.
  auto keyMenus = [](HWND window) {
    int count = 0;
    for (const auto& r : Log())
      if (r.window == window && r.message == WM_SYSCOMMAND && (r.wParam & 0xFFF0) == SC_KEYMENU)
        ++count;
    return count;
  };
  SetActiveWindow(second);
  Log().clear();
  taviro::user::KeyEvent(VK_MENU, true);
  taviro::user::KeyEvent(VK_MENU, false);
  test::Pump();
  // This is the control case: a press and release in one window gives exactly one menu command.
  EXPECT_EQ(keyMenus(second), 1);
  SetActiveWindow(first);
  Log().clear();
  taviro::user::KeyEvent(VK_MENU, true);
  test::Pump();
  // Alt is still held when its window goes away, so the release below arrives in a window that
  // never saw the press.
  DestroyWindow(first);
  test::Pump();
  // The second window must be active here, or a count of zero would say nothing about where the
  // release went.
  EXPECT_EQ(GetActiveWindow(), second);
  taviro::user::KeyEvent(VK_MENU, false);
  test::Pump();
  EXPECT_EQ(keyMenus(second), 0);
}

TEST_F(Messages, ShowWindowMaximiseMinimiseRestore) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT normal;
  GetWindowRect(top, &normal);
  ShowWindow(top, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(top));
  RECT client;
  GetClientRect(top, &client);
  // The maximised window overhangs the screen by its frame on each side, which leaves the client
  // as wide as the screen.
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));  // the frame lies outside the screen
  ShowWindow(top, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(top));
  // Minimising does not clear the visible state.
  EXPECT_TRUE(IsWindowVisible(top));
  ShowWindow(top, SW_RESTORE);  // back to maximised, as it was before
  EXPECT_TRUE(IsZoomed(top));
  // The second restore leaves the maximised state, and the original rectangle must have survived
  // both changes.
  ShowWindow(top, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(top));
  RECT now;
  GetWindowRect(top, &now);
  EXPECT_TRUE(EqualRect(&now, &normal));
}

}  // namespace

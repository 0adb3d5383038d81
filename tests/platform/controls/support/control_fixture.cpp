/*
 * Gives control tests a window that logs notifications, and two ways to feed input. Click,
 * PressKey and TypeText send messages straight to a given window and then pump the queue, while
 * the User functions go through the layer's input path and leave the pumping to the caller or to a
 * running modal loop. The window procedure finds its Host through one file-wide pointer, so hosts
 * are meant to live one at a time. Steps drives code that blocks in its own loop by posting
 * messages to a helper window, and has to be started before the blocking call.
 */
#include "control_fixture.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"
#include "resources/resources_table.h"

#include <cstring>

namespace ctltest {

// Host's constructor calls this before it creates a window, so the driver is chosen by then. A
// test may call it earlier; later calls return at once.
void StartSession() {
  static bool started = false;
  if (started) return;
  started = true;
  taviro::drivers::ChooseDriver("headless");
  RegisterTaviroResources();
}

namespace {

Host* current = nullptr;

// Records only for the current host's window. Other windows of this class, and messages that
// arrive during creation while Host::window is still null, go to default handling. WM_DRAWITEM
// returns TRUE to report it as handled.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current && current->window == window) {
    if (message == WM_COMMAND)
      current->notices.push_back({message, LOWORD(wParam), HIWORD(wParam), 0, 0});
    if (message == WM_DRAWITEM) {
      const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
      current->notices.push_back(
          {message, (WORD)item->CtlID, 0, item->itemState, item->itemAction});
      return TRUE;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

Host::Host() {
  StartSession();
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASS wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "CTLTEST_HOST";
    RegisterClass(&wc);
  }
  current = this;
  window = CreateWindowEx(0, "CTLTEST_HOST", "Control host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                          10, 500, 300, nullptr, nullptr, nullptr, nullptr);
  Pump();
}

// The test may already have destroyed the window, hence the check. The pointer is cleared last, so
// notices sent during destruction still find a live Host.
Host::~Host() {
  if (IsWindow(window)) DestroyWindow(window);
  Pump();
  current = nullptr;
}

// The code is compared for WM_COMMAND alone; for WM_DRAWITEM the caller's code is ignored.
int Host::Count(UINT message, WORD id, WORD code) const {
  int n = 0;
  for (const Notice& notice : notices)
    if (notice.message == message && notice.id == id &&
        (message != WM_COMMAND || notice.code == code))
      ++n;
  return n;
}

HWND Host::Add(const char* className, const char* text, DWORD style, int id, int x, int y, int w,
               int h, DWORD exStyle) {
  // For a child window the menu argument carries the control's id, which comes back in WM_COMMAND.
  HWND control = CreateWindowEx(exStyle, className, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h,
                                window, (HMENU)(INT_PTR)id, nullptr, nullptr);
  Pump();
  return control;
}

void Pump() {
  MSG msg;
  // The cap ends the loop even if handling a message keeps queuing another.
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Click(HWND window, int x, int y) {
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

// Sent directly, so TranslateMessage never sees it and no WM_CHAR follows; use TypeText for
// characters.
void PressKey(HWND window, UINT virtualKey) {
  SendMessage(window, WM_KEYDOWN, virtualKey, 1);
  // Bits 30 and 31 say that the key was down and is being released; the low word is a repeat count
  // of 1.
  SendMessage(window, WM_KEYUP, virtualKey, (LPARAM)0xC0000001);
  Pump();
}

void TypeText(HWND window, const char* text) {
  // The cast keeps characters above 127 from becoming negative, and so huge, in wParam.
  for (const char* p = text; *p; ++p) SendMessage(window, WM_CHAR, (unsigned char)*p, 1);
  Pump();
}

std::string TextOf(HWND window) {
  // Longer texts come back cut to 511 characters.
  char buffer[512] = "";
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

Steps::Steps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASS wc = {};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "CTLTEST_STEPS";
    RegisterClass(&wc);
  }
  helper_ = CreateWindowEx(0, "CTLTEST_STEPS", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr);
  // Proc finds its object through this pointer. Messages during creation come before it is set and
  // get default handling.
  SetWindowLongPtr(helper_, GWLP_USERDATA, (LONG_PTR)this);
}

Steps::~Steps() {
  if (IsWindow(helper_)) DestroyWindow(helper_);
}

void Steps::Start() {
  PostMessage(helper_, WM_APP, 0, 0);
}

LRESULT CALLBACK Steps::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Steps* self = (Steps*)GetWindowLongPtr(window, GWLP_USERDATA);
  if (message == WM_APP && self) {
    // Two rounds through the queue between steps: characters that a key produces are posted
    // while the key is handled, after this step's message.
    if (wParam == 0) {
      PostMessage(window, WM_APP, 1, 0);
      return 0;
    }
    if (self->next_ < self->steps_.size()) {
      // Advanced before the call, so a step is never run twice. After the step only the window
      // handle is used, since the step may have destroyed the helper.
      size_t index = self->next_++;
      self->steps_[index]();
      if (IsWindow(window)) PostMessage(window, WM_APP, 0, 0);
    }
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void UserKey(UINT virtualKey, bool shift) {
  if (shift) taviro::user::KeyEvent(VK_SHIFT, true);
  taviro::user::KeyEvent((int)virtualKey, true);
  taviro::user::KeyEvent((int)virtualKey, false);
  if (shift) taviro::user::KeyEvent(VK_SHIFT, false);
}

// The letter doubles as the virtual-key code, which matches the character only for capitals, so
// pass 'Y' and not 'y'.
void UserAltKey(char letter) {
  taviro::user::KeyEvent(VK_MENU, true);
  taviro::user::KeyEvent(letter, true);
  taviro::user::KeyEvent(letter, false);
  taviro::user::KeyEvent(VK_MENU, false);
}

void UserType(const char* text) {
  for (const char* p = text; *p; ++p) taviro::user::CharEvent((unsigned char)*p);
}

// Needs an exact caption and the visible style; the first match in the layer's list wins.
HWND FindTopLevel(const char* caption) {
  for (taviro::user::Window* w : taviro::user::TopLevelWindows())
    if (w->text == caption && (w->style & WS_VISIBLE)) return w->handle;
  return nullptr;
}

}  // namespace ctltest

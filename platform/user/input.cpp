// Keyboard and mouse input from the drivers and the script: key state, routing to the focus
// window or the window under the mouse, capture, character translation and mouse tracking.
#include "platform/user/window.h"

#include "platform/automation/automation.h"
#include "platform/drivers/driver.h"
#include "platform/kernel/kernel.h"

#include <cstdlib>

namespace taviro::user {

namespace {

struct InputState {
  BYTE keys[256] = {};   // as of the last message taken from the queue
  BYTE async[256] = {};  // as of the last event
  POINT cursor{0, 0};
  HWND capture = nullptr;
  // The window whose non-client area took the left button: DefWindowProc's tracking loops
  // (caption, sizing frame, scroll bars, menu bar) own the mouse until the button comes up, as a
  // capture would, so that moves and the release reach them wherever the pointer goes.
  HWND held = nullptr;
  bool hostHeld = false;     // what the driver was last told
  LPARAM textLParam = 1;     // of the host's last key press, for the characters it types
  bool hostKeyDown = false;  // the host's last key event was a press: its text follows
  // Whether the last host key press taken from the queue was translated. Its text arrives as
  // characters of their own, which are dropped where the key was not: a menu or an accelerator
  // took it, and Windows would have made no character of it.
  bool hostKeyTranslated = true;
};

// Marks key messages whose printable characters the host sends as text (a bit that Windows
// leaves reserved).
constexpr LPARAM kHostText = LPARAM{1} << 28;

InputState& In() {
  static InputState state;
  return state;
}

void SetState(BYTE* table, int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  if (down && !(table[vk] & 0x80)) table[vk] ^= 1;  // toggles on each press
  table[vk] = static_cast<BYTE>(down ? (table[vk] | 0x80) : (table[vk] & ~0x80));
}

WPARAM MouseKeys() {
  const BYTE* a = In().async;
  WPARAM keys = 0;
  if (a[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
  if (a[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
  if (a[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
  if (a[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (a[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  return keys;
}

LPARAM Pack(POINT p) {
  return MAKELPARAM(p.x, p.y);
}

// Tells the driver whether the mouse is held by a window, so that the host goes on reporting
// the pointer outside its own windows.
void NoteHold() {
  InputState& in = In();
  bool held = FromHandle(in.capture) != nullptr || FromHandle(in.held) != nullptr;
  if (held == in.hostHeld) return;
  in.hostHeld = held;
  drivers::CurrentDriver().MouseHeld(held);
}

// The window under the point (or the one holding the mouse) and its hit-test code. The holder
// gets the mouse wherever the pointer is, over the desktop or a disabled window included.
Window* Target(POINT screen, LRESULT* hit) {
  InputState& in = In();
  if (Window* capture = FromHandle(in.capture)) {
    *hit = HTCLIENT;
    return capture;
  }
  if (Window* held = FromHandle(in.held)) {
    *hit = HitTest(held, screen);
    return held;
  }
  Window* window = FromHandle(WindowFromPoint(screen));
  while (window && window != Desktop()) {
    if (window->style & WS_DISABLED) {
      *hit = HTERROR;
      return window;
    }
    *hit = Send(window, WM_NCHITTEST, 0, Pack(screen));
    if (!FromHandle(window->handle)) return nullptr;
    if (*hit != HTTRANSPARENT || IsTopLevel(window)) return window;
    window = window->parent;
  }
  return nullptr;
}

Window* EnabledPopupOf(Window* top) {
  for (Window* other : TopLevelWindows()) {
    if (other == top || !IsVisibleDeep(other) || (other->style & WS_DISABLED)) continue;
    for (Window* o = other->owner; o; o = o->owner)
      if (o == top) return other;
  }
  return nullptr;
}

bool IsMouseMessage(const MSG& msg) {
  return (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
         (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONDBLCLK);
}

int CharFor(int vk, bool shift, bool ctrl, bool caps) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk + 32;
  }
  if (ctrl) {
    if (vk == VK_RETURN) return '\n';
    if (vk == VK_BACK) return 127;
    if (vk == VK_ESCAPE) return 27;
    return -1;
  }
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_ESCAPE:
      return 27;
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
    case VK_OEM_1:
      return shift ? ':' : ';';
    case VK_OEM_PLUS:
      return shift ? '+' : '=';
    case VK_OEM_COMMA:
      return shift ? '<' : ',';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PERIOD:
      return shift ? '>' : '.';
    case VK_OEM_2:
      return shift ? '?' : '/';
    case VK_OEM_3:
      return shift ? '~' : '`';
    case VK_OEM_4:
      return shift ? '{' : '[';
    case VK_OEM_5:
      return shift ? '|' : '\\';
    case VK_OEM_6:
      return shift ? '}' : ']';
    case VK_OEM_7:
      return shift ? '"' : '\'';
    default:
      return -1;
  }
}

}  // namespace

void SetKeyDown(int vk, bool down) {
  SetState(In().keys, vk, down);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetState(In().keys, VK_SHIFT, down);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetState(In().keys, VK_CONTROL, down);
  if (vk == VK_LMENU || vk == VK_RMENU) SetState(In().keys, VK_MENU, down);
}

bool AsyncKeyDown(int vk) {
  return vk >= 0 && vk < 256 && (In().async[vk] & 0x80) != 0;
}

POINT CursorPos() {
  return In().cursor;
}

void KeyEvent(int vk, bool down, bool hostText) {
  InputState& in = In();
  bool wasDown = AsyncKeyDown(vk);
  SetState(in.async, vk, down);
  Window* focus = FocusWindow();
  Window* target = focus ? focus : ActiveWindow();
  if (!target || !IsEnabledDeep(target)) return;
  bool alt = AsyncKeyDown(VK_MENU) || (vk == VK_MENU && !down);
  bool ctrl = AsyncKeyDown(VK_CONTROL);
  bool sys = (alt && !ctrl) || vk == VK_F10 || !focus;
  UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  LPARAM lParam = 1;
  if (alt && !ctrl) lParam |= LPARAM{1} << 29;
  if (wasDown) lParam |= LPARAM{1} << 30;
  if (!down) lParam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  if (hostText) {
    if (down) in.textLParam = static_cast<LPARAM>(static_cast<DWORD>(lParam));
    lParam |= kHostText;
    in.hostKeyDown = down;
  }
  Post(target->handle, message, static_cast<WPARAM>(vk),
       static_cast<LPARAM>(static_cast<DWORD>(lParam)), in.cursor);
}

void CharEvent(unsigned char ch) {
  Window* focus = FocusWindow();
  Window* target = focus ? focus : ActiveWindow();
  if (!target || !IsEnabledDeep(target)) return;
  Post(target->handle, WM_CHAR, ch, 1, In().cursor);
}

void TextEvent(const char* utf8) {
  Window* focus = FocusWindow();
  Window* target = focus ? focus : ActiveWindow();
  if (!target || !IsEnabledDeep(target)) return;
  // Text that follows a key press belongs to it; text without one (an input method's) stands
  // alone.
  LPARAM lParam = In().textLParam | (In().hostKeyDown ? kHostText : 0);
  for (char byte : Windows1252FromUtf8(utf8))
    Post(target->handle, WM_CHAR, static_cast<unsigned char>(byte), lParam, In().cursor);
}

bool DropsHostText(const MSG& msg) {
  InputState& in = In();
  if (!(msg.lParam & kHostText)) return false;
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    in.hostKeyTranslated = false;
    return false;
  }
  return msg.message == WM_CHAR && !in.hostKeyTranslated;
}

void MouseMove(POINT screen) {
  InputState& in = In();
  in.cursor = screen;
  if (in.held && !AsyncKeyDown(VK_LBUTTON)) {
    in.held = nullptr;  // the release went missing
    NoteHold();
  }
  LRESULT hit = HTNOWHERE;
  Window* window = Target(screen, &hit);
  if (!window || hit == HTERROR) return;
  HWND handle = window->handle;
  if (!in.capture && !FromHandle(in.held)) {
    Send(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(hit, WM_MOUSEMOVE));
    window = FromHandle(handle);
    if (!window) return;
  }
  MSG msg{handle, WM_MOUSEMOVE, MouseKeys(), 0, GetTickCount(), screen};
  if (hit == HTCLIENT) {
    POINT p = screen;
    ScreenToClient(handle, &p);
    msg.lParam = Pack(p);
  } else {
    msg.message = WM_NCMOUSEMOVE;
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = Pack(screen);
  }
  Post(msg.hwnd, msg.message, msg.wParam, msg.lParam, screen);
}

void MouseButton(int button, bool down, bool doubleClick, POINT screen) {
  InputState& in = In();
  in.cursor = screen;
  static const int kVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static const UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  if (button < 0 || button > 2) return;
  if (button == 0 && down) {
    in.held = nullptr;  // each press finds its own window
    NoteHold();
  }
  SetState(in.async, kVk[button], down);
  LRESULT hit = HTNOWHERE;
  bool held = FromHandle(in.held) != nullptr;
  Window* window = Target(screen, &hit);
  if (button == 0 && !down) {
    in.held = nullptr;  // this release is the holder's last message
    NoteHold();
  }
  if (!window) {
    // A press on the desktop, outside every window of the program, goes to another program:
    // an open menu closes as it does for a press on any other window.
    if (down) EndMenu();
    return;
  }
  HWND handle = window->handle;
  Window* top = TopLevelOf(window);
  if (down && !in.capture && !held && top) {
    if (hit == HTERROR || (top->style & WS_DISABLED)) {
      // A window disabled by a modal loop: its enabled popup comes forward instead.
      if (Window* popup = EnabledPopupOf(top)) Activate(popup, WA_CLICKACTIVE);
      MessageBeep(0);
      return;
    }
    if (top != ActiveWindow()) {
      UINT message = doubleClick ? kDown[button] + 2 : kDown[button];
      LRESULT how = Send(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                         MAKELPARAM(hit, message));
      if (!FromHandle(handle) || !FromHandle(top->handle)) return;
      if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) Activate(top, WA_CLICKACTIVE);
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return;
      window = FromHandle(handle);
      if (!window) return;
    }
  }
  if (hit == HTERROR) return;
  UINT message = down ? kDown[button] : kDown[button] + 1;
  if (hit == HTCLIENT) {
    if (down && doubleClick && (window->cls->style & CS_DBLCLKS)) message = kDown[button] + 2;
    POINT p = screen;
    ScreenToClient(handle, &p);
    Post(handle, message, MouseKeys(), Pack(p), screen);
  } else {
    if (down && doubleClick) message = kDown[button] + 2;
    if (down && button == 0 && !in.capture) {
      in.held = handle;
      NoteHold();
    }
    Post(handle, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
         Pack(screen), screen);
  }
}

void MouseWheel(int delta, POINT screen) {
  In().cursor = screen;
  // As the keys: to the focus window, or the active window while none has the focus.
  Window* focus = FocusWindow();
  Window* target = focus ? focus : ActiveWindow();
  if (!target || !IsEnabledDeep(target)) return;
  Post(target->handle, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), delta), Pack(screen), screen);
}

void ApplicationDeactivated() {
  // The modes that only hold while the program has the keyboard and the mouse end without a
  // choice: the menu, and a window's mouse capture.
  EndMenu();
  if (GetCapture()) ReleaseCapture();
}

void TrackMouse(void (*step)(POINT, bool, void*), void* context, int repeatMs) {
  for (;;) {
    MSG msg;
    if (TakeFirst(&msg, IsMouseMessage)) {
      bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP;
      if (up || msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
        step(msg.pt, up, context);
      if (up) return;
      continue;
    }
    // Keep the screen current while the button is held; a script goes on acting meanwhile.
    for (Window* top : TopLevelWindows()) PaintNow(top, true);
    if (Idle() && automation::IdleStep() == 0) continue;
    if (!AsyncKeyDown(VK_LBUTTON)) {
      step(In().cursor, true, context);
      return;
    }
    if (!drivers::CurrentDriver().HasInput() && !automation::ScriptActive()) {
      step(In().cursor, true, context);
      return;
    }
    bool came = WaitForInput(repeatMs > 0 ? repeatMs : 100);
    if (!came && repeatMs > 0) step(In().cursor, false, context);
  }
}

}  // namespace taviro::user

using namespace taviro::user;

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE state = In().keys[vk];
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 1));
}

SHORT GetAsyncKeyState(int vk) {
  return AsyncKeyDown(vk) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
  }
  if (msg->lParam & kHostText) In().hostKeyTranslated = true;
  int vk = static_cast<int>(msg->wParam);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  bool sys = msg->message == WM_SYSKEYDOWN;
  int ch = CharFor(vk, shift, sys ? false : ctrl, caps);
  if (ch < 0) return TRUE;
  bool altHeld = (msg->lParam >> 29) & 1;
  UINT message = sys && altHeld ? WM_SYSCHAR : WM_CHAR;
  if (sys && !altHeld && vk == VK_F10) return TRUE;
  // The host types printable characters as text in the user's layout, AltGr's (Ctrl with Alt)
  // included; it sends none for the control characters or for Alt with a letter (mnemonics).
  bool printable = ch >= 0x20 && ch != 0x7F;
  bool altGr = ctrl && GetKeyState(VK_MENU) < 0;
  if (message == WM_CHAR && (printable || altGr) && (msg->lParam & kHostText)) return TRUE;
  PostFront(MSG{msg->hwnd, message, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

HWND SetCapture(HWND handle) {
  InputState& in = In();
  HWND old = in.capture;
  if (handle && !FromHandle(handle)) return old;
  in.capture = handle;
  NoteHold();
  if (old && old != handle)
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
  return old;
}

BOOL ReleaseCapture(void) {
  InputState& in = In();
  HWND old = in.capture;
  in.capture = nullptr;
  NoteHold();
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture(void) {
  HWND capture = In().capture;
  return FromHandle(capture) ? capture : nullptr;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = In().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  In().cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime(void) {
  return 500;
}

void MessageBeep(UINT type) {}

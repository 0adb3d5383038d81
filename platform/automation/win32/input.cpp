// The keyboard and the mouse as a user drives them: events through SendInput, so that key state,
// accelerators, menus and capture see them as from the hardware.
#include "platform/automation/win32/runner.h"

#include <cstring>

namespace taviro::automation::win32 {

namespace {

void Send(INPUT* input) {
  SendInput(1, input, sizeof(INPUT));
}

// The absolute mouse position is given in 0..65535 over the primary screen.
LONG Normalise(LONG value, int size) {
  return size > 1 ? static_cast<LONG>((value * 65535 + (size - 1) / 2) / (size - 1)) : 0;
}

void MouseInput(DWORD flags, POINT screen) {
  INPUT input;
  std::memset(&input, 0, sizeof input);
  input.type = INPUT_MOUSE;
  input.mi.dx = Normalise(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = Normalise(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  Send(&input);
}

}  // namespace

void KeyEvent(int vk, bool down) {
  INPUT input;
  std::memset(&input, 0, sizeof input);
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.wScan = static_cast<WORD>(MapVirtualKey(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  Send(&input);
}

// A typed character arrives as WM_CHAR whatever the keyboard layout (Windows-1252 text).
void CharEvent(unsigned char ch) {
  wchar_t wide = 0;
  MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(&ch), 1, &wide, 1);
  INPUT input[2];
  std::memset(input, 0, sizeof input);
  for (INPUT& each : input) {
    each.type = INPUT_KEYBOARD;
    each.ki.wScan = static_cast<WORD>(wide);
    each.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
}

void MouseMove(POINT screen) {
  MouseInput(MOUSEEVENTF_MOVE, screen);
}

void MouseWheel(int delta, POINT screen) {
  INPUT input;
  std::memset(&input, 0, sizeof input);
  input.type = INPUT_MOUSE;
  input.mi.dx = Normalise(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = Normalise(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.mouseData = static_cast<DWORD>(delta);
  input.mi.dwFlags = MOUSEEVENTF_WHEEL | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(&input);
}

void MouseButton(bool down, POINT screen) {
  MouseInput(MOUSEEVENTF_MOVE | (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP), screen);
}

}  // namespace taviro::automation::win32

/*
 * Registers window classes and creates top-level windows at the screen's origin, with default
 * message handling for tests that need no procedure of their own.
 */
#include "tests/shell/support/test_windows.h"

#include <cstring>

namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

bool RegisterTestClass(const char* className, WNDPROC proc) {
  WNDCLASS wc;
  // Fields not set below stay zero: no style, icon, cursor or background.
  std::memset(&wc, 0, sizeof wc);
  wc.lpfnWndProc = proc != nullptr ? proc : PlainProc;
  wc.lpszClassName = className;
  return RegisterClass(&wc) != 0;
}

HWND MakeTestWindow(const char* className, const char* title, DWORD style, int width, int height) {
  return CreateWindow(className, title, style, 0, 0, width, height, nullptr, nullptr, nullptr,
                      nullptr);
}

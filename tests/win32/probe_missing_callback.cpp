// Must not compile for Windows: a window procedure without CALLBACK has the wrong calling
// convention there.
#include "platform/win32.h"

static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

int Probe() {
  WNDCLASS wc = {};
  wc.lpfnWndProc = Procedure;
  return RegisterClass(&wc) != 0;
}

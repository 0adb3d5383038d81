// Compiles: a window procedure and a rectangle's LONG fields as the system declares them.
#include "platform/win32.h"

static void Clamp(LONG* value) {
  if (*value < 0) *value = 0;
}

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RECT client;
  GetClientRect(window, &client);
  Clamp(&client.right);
  return DefWindowProc(window, message, wParam, lParam);
}

int Probe() {
  WNDCLASS wc = {};
  wc.lpfnWndProc = Procedure;
  return RegisterClass(&wc) != 0;
}

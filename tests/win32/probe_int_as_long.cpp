// Must not compile for Windows: LONG is long there, so a rectangle's field is no int.
#include "platform/win32.h"

static void Clamp(int* value) {
  if (*value < 0) *value = 0;
}

int Probe(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  Clamp(&client.right);
  return client.right;
}

// A window class that records the messages its windows get, for the tests of this folder.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <vector>

namespace test {

struct Record {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<Record>& Log();
// Messages after the default handling, for tests that want to answer some themselves.
extern std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

// Registers "RECORDER" (white background, CS_DBLCLKS) once; the headless driver is chosen.
void RegisterRecorder();
// The SDL driver on SDL's offscreen video, an 800 x 600 screen, then RegisterRecorder. The host
// windows draw through plain surfaces: without EGL, SDL also loads no libraries that leak as
// they are unloaded, which the sanitizer build could not name to suppress.
void UseOffscreenSdl();
std::vector<UINT> MessagesOf(HWND window);
// Index of the first message of that kind after `from` for the window, or -1.
int Find(HWND window, UINT message, int from = 0);
// Dispatches until nothing is queued and nothing is left to paint.
void Pump();
void DestroyAll();

}  // namespace test

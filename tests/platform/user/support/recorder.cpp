/*
 * Records each message of the test windows in one process-wide log, which the helpers search, fill
 * by pumping and clear. Tests register the class before creating windows and end with DestroyAll,
 * because the log and the handler outlive a test.
 */
#include "recorder.h"

#include "platform/drivers/driver.h"

#include <cstdlib>

namespace test {

std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

std::vector<Record>& Log() {
  static std::vector<Record> log;
  return log;
}

namespace {

// Logging comes first, so a message that the handler answers, keeping it from DefWindowProc, is on
// record too.
LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Record{window, message, wParam, lParam});
  LRESULT result = 0;
  if (handler && handler(window, message, wParam, lParam, &result)) return result;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void RegisterRecorder() {
  static bool done = false;
  if (done) return;
  done = true;
  taviro::drivers::ChooseDriver("headless");
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecorderProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "RECORDER";
  RegisterClass(&wc);
}

void UseOffscreenSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("TAVIRO_SCREEN", "800x600", 1);
  setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
  // The first registration chooses the headless driver, so "sdl" has to be chosen after it.
  RegisterRecorder();
  taviro::drivers::ChooseDriver("sdl");
}

std::vector<UINT> MessagesOf(HWND window) {
  std::vector<UINT> out;
  for (const Record& r : Log())
    if (r.window == window) out.push_back(r.message);
  return out;
}

int Find(HWND window, UINT message, int from) {
  const auto& log = Log();
  for (int i = from; i < static_cast<int>(log.size()); ++i)
    if (log[i].window == window && log[i].message == message) return i;
  return -1;
}

void Pump() {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void DestroyAll() {
  // Dropped first so that a test's handler cannot answer the destruction's messages; these are
  // logged too, so the log is cleared last.
  handler = nullptr;
  for (HWND top = GetTopWindow(nullptr); top; top = GetTopWindow(nullptr)) DestroyWindow(top);
  Pump();
  Log().clear();
}

}  // namespace test

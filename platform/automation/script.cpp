// The scripted user: reads TAVIRO_SCRIPT, and each time every loop is idle runs the next step
// of the script's interpreter on the program's own windows and input queue.
#include "platform/automation/automation.h"
#include "platform/automation/interpreter.h"

#include "platform/drivers/driver.h"
#include "platform/kernel/kernel.h"
#include "platform/shell32/drop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace taviro::automation {

namespace {

// In the program's own process everything is settled when it is idle: a click or a key goes
// where the script sends it.
class InProcess final : public Backend {
 public:
  HWND Find(const Target& target) override { return FindTarget(target); }
  std::string TextOf(HWND window) override {
    int length = GetWindowTextLength(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowText(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
  }
  std::string ClassOf(HWND window) override {
    char name[64] = "";
    GetClassName(window, name, sizeof name);
    return name;
  }
  HWND FocusOf(HWND) override { return GetFocus(); }
  std::string Dump() override { return DumpWindows(); }
  bool WriteScreenshot(const char* path) override { return automation::WriteScreenshot(path); }
  bool AwaitClickable(HWND, POINT, std::string*) override { return true; }
  bool AwaitTypeable(std::string*) override { return true; }
  void KeyEvent(int vk, bool down) override { user::KeyEvent(vk, down); }
  void CharEvent(unsigned char ch) override { user::CharEvent(ch); }
  void MouseMove(POINT screen) override { user::MouseMove(screen); }
  void MouseButton(bool down, bool doubleClick, POINT screen) override {
    user::MouseButton(0, down, doubleClick, screen);
  }
  void MouseWheel(int delta, POINT screen) override { user::MouseWheel(delta, screen); }
  void DropFiles(POINT screen, const std::vector<std::string>& files) override {
    shell32::DropFiles(screen, files);
  }
};

struct ScriptedUser {
  bool loaded = false;
  bool active = false;
  Run run;
  InProcess backend;
  bool sleeping = false;
  DWORD resumeAt = 0;
  // The timers' clock while the script drives the headless driver (see ScriptClock).
  bool clockChosen = false;
  bool ownClock = false;
  DWORD clock = 0;
  DWORD clockAtWake = 0;
};

ScriptedUser& S() {
  static ScriptedUser user;
  return user;
}

void AtExit() {
  ScriptedUser& s = S();
  if (!s.active) return;
  // The last command ended the program (Quit, a close): the script did run to its end.
  if (AtEnd(s.run)) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(s.run.failed ? 1 : 0);
  }
  int line = s.run.commands[s.run.next].line;
  std::fprintf(stderr, "script: the program ended before the script (at line %d)\n", line);
  std::fflush(stderr);
  std::_Exit(2);
}

void Load() {
  ScriptedUser& s = S();
  if (s.loaded) return;
  s.loaded = true;
  const char* path = std::getenv("TAVIRO_SCRIPT");
  if (!path || !*path) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "script: cannot open %s\n", path);
    std::exit(1);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!ParseScript(text, &s.run.commands, &error)) {
    std::fprintf(stderr, "script: %s: %s\n", path, error.c_str());
    std::exit(1);
  }
  s.active = true;
  std::atexit(AtExit);
}

}  // namespace

bool ScriptActive() {
  Load();
  return S().active;
}

bool ScriptClock(DWORD* now) {
  if (!ScriptActive()) return false;
  ScriptedUser& s = S();
  if (!s.clockChosen) {
    s.clockChosen = true;
    s.ownClock = !drivers::CurrentDriver().HasInput();
    s.clock = GetTickCount();
  }
  if (!s.ownClock) return false;
  *now = s.clock;
  return true;
}

int IdleStep() {
  Load();
  ScriptedUser& s = S();
  if (!s.active) return -1;
  if (s.sleeping) {
    DWORD now;
    if (ScriptClock(&now)) {
      // The clock goes from timer to timer through the sleep, the program idle after each one.
      int toWake = static_cast<int>(s.clockAtWake - now);
      int toTimer = user::MillisecondsToNextTimer();
      if (toTimer > 0 && toTimer <= toWake) {
        s.clock += static_cast<DWORD>(toTimer);
        return 0;
      }
      s.clock = s.clockAtWake;
    }
    int left = static_cast<int>(s.resumeAt - GetTickCount());
    if (left > 0) return left;
    s.sleeping = false;
  }
  if (AtEnd(s.run)) {
    s.active = false;
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(s.run.failed ? 1 : 0);
  }
  // Every other step waits for the next idle turn, which is all the waits ask for here.
  if (Step(&s.run, &s.backend) == Then::kSleep) {
    s.sleeping = true;
    s.resumeAt = GetTickCount() + static_cast<DWORD>(s.run.sleepMs);
    DWORD now;
    if (ScriptClock(&now)) s.clockAtWake = now + static_cast<DWORD>(s.run.sleepMs);
  }
  return 0;
}

}  // namespace taviro::automation

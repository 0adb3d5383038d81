// taviro-script: runs TAVIRO_SCRIPT against a program of the Windows build.
//   TAVIRO_SCRIPT=FILE taviro-script PROGRAM [ARGUMENTS...]
// Before each command it waits until the program is idle. Exit status: 0 when every expect
// held, 1 when one failed (its line and what was found go to standard error), 2 when the program
// ended before the script did, 3 when the script or the program could not be started.
#include "platform/automation/win32/runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace taviro::automation::win32 {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitEnded = 2;
constexpr int kExitStart = 3;

struct Run {
  Subject subject;
  bool failed = false;
};

void Fail(Run* run, const Command& command, const std::string& what) {
  std::fprintf(stderr, "script:%d: %s: %s\n", command.line, command.source.c_str(), what.c_str());
  run->failed = true;
}

// Appended piece by piece: GCC 12 sees a false overlap in the concatenation of temporaries.
std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  quoted += EscapeText(text);
  quoted += '"';
  return quoted;
}

RECT RectOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

POINT Centre(HWND window) {
  RECT r = RectOf(window);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void KeyPress(int vk) {
  KeyEvent(vk, true);
  KeyEvent(vk, false);
}

// Quotes one argument of a command line as the C runtime splits it again.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

bool Start(Run* run, int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += QuoteArgument(argv[i]);
  }
  STARTUPINFO startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    std::fprintf(stderr, "script: cannot start %s (error %lu)\n", argv[1], GetLastError());
    return false;
  }
  CloseHandle(info.hThread);
  run->subject.process = info.hProcess;
  run->subject.processId = info.dwProcessId;
  return true;
}

bool ShowsWindow(const Subject& subject) {
  for (HWND top : TopLevelWindows(subject))
    if (IsWindowVisible(top)) return true;
  return false;
}

// A step of a command that waits for the program between its parts (clicks, drags); false when
// the program ended.
bool Between(Run* run) {
  return WaitIdle(run->subject);
}

// The pointer goes to the point first; the button waits until the window there takes it.
bool PointAt(Run* run, const Command& c, HWND target, POINT p) {
  MouseMove(p);
  std::string why;
  if (AwaitClickable(run->subject, target, p, &why)) return true;
  Fail(run, c, "not clickable: " + why);
  return false;
}

bool Typeable(Run* run, const Command& c) {
  std::string why;
  if (AwaitTypeable(run->subject, &why)) return true;
  Fail(run, c, "keys would go astray: " + why);
  return false;
}

void Click(Run* run, const Command& c, int clicks) {
  POINT p = c.point;
  HWND window = nullptr;
  if (c.hasTarget) {
    window = FindTarget(run->subject, c.target);
    if (!window) return Fail(run, c, "no such window");
    p = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
  }
  if (!PointAt(run, c, window, p)) return;
  for (int i = 0; i < clicks; ++i) {
    MouseButton(true, p);
    if (!WaitInputTaken(run->subject)) return;
    MouseButton(false, p);
    if (i + 1 < clicks && !Between(run)) return;
  }
}

void Drag(Run* run, const Command& c) {
  POINT from = c.point, to = c.point2;
  HWND window = nullptr;
  if (c.inWindow) {
    window = FindTarget(run->subject, c.target);
    if (!window) return Fail(run, c, "no such window");
    RECT rect = RectOf(window);
    from = PointIn(rect, c.point);
    to = PointIn(rect, c.point2);
  }
  if (!PointAt(run, c, window, from)) return;
  MouseButton(true, from);
  if (!Between(run)) return;
  for (int i = 1; i <= 4; ++i)
    MouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
  if (!Between(run)) return;
  MouseButton(false, to);
}

void Expect(Run* run, const Command& c) {
  HWND window = FindTarget(run->subject, c.target);
  if (c.word == "exists" || c.word == "absent") {
    bool want = c.word == "exists";
    // Another process's window comes and goes on its own time: a dialog that a click opens or
    // closes may follow the idle look by a moment, so the state is awaited for a while.
    for (int waited = 0; (window != nullptr) != want && waited < 5000; waited += 50) {
      Sleep(50);
      if (!WaitIdle(run->subject)) break;
      window = FindTarget(run->subject, c.target);
    }
    if ((window != nullptr) != want) Fail(run, c, window ? "found it" : "not found");
    return;
  }
  if (!window) return Fail(run, c, "not found");
  if (c.word == "text" || c.word == "contains") {
    std::string text = TextOf(window);
    bool ok = c.word == "text" ? text == c.text : text.find(c.text) != std::string::npos;
    if (!ok) Fail(run, c, "found " + Quote(text));
  } else if (c.word == "checked") {
    LRESULT state = SendMessage(window, BM_GETCHECK, 0, 0);
    if ((state != 0) != (c.number != 0)) Fail(run, c, "found checked " + std::to_string(state));
  } else if (c.word == "enabled") {
    bool enabled = IsWindowEnabled(window) != FALSE;
    if (enabled != (c.number != 0))
      Fail(run, c, std::string("found enabled ") + (enabled ? "1" : "0"));
  } else if (c.word == "focus") {
    GUITHREADINFO state = ThreadState(window);
    if (state.hwndFocus != window) {
      std::string found = "the focus is on ";
      if (state.hwndFocus)
        found += "class " + ClassOf(state.hwndFocus) + " id " +
                 std::to_string(GetDlgCtrlID(state.hwndFocus)) + " text " +
                 Quote(TextOf(state.hwndFocus));
      else
        found += "no window";
      Fail(run, c, found);
    }
  }
}

void Act(Run* run, const Command& c) {
  switch (c.verb) {
    case Verb::kKey:
      if (!Typeable(run, c)) return;
      for (int vk : c.modifiers) KeyEvent(vk, true);
      KeyPress(c.key);
      for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) KeyEvent(*it, false);
      return;
    case Verb::kType:
      if (!Typeable(run, c)) return;
      for (size_t i = 0; i < c.text.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(c.text[i]);
        if (ch != '\n' && ch != '\t') {
          CharEvent(ch);
          continue;
        }
        KeyPress(ch == '\n' ? VK_RETURN : VK_TAB);
        // Enter or Tab may open, close or leave a window: the rest waits for where it goes.
        if (i + 1 < c.text.size() && !Typeable(run, c)) return;
      }
      return;
    case Verb::kClick:
      return Click(run, c, 1);
    case Verb::kDoubleClick:
      return Click(run, c, 2);
    case Verb::kDrag:
      return Drag(run, c);
    case Verb::kClose:
    case Verb::kShow: {
      HWND window = FindTarget(run->subject, c.target);
      if (!window) return Fail(run, c, "no such window");
      if (!IsWindowEnabled(window)) return Fail(run, c, "the window is disabled");
      WPARAM command = SC_CLOSE;
      if (c.verb == Verb::kShow)
        command = c.word == "maximize"   ? SC_MAXIMIZE
                  : c.word == "minimize" ? SC_MINIMIZE
                                         : SC_RESTORE;
      PostMessage(window, WM_SYSCOMMAND, command, 0);
      return;
    }
    case Verb::kScreenshot:
      if (!WriteScreenshot(c.text.c_str())) Fail(run, c, "cannot write the file");
      return;
    case Verb::kDump: {
      std::string dump = DumpWindows(run->subject);
      FILE* file = std::fopen(c.text.c_str(), "ab");
      bool ok = file && std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
      if (file && std::fclose(file) != 0) ok = false;
      if (!ok) Fail(run, c, "cannot write the file");
      return;
    }
    case Verb::kExpect:
      return Expect(run, c);
    case Verb::kWheel: {
      // The pointer over the window, the modifiers held, then one event per notch.
      if (!Typeable(run, c)) return;
      HWND window = FindTarget(run->subject, c.target);
      if (!window) return Fail(run, c, "no such window");
      POINT p = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
      MouseMove(p);
      for (int vk : c.modifiers) KeyEvent(vk, true);
      long count = c.number < 0 ? -c.number : c.number;
      for (long i = 0; i < count; ++i) MouseWheel(c.number < 0 ? -WHEEL_DELTA : WHEEL_DELTA, p);
      for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it) KeyEvent(*it, false);
      return;
    }
    case Verb::kDrop: {
      // A window that refuses the drop (none accepts files there, or a modal dialog runs) is
      // no failure: the script goes on to check that nothing happened.
      HWND window = FindTarget(run->subject, c.target);
      if (!window) return Fail(run, c, "no such window");
      POINT p = Centre(window);
      MouseMove(p);
      DropFilesAt(run->subject, p, c.files);
      return;
    }
    case Verb::kSleep:
      Sleep(static_cast<DWORD>(c.number));
      return;
    default:
      return Fail(run, c, "not known to this runner");
  }
}

int Main(int argc, char** argv) {
  const char* path = std::getenv("TAVIRO_SCRIPT");
  if (argc < 2 || !path || !*path) {
    std::fprintf(stderr, "usage: TAVIRO_SCRIPT=FILE taviro-script PROGRAM [ARGUMENTS...]\n");
    return kExitStart;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "script: cannot open %s\n", path);
    return kExitStart;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Command> commands;
  std::string error;
  if (!ParseScript(text, &commands, &error)) {
    std::fprintf(stderr, "script: %s: %s\n", path, error.c_str());
    return kExitStart;
  }
  Run run;
  if (!Start(&run, argc, argv)) return kExitStart;
  // The script begins once the program shows a window (or has ended), as a user would.
  for (int waited = 0; waited < 10000 && !ShowsWindow(run.subject); waited += 20) {
    if (WaitForSingleObject(run.subject.process, 20) == WAIT_OBJECT_0) break;
  }
  for (const Command& command : commands) {
    if (!WaitIdle(run.subject)) {
      std::fprintf(stderr, "script: the program ended before the script (at line %d)\n",
                   command.line);
      return kExitEnded;
    }
    if (KeepOwnedAbove(run.subject) && !WaitIdle(run.subject)) return kExitEnded;
    Act(&run, command);
  }
  // The last command may have ended the program (Quit, a close): the script did run to its end.
  if (WaitIdle(run.subject)) TerminateProcess(run.subject.process, 0);
  WaitForSingleObject(run.subject.process, 5000);
  CloseHandle(run.subject.process);
  return run.failed ? kExitFailed : 0;
}

}  // namespace

}  // namespace taviro::automation::win32

int main(int argc, char** argv) {
  return taviro::automation::win32::Main(argc, argv);
}

// The scripted user: reads TAVIRO_SCRIPT, and each time every loop is idle runs the next
// command (or the next step of a click or drag) as a user at the keyboard and mouse would.
#include "platform/automation/automation.h"
#include "platform/automation/script.h"

#include "platform/drivers/driver.h"
#include "platform/kernel/kernel.h"
#include "platform/shell32/drop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <strings.h>

namespace taviro::automation {

namespace {

using user::Window;

struct Runner {
  bool loaded = false;
  bool active = false;
  std::vector<Command> commands;
  size_t next = 0;
  int stage = 0;  // steps of the command under way (clicks, drags)
  bool failed = false;
  DWORD resumeAt = 0;
  bool sleeping = false;
};

Runner& R() {
  static Runner runner;
  return runner;
}

void AtExit() {
  Runner& r = R();
  if (!r.active) return;
  // The last command ended the program (Quit, a close): the script did run to its end.
  if (r.next >= r.commands.size()) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(r.failed ? 1 : 0);
  }
  int line = r.commands[r.next].line;
  std::fprintf(stderr, "script: the program ended before the script (at line %d)\n", line);
  std::fflush(stderr);
  std::_Exit(2);
}

void Load() {
  Runner& r = R();
  if (r.loaded) return;
  r.loaded = true;
  const char* path = std::getenv("TAVIRO_SCRIPT");
  if (!path || !*path) return;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "script: cannot open %s\n", path);
    std::exit(1);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!ParseScript(text, &r.commands, &error)) {
    std::fprintf(stderr, "script: %s: %s\n", path, error.c_str());
    std::exit(1);
  }
  r.active = true;
  std::atexit(AtExit);
}

void Fail(const Command& command, const std::string& what) {
  std::fprintf(stderr, "script:%d: %s: %s\n", command.line, command.source.c_str(), what.c_str());
  R().failed = true;
}

std::string Quote(const std::string& text) {
  return "\"" + EscapeText(text) + "\"";
}

std::string TextOf(HWND window) {
  int length = GetWindowTextLength(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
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
  user::KeyEvent(vk, true);
  user::KeyEvent(vk, false);
}

// Moves the pointer to the middle of the command's window; false (and the script fails) when
// there is no such window.
bool PointerOver(const Command& c, POINT* p) {
  HWND window = FindTarget(c.target);
  if (!window) {
    Fail(c, "no such window");
    return false;
  }
  *p = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
  user::MouseMove(*p);
  return true;
}

// Returns false when the command is done, true when another step follows after the next idle.
bool Act(const Command& c, int stage) {
  Runner& r = R();
  switch (c.verb) {
    case Verb::kKey:
      for (int vk : c.modifiers) user::KeyEvent(vk, true);
      KeyPress(c.key);
      for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it)
        user::KeyEvent(*it, false);
      return false;
    case Verb::kType:
      for (unsigned char ch : c.text) {
        if (ch == '\n')
          KeyPress(VK_RETURN);
        else if (ch == '\t')
          KeyPress(VK_TAB);
        else
          user::CharEvent(ch);
      }
      return false;
    case Verb::kClick:
    case Verb::kDoubleClick: {
      if (c.hasTarget && stage == 0) {
        HWND window = FindTarget(c.target);
        if (!window) {
          Fail(c, "no such window");
          return false;
        }
        // Later steps press where the first did.
        r.commands[r.next].point = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
      }
      POINT p = r.commands[r.next].point;
      if (stage == 0) user::MouseMove(p);
      bool down = stage % 2 == 0;
      user::MouseButton(0, down, down && stage == 2, p);
      int last = c.verb == Verb::kClick ? 1 : 3;
      return stage < last;
    }
    case Verb::kDrag: {
      if (c.inWindow && stage == 0) {
        HWND window = FindTarget(c.target);
        if (!window) {
          Fail(c, "no such window");
          return false;
        }
        RECT rect = RectOf(window);
        r.commands[r.next].point = PointIn(rect, c.point);  // later steps drag to point2
        r.commands[r.next].point2 = PointIn(rect, c.point2);
      }
      POINT from = r.commands[r.next].point, to = r.commands[r.next].point2;
      if (stage == 0) {
        user::MouseMove(from);
        user::MouseButton(0, true, false, from);
        return true;
      }
      if (stage == 1) {
        for (int i = 1; i <= 4; ++i)
          user::MouseMove(
              POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        return true;
      }
      user::MouseButton(0, false, false, to);
      return false;
    }
    case Verb::kClose:
    case Verb::kShow: {
      HWND window = FindTarget(c.target);
      if (!window) {
        Fail(c, "no such window");
        return false;
      }
      if (!IsWindowEnabled(window)) {
        Fail(c, "the window is disabled");
        return false;
      }
      WPARAM command = SC_CLOSE;
      if (c.verb == Verb::kShow)
        command = c.word == "maximize"   ? SC_MAXIMIZE
                  : c.word == "minimize" ? SC_MINIMIZE
                                         : SC_RESTORE;
      PostMessage(window, WM_SYSCOMMAND, command, 0);
      return false;
    }
    case Verb::kScreenshot:
      if (!WriteScreenshot(c.text.c_str())) Fail(c, "cannot write the file");
      return false;
    case Verb::kDump: {
      std::string dump = DumpWindows();
      FILE* file = std::fopen(c.text.c_str(), "a");
      if (!file || std::fwrite(dump.data(), 1, dump.size(), file) != dump.size())
        Fail(c, "cannot write the file");
      if (file && std::fclose(file) != 0) Fail(c, "cannot write the file");
      return false;
    }
    case Verb::kExpect: {
      HWND window = FindTarget(c.target);
      if (c.word == "exists" || c.word == "absent") {
        bool want = c.word == "exists";
        if ((window != nullptr) != want) Fail(c, window ? "found it" : "not found");
        return false;
      }
      if (!window) {
        Fail(c, "not found");
        return false;
      }
      if (c.word == "text" || c.word == "contains") {
        std::string text = TextOf(window);
        bool ok = c.word == "text" ? text == c.text : text.find(c.text) != std::string::npos;
        if (!ok) Fail(c, "found " + Quote(text));
      } else if (c.word == "checked") {
        LRESULT state = SendMessage(window, 0x00F0 /* BM_GETCHECK */, 0, 0);
        if ((state != 0) != (c.number != 0)) Fail(c, "found checked " + std::to_string(state));
      } else if (c.word == "enabled") {
        bool enabled = IsWindowEnabled(window) != FALSE;
        if (enabled != (c.number != 0))
          Fail(c, std::string("found enabled ") + (enabled ? "1" : "0"));
      } else if (c.word == "focus") {
        HWND focus = GetFocus();
        if (focus != window) {
          std::string found = "the focus is on ";
          if (focus) {
            char name[64] = "";
            GetClassName(focus, name, sizeof name);
            found += std::string("class ") + name + " id " + std::to_string(GetDlgCtrlID(focus)) +
                     " text " + Quote(TextOf(focus));
          } else {
            found += "no window";
          }
          Fail(c, found);
        }
      }
      return false;
    }
    case Verb::kWheel: {
      // The pointer over the window, the modifiers held, then one message per notch.
      POINT p;
      if (!PointerOver(c, &p)) return false;
      for (int vk : c.modifiers) user::KeyEvent(vk, true);
      long count = c.number < 0 ? -c.number : c.number;
      for (long i = 0; i < count; ++i)
        user::MouseWheel(c.number < 0 ? -WHEEL_DELTA : WHEEL_DELTA, p);
      for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it)
        user::KeyEvent(*it, false);
      return false;
    }
    case Verb::kDrop: {
      // As a file manager's drag ends: the pointer over the window, then the drop. A window
      // that refuses it (none accepts files there, or a modal dialog runs) is no failure: the
      // script goes on to check that nothing happened.
      POINT p;
      if (PointerOver(c, &p)) shell32::DropFiles(p, c.files);
      return false;
    }
    case Verb::kSleep:
      r.sleeping = true;
      r.resumeAt = GetTickCount() + static_cast<DWORD>(c.number);
      return false;
  }
  return false;
}

}  // namespace

bool ScriptActive() {
  Load();
  return R().active;
}

int IdleStep() {
  Load();
  Runner& r = R();
  if (!r.active) return -1;
  if (r.sleeping) {
    DWORD now = GetTickCount();
    int left = static_cast<int>(r.resumeAt - now);
    if (left > 0) return left;
    r.sleeping = false;
  }
  if (r.next >= r.commands.size()) {
    r.active = false;
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(r.failed ? 1 : 0);
  }
  Command command = r.commands[r.next];
  bool more = Act(command, r.stage);
  if (more) {
    ++r.stage;
  } else {
    r.stage = 0;
    ++r.next;
  }
  return 0;
}

}  // namespace taviro::automation

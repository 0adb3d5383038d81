// Each command of the automation language as a user at the keyboard and mouse would do it, in
// steps between which the program takes the input or becomes idle.
#include "platform/automation/interpreter.h"

#include <cstdio>

namespace taviro::automation {

namespace {

// How long an expect of a window's presence or absence waits for it, and how often it looks:
// a dialog that a click opens or closes may follow the idle look by a moment.
constexpr int kPresenceWaitMs = 5000;
constexpr int kPresenceLookMs = 50;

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

void KeyPress(Backend* b, int vk) {
  b->KeyEvent(vk, true);
  b->KeyEvent(vk, false);
}

void Hold(Backend* b, const std::vector<int>& modifiers, bool down) {
  if (down) {
    for (int vk : modifiers) b->KeyEvent(vk, true);
  } else {
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) b->KeyEvent(*it, false);
  }
}

bool Typeable(Run* run, Backend* b, const Command& c) {
  std::string why;
  if (b->AwaitTypeable(&why)) return true;
  Fail(run, c, "keys would go astray: " + why);
  return false;
}

// The pointer goes to the point first; the button waits until the window there takes it.
bool PointAt(Run* run, Backend* b, const Command& c, HWND target, POINT p) {
  b->MouseMove(p);
  std::string why;
  if (b->AwaitClickable(target, p, &why)) return true;
  Fail(run, c, "not clickable: " + why);
  return false;
}

// Steps of a click (two) or a double click (four): press, release, press, release.
Then Click(Run* run, Backend* b, const Command& c) {
  if (run->stage == 0) {
    HWND window = nullptr;
    run->from = c.point;
    if (c.hasTarget) {
      window = b->Find(c.target);
      if (!window) return Fail(run, c, "no such window"), Then::kNextCommand;
      run->from = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
    }
    if (!PointAt(run, b, c, window, run->from)) return Then::kNextCommand;
  }
  bool down = run->stage % 2 == 0;
  b->MouseButton(down, down && run->stage == 2, run->from);
  int last = c.verb == Verb::kClick ? 1 : 3;
  if (run->stage == last) return Then::kNextCommand;
  return down ? Then::kInputTaken : Then::kIdle;
}

// Press, the moves, release.
Then Drag(Run* run, Backend* b, const Command& c) {
  if (run->stage == 0) {
    HWND window = nullptr;
    run->from = c.point;
    run->to = c.point2;
    if (c.inWindow) {
      window = b->Find(c.target);
      if (!window) return Fail(run, c, "no such window"), Then::kNextCommand;
      RECT rect = RectOf(window);
      run->from = PointIn(rect, c.point);
      run->to = PointIn(rect, c.point2);
    }
    if (!PointAt(run, b, c, window, run->from)) return Then::kNextCommand;
    b->MouseButton(true, false, run->from);
    return Then::kIdle;
  }
  POINT from = run->from, to = run->to;
  if (run->stage == 1) {
    for (int i = 1; i <= 4; ++i)
      b->MouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    return Then::kIdle;
  }
  b->MouseButton(false, false, to);
  return Then::kNextCommand;
}

// The text from the stage's character on; Enter or Tab may open, close or leave a window, so
// the rest follows once the program is idle and the keys would reach it.
Then Type(Run* run, Backend* b, const Command& c) {
  if (!Typeable(run, b, c)) return Then::kNextCommand;
  for (size_t i = static_cast<size_t>(run->stage); i < c.text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(c.text[i]);
    if (ch != '\n' && ch != '\t') {
      b->CharEvent(ch);
      continue;
    }
    KeyPress(b, ch == '\n' ? VK_RETURN : VK_TAB);
    if (i + 1 < c.text.size()) {
      run->stage = static_cast<int>(i);  // Step adds the one for this character
      return Then::kIdle;
    }
  }
  return Then::kNextCommand;
}

Then Expect(Run* run, Backend* b, const Command& c) {
  HWND window = b->Find(c.target);
  if (c.word == "exists" || c.word == "absent") {
    bool want = c.word == "exists";
    if ((window != nullptr) == want) return Then::kNextCommand;
    if (run->stage * kPresenceLookMs < kPresenceWaitMs) {
      run->sleepMs = kPresenceLookMs;
      return Then::kSleep;
    }
    Fail(run, c, window ? "found it" : "not found");
    return Then::kNextCommand;
  }
  if (!window) return Fail(run, c, "not found"), Then::kNextCommand;
  if (c.word == "text" || c.word == "contains") {
    std::string text = b->TextOf(window);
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
    HWND focus = b->FocusOf(window);
    if (focus != window) {
      std::string found = "the focus is on ";
      if (focus)
        found += "class " + b->ClassOf(focus) + " id " + std::to_string(GetDlgCtrlID(focus)) +
                 " text " + Quote(b->TextOf(focus));
      else
        found += "no window";
      Fail(run, c, found);
    }
  }
  return Then::kNextCommand;
}

Then Act(Run* run, Backend* b, const Command& c) {
  switch (c.verb) {
    case Verb::kKey:
      if (!Typeable(run, b, c)) return Then::kNextCommand;
      Hold(b, c.modifiers, true);
      KeyPress(b, c.key);
      Hold(b, c.modifiers, false);
      return Then::kNextCommand;
    case Verb::kType:
      return Type(run, b, c);
    case Verb::kClick:
    case Verb::kDoubleClick:
      return Click(run, b, c);
    case Verb::kDrag:
      return Drag(run, b, c);
    case Verb::kClose:
    case Verb::kShow: {
      HWND window = b->Find(c.target);
      if (!window) return Fail(run, c, "no such window"), Then::kNextCommand;
      if (!IsWindowEnabled(window))
        return Fail(run, c, "the window is disabled"), Then::kNextCommand;
      WPARAM command = SC_CLOSE;
      if (c.verb == Verb::kShow)
        command = c.word == "maximize"   ? SC_MAXIMIZE
                  : c.word == "minimize" ? SC_MINIMIZE
                                         : SC_RESTORE;
      PostMessage(window, WM_SYSCOMMAND, command, 0);
      return Then::kNextCommand;
    }
    case Verb::kScreenshot:
      if (!b->WriteScreenshot(c.text.c_str())) Fail(run, c, "cannot write the file");
      return Then::kNextCommand;
    case Verb::kDump: {
      // Appended, byte for byte: a script may dump several times into one file, and the dump
      // reads the same on every system.
      std::string dump = b->Dump();
      FILE* file = std::fopen(c.text.c_str(), "ab");
      bool ok = file && std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
      if (file && std::fclose(file) != 0) ok = false;
      if (!ok) Fail(run, c, "cannot write the file");
      return Then::kNextCommand;
    }
    case Verb::kExpect:
      return Expect(run, b, c);
    case Verb::kWheel: {
      // The wheel goes with the keyboard's focus: keys must reach the program. Then the pointer
      // over the window (its middle or the point given in it), the modifiers held, and one
      // event per notch.
      if (!Typeable(run, b, c)) return Then::kNextCommand;
      HWND window = b->Find(c.target);
      if (!window) return Fail(run, c, "no such window"), Then::kNextCommand;
      POINT p = c.inWindow ? PointIn(RectOf(window), c.point) : Centre(window);
      b->MouseMove(p);
      Hold(b, c.modifiers, true);
      long count = c.number < 0 ? -c.number : c.number;
      for (long i = 0; i < count; ++i) b->MouseWheel(c.number < 0 ? -WHEEL_DELTA : WHEEL_DELTA, p);
      Hold(b, c.modifiers, false);
      return Then::kNextCommand;
    }
    case Verb::kDrop: {
      // As a file manager's drag ends: the pointer over the window, then the drop.
      HWND window = b->Find(c.target);
      if (!window) return Fail(run, c, "no such window"), Then::kNextCommand;
      POINT p = Centre(window);
      b->MouseMove(p);
      b->DropFiles(p, c.files);
      return Then::kNextCommand;
    }
    case Verb::kSleep:
      if (run->stage > 0) return Then::kNextCommand;
      run->sleepMs = static_cast<int>(c.number);
      return Then::kSleep;
  }
  return Then::kNextCommand;
}

}  // namespace

bool AtEnd(const Run& run) {
  return run.next >= run.commands.size();
}

Then Step(Run* run, Backend* backend) {
  if (AtEnd(*run)) return Then::kNextCommand;
  Then then = Act(run, backend, run->commands[run->next]);
  if (then == Then::kNextCommand) {
    run->stage = 0;
    ++run->next;
  } else {
    ++run->stage;
  }
  return then;
}

}  // namespace taviro::automation

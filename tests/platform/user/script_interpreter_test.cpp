// The interpreter over a back end that writes down what it is asked: the input each command sends
// and the waits between its steps, as both the scripted user and the Windows runner get them.
#include "platform/automation/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using taviro::automation::Backend;
using taviro::automation::Command;
using taviro::automation::ParseScript;
using taviro::automation::Run;
using taviro::automation::Target;
using taviro::automation::Then;

std::string At(POINT p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

class Recorder final : public Backend {
 public:
  std::vector<std::string> events;
  int looksBeforeGone = 0;  // Find finds the window this many times, then no more

  HWND Find(const Target&) override {
    if (looksBeforeGone == 0) return nullptr;
    --looksBeforeGone;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(1));
  }
  std::string TextOf(HWND) override { return ""; }
  std::string ClassOf(HWND) override { return ""; }
  HWND FocusOf(HWND) override { return nullptr; }
  std::string Dump() override { return ""; }
  bool WriteScreenshot(const char*) override { return false; }
  bool AwaitClickable(HWND, POINT, std::string*) override { return true; }
  bool AwaitTypeable(std::string*) override {
    events.push_back("typeable?");
    return true;
  }
  void KeyEvent(int vk, bool down) override {
    events.push_back((down ? "down " : "up ") + std::to_string(vk));
  }
  void CharEvent(unsigned char ch) override { events.push_back(std::string("char ") + char(ch)); }
  void MouseMove(POINT p) override { events.push_back("move " + At(p)); }
  void MouseButton(bool down, bool doubleClick, POINT p) override {
    events.push_back(std::string(down ? "press " : "release ") + At(p) +
                     (doubleClick ? " double" : ""));
  }
  void MouseWheel(int delta, POINT) override { events.push_back("wheel " + std::to_string(delta)); }
  void DropFiles(POINT, const std::vector<std::string>&) override { events.push_back("drop"); }
};

// Runs the script to its end; the waits between steps go into the record too.
bool RunAll(const std::string& script, Recorder* recorder) {
  Run run;
  std::string error;
  EXPECT_TRUE(ParseScript(script, &run.commands, &error)) << error;
  while (!taviro::automation::AtEnd(run)) {
    switch (Step(&run, recorder)) {
      case Then::kNextCommand:
        recorder->events.push_back("~next");
        break;
      case Then::kInputTaken:
        recorder->events.push_back("~input");
        break;
      case Then::kIdle:
        recorder->events.push_back("~idle");
        break;
      case Then::kSleep:
        recorder->events.push_back("~sleep " + std::to_string(run.sleepMs));
        break;
    }
  }
  return !run.failed;
}

TEST(ScriptInterpreter, StepsAndWaitsOfEachCommand) {
  struct Case {
    const char* script;
    std::vector<std::string> events;
  } cases[] = {
      {"click 30 40", {"move 30,40", "press 30,40", "~input", "release 30,40", "~next"}},
      {"dblclick 5 6",
       {"move 5,6", "press 5,6", "~input", "release 5,6", "~idle", "press 5,6 double", "~input",
        "release 5,6", "~next"}},
      {"drag 0 0 8 4",
       {"move 0,0", "press 0,0", "~idle", "move 2,1", "move 4,2", "move 6,3", "move 8,4", "~idle",
        "release 8,4", "~next"}},
      // Enter may open a window: the rest is typed once the program is idle and takes keys.
      {"type \"a\\nb\"",
       {"typeable?", "char a", "down 13", "up 13", "~idle", "typeable?", "char b", "~next"}},
      {"type \"x\\n\"", {"typeable?", "char x", "down 13", "up 13", "~next"}},
      {"key ctrl+a", {"typeable?", "down 17", "down 65", "up 65", "up 17", "~next"}},
      {"sleep 30", {"~sleep 30", "~next"}},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    EXPECT_TRUE(RunAll(c.script, &recorder)) << c.script;
    EXPECT_EQ(recorder.events, c.events) << c.script;
  }
}

TEST(ScriptInterpreter, PresenceIsAwaitedForAWhile) {
  // A dialog that closes two looks after the click still passes "absent".
  Recorder closing;
  closing.looksBeforeGone = 2;
  EXPECT_TRUE(RunAll("expect \"Dialog\" absent", &closing));
  EXPECT_EQ(closing.events, (std::vector<std::string>{"~sleep 50", "~sleep 50", "~next"}));

  // One that never comes fails after five seconds of looks.
  Recorder never;
  EXPECT_FALSE(RunAll("expect \"Dialog\" exists", &never));
  EXPECT_EQ(never.events.size(), 101u);
  EXPECT_EQ(never.events.back(), "~next");
}

}  // namespace

// Script commands: the parsed form of a TAVIRO_SCRIPT file, and finding the windows they name.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

namespace taviro::automation {

// "Title", "Title"/ID or "Title"/class:NAME.
struct Target {
  std::string title;
  bool hasId = false;
  int id = 0;
  std::string className;  // empty: no class part
};

enum class Verb {
  kKey,
  kType,
  kClick,
  kDoubleClick,
  kDrag,
  kClose,
  kShow,
  kScreenshot,
  kDump,
  kExpect,
  kSleep,
  kWheel,
  kDrop
};

struct Command {
  int line = 0;
  std::string source;  // the line as written, for messages
  Verb verb = Verb::kSleep;
  bool hasTarget = false;
  Target target;
  POINT point{0, 0};
  POINT point2{0, 0};
  bool inWindow = false;       // click, drag: the points lie in the target's rect (see PointIn)
  std::vector<int> modifiers;  // key, wheel: VK_CONTROL, VK_MENU, VK_SHIFT in the order given
  int key = 0;
  std::string word;  // show: maximize|minimize|restore; expect: exists|absent|text|...
  std::string text;  // type, expect text/contains, screenshot and dump file names
  long number = 0;   // sleep, expect checked/enabled, wheel notches (positive: away from the user)
  std::vector<std::string> files;  // drop
};

// Parses a whole script; on failure error names the line and what is wrong.
bool ParseScript(const std::string& text, std::vector<Command>* commands, std::string* error);

// A point of a command given in a window's rect: x and y from its left and top edges, or, when
// negative, from its right and bottom edges (-1 is the last column or row). Frame and font
// metrics move a window's parts on the screen; their places in the window stay.
POINT PointIn(const RECT& rect, POINT offset);

// Texts as scripts and dumps write them: \" \\ \t \n escaped.
std::string EscapeText(const std::string& text);

// What the dump tells of one window, on a line of its own indented by its depth in the tree.
struct WindowFacts {
  int depth = 0;
  std::string className;
  long long id = 0;  // a child's; 0 for a top-level window
  std::string text;
  RECT rect{0, 0, 0, 0};    // on the screen
  RECT client{0, 0, 0, 0};  // on the screen
  bool visible = false;
  bool enabled = false;
  bool checked = false;  // a button's check
  bool focus = false;
  bool active = false;
};
std::string DumpLine(const WindowFacts& facts);

// The window a target names: a visible top-level window with the title, or the control below it.
HWND FindTarget(const Target& target);

// A key name ("enter", "f1", "a" ...) as a virtual-key code; 0 for none.
int KeyByName(const std::string& name);

}  // namespace taviro::automation

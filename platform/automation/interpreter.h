// The automation language's interpreter, written once over a small back end: the portable
// build's scripted user (inside the program, between its idle turns) and the Windows runner (a
// program of its own that drives TAVIRO.EXE) each give it the program's windows and its input.
#pragma once

#include "platform/automation/script.h"

#include <string>
#include <vector>

namespace taviro::automation {

// What a command needs of the program under the script.
class Backend {
 public:
  virtual ~Backend() = default;
  // The window a target names; null when there is none.
  virtual HWND Find(const Target& target) = 0;
  // A window's text as its window procedure gives it.
  virtual std::string TextOf(HWND window) = 0;
  // Its class name, spelt as the portable build spells the system's classes.
  virtual std::string ClassOf(HWND window) = 0;
  // The focus of the thread that owns window.
  virtual HWND FocusOf(HWND window) = 0;
  // The window tree as the dump command writes it.
  virtual std::string Dump() = 0;
  // Writes the screen as a PNG file, whole or not at all.
  virtual bool WriteScreenshot(const char* path) = 0;
  // Waits until a click at a screen point would reach target (null: any window of the
  // program); false with the reason when it does not come.
  virtual bool AwaitClickable(HWND target, POINT screen, std::string* why) = 0;
  // Waits likewise until keys would reach the program's active window.
  virtual bool AwaitTypeable(std::string* why) = 0;
  virtual void KeyEvent(int vk, bool down) = 0;
  virtual void CharEvent(unsigned char ch) = 0;
  virtual void MouseMove(POINT screen) = 0;
  // doubleClick: the press is the second of a double click.
  virtual void MouseButton(bool down, bool doubleClick, POINT screen) = 0;
  virtual void MouseWheel(int delta, POINT screen) = 0;
  // Drops files at a screen point as a file manager does; a window that refuses them is no
  // failure (the script goes on to check that nothing happened).
  virtual void DropFiles(POINT screen, const std::vector<std::string>& files) = 0;
};

// When the back end calls Step again.
enum class Then {
  kNextCommand,  // the command is done: the next one once the program is idle
  kInputTaken,   // once the program has read the input sent so far (a button's press)
  kIdle,         // once the program is idle
  kSleep         // after sleepMs and then once the program is idle
};

// A run of a script: one per script, kept by its back end.
struct Run {
  std::vector<Command> commands;
  size_t next = 0;   // the command under way
  int stage = 0;     // its steps done so far
  POINT from{0, 0};  // click, drag: the points its first step found
  POINT to{0, 0};
  bool failed = false;
  int sleepMs = 0;  // with Then::kSleep
};

// True when every command has run.
bool AtEnd(const Run& run);

// Runs the next step of the command under way (a failed expect goes to standard error and
// marks the run failed) and says when the next step follows.
Then Step(Run* run, Backend* backend);

}  // namespace taviro::automation

// A headless session for the control tests: a host window that records what its controls tell
// it, and small helpers that feed messages and input.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <string>
#include <vector>

namespace ctltest {

// Forces the headless driver and registers the program's resources, once per process.
void StartSession();

struct Notice {
  UINT message;  // WM_COMMAND or WM_DRAWITEM
  WORD id;
  WORD code;       // WM_COMMAND: the notification code
  UINT itemState;  // WM_DRAWITEM: the item state and action
  UINT itemAction;
};

// A visible top-level window whose procedure records WM_COMMAND and WM_DRAWITEM.
class Host {
 public:
  Host();
  ~Host();
  HWND window = nullptr;
  std::vector<Notice> notices;
  int Count(UINT message, WORD id, WORD code) const;
  HWND Add(const char* className, const char* text, DWORD style, int id, int x, int y, int w, int h,
           DWORD exStyle = 0);
};

// Dispatches every queued message and lets the pending paints happen.
void Pump();

void Click(HWND window, int x, int y);         // client coordinates
void PressKey(HWND window, UINT virtualKey);   // down and up, as messages
void TypeText(HWND window, const char* text);  // WM_CHAR for each character
std::string TextOf(HWND window);

// Runs steps one after another from inside whatever loop is running (a modal dialog or box):
// each step runs after the messages that the previous one posted, through posted messages to
// a hidden helper window.
class Steps {
 public:
  explicit Steps(std::vector<std::function<void()>> steps);
  ~Steps();
  void Start();  // posts the first step
 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND helper_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

// Input as a user gives it: through the layer's input path to the focus window.
void UserKey(UINT virtualKey, bool shift = false);
void UserAltKey(char letter);
void UserType(const char* text);

// The top-level window with that caption, or none.
HWND FindTopLevel(const char* caption);

}  // namespace ctltest

// The scripted user for the Windows build: a program of its own that starts TAVIRO.EXE and acts
// on its windows through ordinary Win32 calls, with the script language of the portable build.
#pragma once

#include "platform/automation/script.h"

#include <string>
#include <vector>

namespace taviro::automation::win32 {

// The program under the script.
struct Subject {
  HANDLE process = nullptr;
  DWORD processId = 0;
};

// Its visible and hidden top-level windows, in the system's z order.
std::vector<HWND> TopLevelWindows(const Subject& subject);

// The focus, activation, capture and menu state of the thread that owns window (all empty for
// no window).
GUITHREADINFO ThreadState(HWND window);

// The window a target names, searched among the subject's windows; null when there is none.
HWND FindTarget(const Subject& subject, const Target& target);

// The window tree as the dump command writes it.
std::string DumpWindows(const Subject& subject);

// A window's text as its window procedure gives it (WM_GETTEXT), also across processes.
std::string TextOf(HWND window);

// The class name, with the system's control classes spelt as the portable build spells them.
std::string ClassOf(HWND window);

// Gives the keyboard back to the subject when the system left it with none of its windows
// (under Wine without a window manager the X focus can fall to the root window when a dialog
// closes, where Windows activates the owner again): its first visible, enabled top-level window
// becomes the foreground window. Nothing happens while one of its windows has the foreground.
void KeepForeground(const Subject& subject);

// Puts each visible owned window of the subject that lies below its owner back above it, as
// the system keeps them: under Wine without a window manager, activating the owner by a click
// can raise it over its own popups (the tool dialog), where Windows moves them up with it.
// True when a window was moved (the subject's thread does it: wait for it to be idle).
bool KeepOwnedAbove(const Subject& subject);

// Waits until the subject has no input to read and nothing to paint; false when it ended.
bool WaitIdle(const Subject& subject);

// Waits only until the subject has read the input sent so far (at most about two seconds), as
// between a button's press and its release: a full idle wait there can outlast the time after
// which a held scroll-bar arrow repeats; false when it ended.
bool WaitInputTaken(const Subject& subject);

// Waits (idle each time, at most a few seconds) until a click at a screen point would reach the
// target (null: any window of the subject): the window under the point is the target, inside
// it or its parent, in an enabled top-level window that has the foreground, owns it or is owned
// by it (popup menus and drop-down lists aside). False with the reason when it did not come.
bool AwaitClickable(const Subject& subject, HWND target, POINT screen, std::string* why);

// Waits likewise until keys would reach the subject's active window: it is shown, enabled and
// the foreground window, and the focus lies in it.
bool AwaitTypeable(const Subject& subject, std::string* why);

// The keyboard and the mouse, through SendInput.
void KeyEvent(int vk, bool down);
void CharEvent(unsigned char ch);
void MouseMove(POINT screen);
void MouseButton(bool down, POINT screen);
void MouseWheel(int delta, POINT screen);

// An item of an open menu, as the dump lists it.
struct MenuItem {
  std::string text;
  bool grey = false;
};

// The items of an open popup menu but its separators, read inside the subject's process (the
// system need not hand a menu to another process); false when they cannot be read.
bool ReadMenu(const Subject& subject, HWND popup, std::vector<MenuItem>* items);

// Asks inside the subject's GUI thread whether its own queue is empty: no input, posted or sent
// message and nothing to paint (timers aside); true too while it has no window to ask through.
bool QueueEmpty(const Subject& subject);

// Drops files at a screen point as a file manager does, from inside the subject's process (the
// drop block is global memory of the receiving process); false when no window there took them.
bool DropFilesAt(const Subject& subject, POINT screen, const std::vector<std::string>& files);

// Writes the screen as a PNG file, whole or not at all.
bool WriteScreenshot(const char* path);

}  // namespace taviro::automation::win32

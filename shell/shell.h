// The shell's state: window handles, the accelerator table, the directories the file choosers
// start in and the one picture on show; the command dispatcher and the busy cursor.
#pragma once

#include "decode/picture.h"
#include "platform/path_separator.h"
#include "platform/win32.h"

extern HINSTANCE instanceHandle;
extern HACCEL acceleratorTable;
extern HWND mainWindow;
extern HWND viewWindow;
extern HWND toolBarWindow;
extern HWND statusWindow;
extern HWND toolDialogWindow;            // none while the tool dialog is closed
extern char programDirectory[MAX_PATH];  // with its trailing separator
extern char lastDirectory[MAX_PATH];     // offered first by the file choosers
extern Picture currentPicture;

#ifndef _WIN32
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showCommand);
#endif

// Registers "TAVIRO_QX", "TAVIRO_QX_VIEW", "TAVIRO_QX_TOOL" and "TAVIRO_QX_SB"; 0 at the first
// failure.
BOOL RegisterWindowClasses(HINSTANCE instance);
// Creates the main window with view, status bar and tool bar; 1 when all four exist.
BOOL CreateMainWindow(HINSTANCE instance, int showCommand);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the handler bound to command (101 to 116); any other number does nothing. path is used by
// command 109 only (given, it replaces the file chooser). Returns 0.
int DispatchCommand(int command, HWND owner, const char* path);
// Command 109: loads and shows one picture outside the list.
void OpenSinglePicture(HWND owner, const char* path);
// Final clean-up at close: display objects, list arrays, the help file.
void ReleaseResources(HWND window, Picture* picture);

// lastDirectory becomes path up to, not including, its last separator (the whole path when it
// has none).
void SetLastDirectoryFromPath(const char* path);

// The wait cursor for a long step: BeginBusyCursor sets it and returns the cursor it replaced,
// EndBusyCursor sets that one back.
HCURSOR BeginBusyCursor(void);
void EndBusyCursor(HCURSOR previous);

// The same as a scope: the wait cursor from construction to destruction.
struct BusyCursor {
  HCURSOR previous;
  BusyCursor() : previous(BeginBusyCursor()) {}
  ~BusyCursor() { EndBusyCursor(previous); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// What the script runner asks of its helper library inside the program's process. Not every
// system hands an open menu's items or a drop's global memory block to another process (Wine
// gives neither), so the runner installs a WH_CALLWNDPROC hook from taviro-script-hook.dll on
// the program's thread and sends it requests; the library answers there, in a shared block.
// Only that thread can say for sure whether its own queue still holds work, so the idle test
// asks there too.
#pragma once

#include <windows.h>

namespace taviro::automation::win32 {

// The registered message a request is sent as: wParam is the kind, the block holds the rest.
inline constexpr char kRequestMessage[] = "TaviroScriptRequest";

// The kinds of request.
enum : WPARAM {
  kReadMenu = 1,   // window: an open popup menu; reply: its items
  kDropFiles = 2,  // point and text: where and what to drop; reply: a status
  kIdle = 3,       // reply: status, what the thread's own queue holds (GetQueueStatus bits)
};

// The shared block, named by the program's process id, made by the runner.
inline constexpr char kBlockNamePrefix[] = "TaviroScriptBlock-";
inline constexpr DWORD kBlockTextSize = 60000;

struct RequestBlock {
  HWND window;
  POINT point;
  LONG answered;  // set by the library once the reply is in place
  LONG status;    // drop: 1 when a window took the files; idle: the queue's bits, 0 when idle
  DWORD size;     // bytes used in text
  // kReadMenu reply: for each item but separators, 'g' (grey) or 'e' (enabled), the item's
  // text and a NUL. kDropFiles request: the file names, each ended by a NUL.
  char text[kBlockTextSize];
};

// The hook procedure the library exports (undecorated, as GetProcAddress names it).
inline constexpr char kHookProcedure[] = "TaviroScriptHook";
inline constexpr char kHookLibrary[] = "taviro-script-hook.dll";

}  // namespace taviro::automation::win32

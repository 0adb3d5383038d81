// The Win32 subset the program is written against. On Windows the real headers take its place;
// elsewhere each area of platform/ declares its part with Win32's names, types and values.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
// The system's WinHelp cannot read the program's plain-text help file: Help opens it in the
// help window of platform/user/winhelp_window.cpp, which is built on Win32 calls alone.
#undef WinHelp
#define WinHelp TaviroWinHelp
BOOL TaviroWinHelp(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
#else
#include "platform/types.h"
#include "platform/kernel/kernel.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "platform/controls/controls.h"
#include "platform/comdlg/comdlg.h"
#include "platform/shell32/shell32.h"
#endif

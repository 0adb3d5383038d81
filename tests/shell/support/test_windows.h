// Plain top-level windows of the headless screen for the shell's tests.
#pragma once

#include "platform/win32.h"

// Registers a window class of that name; proc answers its messages (none: DefWindowProc). False
// when the class could not be registered.
bool RegisterTestClass(const char* className, WNDPROC proc);
// A top-level window of the class at the screen's top left.
HWND MakeTestWindow(const char* className, const char* title, DWORD style, int width, int height);

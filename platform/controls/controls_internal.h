// What the control classes share inside the library: their window procedures (registered from
// the table of classes.cpp) and the clipboard of the edit fields.
#pragma once

#include "platform/types.h"

#include <string>

namespace taviro::ctl {

LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The text clipboard that cut, copy and paste use (in-process).
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

// Signed mouse coordinates of a mouse message.
inline int MouseX(LPARAM lParam) {
  return (int)(short)(lParam & 0xFFFF);
}
inline int MouseY(LPARAM lParam) {
  return (int)(short)((lParam >> 16) & 0xFFFF);
}

}  // namespace taviro::ctl

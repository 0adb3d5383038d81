// What the control classes share inside the library: their window procedures (registered from
// the table of classes.cpp) and the clipboard of the edit fields.
#pragma once

#include "platform/types.h"
#include "platform/user/window.h"

#include <memory>
#include <string>

namespace taviro::ctl {

LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Every control class keeps its own record in its window's control data: made at WM_NCCREATE,
// released at WM_NCDESTROY, and released with the window record if the window outlives the
// program's last message.
template <typename State>
State* MakeControlState(HWND window) {
  user::Window* record = user::FromHandle(window);
  if (record == nullptr) return nullptr;
  auto state = std::make_shared<State>();
  record->controlData = state;
  return state.get();
}
template <typename State>
State* ControlState(HWND window) {
  user::Window* record = user::FromHandle(window);
  return record ? static_cast<State*>(record->controlData.get()) : nullptr;
}
inline void ReleaseControlState(HWND window) {
  if (user::Window* record = user::FromHandle(window)) record->controlData.reset();
}

// How every control's window procedure begins: the record for this message, made at
// WM_NCCREATE and released at WM_NCDESTROY. Null for WM_NCDESTROY and for a window without a
// record; the procedure then passes the message on to DefWindowProc.
template <typename State>
State* ControlStateFor(HWND window, UINT message) {
  if (message == WM_NCCREATE) return MakeControlState<State>(window);
  if (message == WM_NCDESTROY) {
    ReleaseControlState(window);
    return nullptr;
  }
  return ControlState<State>(window);
}

// Answers WM_PAINT: paint(dc) draws the whole control into the paint DC.
template <typename Paint>
LRESULT PaintControl(HWND window, Paint paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) paint(dc);
  EndPaint(window, &ps);
  return 0;
}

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

// Where the windows of the layer meet a screen: the SDL driver shows them in host windows, the
// headless driver keeps them on a virtual screen. The layer tells the driver what changed; the
// driver feeds input back through the input functions of platform/user/window.h.
#pragma once

#include "platform/user/window.h"

#include <cstdint>
#include <vector>

namespace taviro::drivers {

struct Driver {
  virtual ~Driver() = default;
  virtual const char* Name() const = 0;
  // True when the host draws caption and frame of top-level windows.
  virtual bool HostFrames() const = 0;
  // True when input can come from somewhere other than a script.
  virtual bool HasInput() const = 0;
  // A top-level window was shown, hidden, moved, resized, renamed, minimised or maximised.
  virtual void WindowChanged(user::Window* window) = 0;
  virtual void WindowDestroyed(user::Window* window) = 0;
  // Pixels of a top-level window's surface changed.
  virtual void Present(user::Window* window) = 0;
  virtual void CursorChanged(const char* name) = 0;
  // A window holds the mouse (a capture, or a press in its frame being tracked) or lets it go:
  // while held, moves and the release must arrive wherever the pointer is, outside the host's
  // windows too.
  virtual void MouseHeld(bool held) = 0;
  // Feeds pending host events into the layer; waits up to timeoutMs (-1: no limit) for one.
  // Returns true when at least one event came.
  virtual bool Pump(int timeoutMs) = 0;
  // The part of the screen that windows may cover: the screen less the task bars and docks the
  // desktop keeps for itself. Maximised windows fill it.
  virtual RECT WorkArea();
};

// The driver chosen by TAVIRO_DRIVER (or by DISPLAY / WAYLAND_DISPLAY), made on first use.
Driver& CurrentDriver();
// Tests may force a driver before the first window: "headless" or "sdl".
void ChooseDriver(const char* name);

Driver* MakeHeadlessDriver();
// Tests give the virtual screen a task bar: the work area the headless driver reports (an empty
// rectangle: the whole screen again).
void SetHeadlessWorkArea(const RECT& area);
Driver* MakeSdlDriver();  // none when SDL cannot open its video subsystem

// The virtual screen as the user would see it: desktop colour and the visible top-level windows
// in z-order, 0x00RRGGBB per pixel.
std::vector<uint32_t> ComposeScreen(int* width, int* height);

}  // namespace taviro::drivers

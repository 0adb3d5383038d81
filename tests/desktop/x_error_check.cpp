// The SDL driver's X error handler: a request the server refuses (here focus given to a window
// that is not mapped, the BadMatch of X_SetInputFocus a window manager's race can cause) is said
// on standard error and the program goes on, where Xlib's own handler would end it.
#include "platform/drivers/sdl/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "x_error_check: no video: %s\n", SDL_GetError());
    return 2;
  }
  taviro::drivers::KeepGoingOnXErrors();
  SDL_Window* window = SDL_CreateWindow("x_error_check", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "x_error_check: no X11 window\n");
    return 2;
  }
  XSetInputFocus(info.info.x11.display, info.info.x11.window, RevertToNone, CurrentTime);
  XSync(info.info.x11.display, False);
  std::printf("x_error_check: still running after the refused request\n");
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

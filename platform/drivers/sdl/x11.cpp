// The SDL driver's own Xlib calls: the error handler and the host window's real place.
#include "platform/drivers/sdl/x11.h"

#ifdef TAVIRO_XLIB
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

namespace taviro::drivers {

namespace {

int KeepGoing(Display* display, XErrorEvent* error) {
  static bool said[256];
  // The error code is one byte, so 256 flags cover every value; a repeated code stays silent even
  // when another request caused it.
  if (!said[error->error_code]) {
    said[error->error_code] = true;
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "taviro: the X server refused a request (%s, request %d); going on\n",
                 text, error->request_code);
  }
  // Xlib ignores this value; returning at all is what keeps the program running.
  return 0;
}

}  // namespace

void KeepGoingOnXErrors() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const char* video = SDL_GetCurrentVideoDriver();
  // The driver name is null until SDL's video is initialised, so an earlier call installs nothing.
  if (video && SDL_strcmp(video, "x11") == 0) XSetErrorHandler(KeepGoing);
}

bool X11Place(SDL_Window* window, int* x, int* y, int* width, int* height) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
  ::Window child;
  // The attributes' own x and y are relative to the parent, often a window manager's frame, so the
  // window's (0, 0) is translated to the root.
  if (!XTranslateCoordinates(display, info.info.x11.window, attributes.root, 0, 0, x, y, &child))
    return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

}  // namespace taviro::drivers

#else

void taviro::drivers::KeepGoingOnXErrors() {}
bool taviro::drivers::X11Place(SDL_Window*, int*, int*, int*, int*) {
  return false;
}

#endif

// What the SDL driver asks of Xlib itself under SDL's X11 video back end. Apart from the driver,
// as Xlib's names (Window, None, Bool) would meet the layer's. Both do nothing in a build
// without Xlib or under another back end.
#pragma once

struct SDL_Window;

namespace taviro::drivers {

// Xlib's own handler ends the program on any error, from inside whatever call noticed it. The
// handler set here says each kind of error once on standard error and lets the program go on:
// such an error is a request the server refused (focus given to a window that a window manager
// was still mapping, a window already gone), not a reason to stop.
void KeepGoingOnXErrors();

// Where the X server has the host window now, its top-left corner in root coordinates: SDL's own
// idea of it misses a move that a window manager refused without a word. False when unknown.
bool X11Place(SDL_Window* window, int* x, int* y, int* width, int* height);

}  // namespace taviro::drivers

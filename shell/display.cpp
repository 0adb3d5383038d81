// The display's depth, as the readers and the colour reduction ask for it.
#include "decode/host.h"

#include "platform/win32.h"
#include "shell/preload.h"

int DisplayColourBits(void) {
  // A picture read in the background is read for the depth it was asked for.
  int preloadBits = 0;
  if (PreloadDisplayBits(&preloadBits)) return preloadBits;
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  ReleaseDC(desktop, dc);
  if (bits > 8 && bits < 24) return 24;  // 15- and 16-bit displays count as true colour
  return bits;
}

// The display: its depth, the device values of colours at each depth, the fixed colour tables
// and the classic system colours.
#include "platform/gdi/objects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace taviro::gdi {

// A colour's position is its device value at 4 bits, so the order must not change.
const uint32_t kVgaColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The first ten colours are palette indices 0 to 9 and the last ten are 246 to 255; NearestStatic
// relies on this order and on the split in the middle.
const uint32_t kStaticColours[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
    0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

// An unset or empty variable quietly gives 32. Other text must be a whole number from the list:
// strtol stops at the x of "8x", so that is reported and 32 is used.
int ReadDisplayBits() {
  const char* text = std::getenv("TAVIRO_DISPLAY_BITS");
  if (!text || !*text) return 32;
  char* end = nullptr;
  long bits = std::strtol(text, &end, 10);
  if (*end == '\0' &&
      (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
    return static_cast<int>(bits);
  std::fprintf(stderr, "TAVIRO_DISPLAY_BITS=%s is not 1, 4, 8, 16, 24 or 32; using 32\n", text);
  return 32;
}

SIZE ReadScreenSize() {
  SIZE size{1024, 768};
  const char* text = std::getenv("TAVIRO_SCREEN");
  int w = 0, h = 0;
  // Both numbers must be read and lie in 1 to 16384; otherwise the default stays as a pair, and
  // one good number is not used alone.
  if (text && std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384)
    size = SIZE{w, h};
  return size;
}

// The environment is read at the first call, from whichever function comes first. SetScreenSize
// writes through the reference, so its size replaces the one read.
SIZE& Screen() {
  static SIZE size = ReadScreenSize();
  return size;
}

const COLORREF kSystemColours[25] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(0, 0, 0),
    RGB(255, 255, 225),
};

// Repeats the top bits at the bottom so that the largest value reaches 255: 31 gives 248 | 7, and
// in Expand6 63 gives 252 | 3.
inline uint32_t Expand5(uint32_t v) {
  return (v << 3) | (v >> 2);
}
inline uint32_t Expand6(uint32_t v) {
  return (v << 2) | (v >> 4);
}

}  // namespace

int DisplayBits() {
  static const int bits = ReadDisplayBits();
  return bits;
}

SIZE ScreenSize() {
  return Screen();
}

void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) Screen() = SIZE{width, height};
}

COLORREF SystemColour(int index) {
  if (index < 0 || index >= 25) return 0;
  return kSystemColours[index];
}

// The bits that a device value may use at the given depth; 24 and 32 share the three colour bytes.
uint32_t ValueMask(int bits) {
  switch (bits) {
    case 1:
      return 1;
    case 4:
      return 15;
    case 8:
      return 255;
    case 16:
      return 0xFFFF;
    default:
      return 0xFFFFFF;
  }
}

// The parts are not masked, so each must lie in 0 to 255 or it would spill into its neighbours.
uint32_t PackRgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

// Finds the smallest squared distance, at most 3 * 255 * 255 = 195075, far below the starting
// value. The strict comparison keeps the lowest index on a tie: in the VGA table (64, 64, 64) is
// as far from black as from 0x808080, and gets black.
int NearestOf(const uint32_t* table, int count, int r, int g, int b) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < count; ++i) {
    int dr = static_cast<int>((table[i] >> 16) & 0xFF) - r;
    int dg = static_cast<int>((table[i] >> 8) & 0xFF) - g;
    int db = static_cast<int>(table[i] & 0xFF) - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return best;
}

uint32_t NearestVga(int r, int g, int b) {
  return static_cast<uint32_t>(NearestOf(kVgaColours, 16, r, g, b));
}

uint32_t NearestStatic(int r, int g, int b) {
  int i = NearestOf(kStaticColours, 20, r, g, b);
  // Moves the second half of the table to the top of the palette: 10 becomes 246 and 19 becomes
  // 255.
  return static_cast<uint32_t>(i < 10 ? i : i + 236);
}

// Plain RGB values: true colour packs them, 16 bits keeps the top 5-6-5 bits, the palette
// display takes the nearest static colour, 4 bits the nearest VGA colour, 1 bit black or white.
uint32_t DeviceValue(COLORREF colour) {
  int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  switch (DisplayBits()) {
    case 1:
      return 2 * (r + g + b) > 765 ? 1u : 0u;  // the nearer of black and white
    case 4:
      return NearestVga(r, g, b);
    case 8:
      // A top byte of 1 marks a PALETTEINDEX value, whose low byte is used directly as the index:
      // 0x01000005 gives 5.
      if ((colour >> 24) == 1) return colour & 0xFF;
      return NearestStatic(r, g, b);
    case 16:
      return (static_cast<uint32_t>(r >> 3) << 11) | (static_cast<uint32_t>(g >> 2) << 5) |
             static_cast<uint32_t>(b >> 3);
    default:
      return PackRgb(r, g, b);
  }
}

uint32_t DeviceToRgb(uint32_t value) {
  switch (DisplayBits()) {
    case 1:
      return value & 1 ? 0xFFFFFF : 0;
    case 4:
      return kVgaColours[value & 15];
    case 8:
      // The colour depends on the palette at the time of the call, so the same pixel value can
      // look different later.
      return SystemPaletteRgb(value & 0xFF);
    case 16:
      return (Expand5((value >> 11) & 31) << 16) | (Expand6((value >> 5) & 63) << 8) |
             Expand5(value & 31);
    default:
      return value & 0xFFFFFF;
  }
}

void SurfaceToRgb(const Surface& surface, uint32_t* out) {
  size_t count = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
  // Stops at the pixels really held; entries of out beyond them are left unwritten. The caller
  // provides room for width * height values.
  if (count > surface.pixels.size()) count = surface.pixels.size();
  const uint32_t* in = surface.pixels.data();
  int bits = DisplayBits();
  if (bits == 24 || bits == 32) {
    for (size_t i = 0; i < count; ++i) out[i] = in[i] & 0xFFFFFF;
    return;
  }
  if (bits == 8) {
    uint32_t table[256];
    // The palette is looked up 256 times in all instead of once for each pixel.
    for (int i = 0; i < 256; ++i) table[i] = SystemPaletteRgb(i);
    for (size_t i = 0; i < count; ++i) out[i] = table[in[i] & 0xFF];
    return;
  }
  for (size_t i = 0; i < count; ++i) out[i] = DeviceToRgb(in[i]);
}

}  // namespace taviro::gdi

// Every answer describes the display; the DC passed in is not used, so a memory DC with a
// monochrome bitmap reports the display's depth too.
int GetDeviceCaps(HDC dc, int index) {
  using namespace taviro::gdi;
  int bits = DisplayBits();
  SIZE screen = ScreenSize();
  switch (index) {
    case DRIVERVERSION:
      return 0x400;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      // Multiplying before dividing keeps the precision: 1024 * 254 / 960 gives 270, rounded down.
      return screen.cx * 254 / 960;  // millimetres at 96 dots per inch
    case VERTSIZE:
      return screen.cy * 254 / 960;
    case HORZRES:
      return screen.cx;
    case VERTRES:
      return screen.cy;
    case BITSPIXEL:
      return bits;
    case PLANES:
      return 1;
    case NUMCOLORS:
      // A palette display reports just its 20 fixed colours. Depths up to 4 bits give 2 or 16, and
      // deeper ones -1.
      if (bits == 8) return 20;
      return bits <= 4 ? 1 << bits : -1;
    case RASTERCAPS: {
      int caps =
          RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
      // Only the 8-bit display has a palette that programs can realize, which agrees with the
      // SIZEPALETTE and NUMRESERVED answers below.
      return bits == 8 ? caps | RC_PALETTE : caps;
    }
    case ASPECTX:
    case ASPECTY:
      return 36;
    case ASPECTXY:
      // The diagonal of a 36 by 36 pixel, about 50.9, rounded.
      return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case SIZEPALETTE:
      return bits == 8 ? 256 : 0;
    case NUMRESERVED:
      return bits == 8 ? 20 : 0;
    case COLORRES:
      return bits == 8 ? 18 : 0;
    default:
      return 0;
  }
}

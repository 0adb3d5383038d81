// The records behind GDI handles and device contexts, shared by the sources of platform/gdi.
#pragma once

#include "platform/gdi/device.h"
#include "platform/rect_math.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <vector>

namespace taviro::gdi {

using taviro::Empty;
using taviro::Inside;
using taviro::Intersect;

struct SizedFont;

// Every GDI object starts with this header. Objects in use by a device context (selected, or
// kept by SaveDC) are only marked by DeleteObject and freed when the last use ends.
struct Object {
  DWORD kind = 0;  // OBJ_PEN, OBJ_BRUSH, ...
  bool stock = false;
  bool deletePending = false;
  int useCount = 0;
  virtual ~Object() = default;
};

// A bitmap made from a DIB on a display of 16 bits or fewer keeps its pixels at the display's
// depth (narrowBytes of 1 or 2 each, rows without padding, in narrow) while it is only read
// from, so that a large picture takes a quarter or half of the memory. Target widens it into
// surface.pixels for good before anything draws into it; transfers read it where it lies.
struct Bitmap : Object {
  Surface surface;  // width and height always; pixels empty while the bitmap is narrow
  PixelStore narrow;
  int narrowBytes = 0;
  int bits = 32;  // 1 for monochrome bitmaps, otherwise the display's depth
  struct Dc* selectedIn = nullptr;
};

// 1 or 2 on displays whose device values fit in that many bytes, 0 where they take all four.
int NarrowBytes(int displayBits);
// Brings a narrow bitmap's pixels into surface.pixels; false when memory runs out.
bool Widen(Bitmap& bitmap);
// Stores one row of device values (surface.width of them) into a narrow bitmap.
void StoreNarrowRow(Bitmap& bitmap, int y, const uint32_t* values);
// Row y of a narrow bitmap of 1 byte a pixel.
uint8_t* NarrowRow(Bitmap& bitmap, int y);

// The pixels a transfer reads from a DC, without widening a narrow bitmap.
struct SourcePixels {
  const Surface* surface = nullptr;  // its size, and its pixels unless narrow is set
  const Bitmap* narrow = nullptr;
  // count device values of row y from column x: a pointer into the surface, or buffer filled.
  const uint32_t* Row(int y, int x, int count, uint32_t* buffer) const;
};

struct Brush : Object {
  UINT style = BS_SOLID;
  COLORREF colour = 0;
};

struct Pen : Object {
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

struct Font : Object {
  LOGFONT log{};
  SizedFont* sized = nullptr;  // resolved on first use, owned by the font cache
};

struct Palette : Object {
  std::vector<PALETTEENTRY> entries;
  std::vector<uint8_t> toSystem;  // system palette index of each entry, once realised
  bool realised = false;
};

struct Region : Object {
  RECT box{};
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  Bitmap* bitmap = nullptr;  // memory DCs only
  Brush* brush = nullptr;
  Pen* pen = nullptr;
  Font* font = nullptr;
  Palette* palette = nullptr;
  bool forceBackground = false;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  POINT brushOrigin{0, 0};
  POINT viewport{0, 0};
  POINT position{0, 0};
  bool hasClip = false;
  RECT clip{};  // surface coordinates
};

struct Dc {
  DWORD kind = OBJ_DC;  // OBJ_DC for window surfaces, OBJ_MEMDC for memory DCs
  Surface* windowSurface = nullptr;
  HWND window = nullptr;
  POINT origin{0, 0};  // surface position of device (0, 0)
  RECT baseClip{};     // surface coordinates
  DcState state;
  std::vector<DcState> saved;
};

// ---- Handles (objects.cpp) ----
Object* ToObject(HGDIOBJ handle);
template <typename T>
T* ObjectAs(HGDIOBJ handle, DWORD kind) {
  Object* object = ToObject(handle);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
HGDIOBJ Register(Object* object);  // takes ownership
void Use(Object* object);
void Unuse(Object* object);
Dc* ToDc(HDC dc);
HDC RegisterDc(Dc* dc);
void ForgetDc(Dc* dc);

// ---- Device contexts (dc.cpp) ----
Surface* Target(Dc& dc);  // widens a narrow bitmap, since the caller may draw into it
bool Source(Dc& dc, SourcePixels* out);
int TargetBits(Dc& dc);
RECT ClipRect(Dc& dc);  // surface coordinates, inside the surface
POINT ToSurface(const Dc& dc, int x, int y);

// ---- Colours (display.cpp, palette.cpp) ----
uint32_t ValueMask(int bits);
uint32_t PackRgb(int r, int g, int b);                                 // 0x00RRGGBB
int NearestOf(const uint32_t* table, int count, int r, int g, int b);  // tables of 0x00RRGGBB
uint32_t NearestVga(int r, int g, int b);
uint32_t NearestStatic(int r, int g, int b);
extern const uint32_t kVgaColours[16];
extern const uint32_t kStaticColours[20];  // entries 0-9, then 246-255
uint32_t SystemPaletteRgb(int index);
// The device value of a colour in this DC: palette forms go through its palette at 8 bits,
// monochrome bitmaps take black (0) or white (1).
uint32_t ColourValue(Dc& dc, COLORREF colour);
// Colour-table colours (0x00RRGGBB) to device values of the display as this DC's palette maps them.
void MapRgbToDevice(Dc* dc, const uint32_t* rgb, int count, uint32_t* values);
uint32_t PaletteEntryValue(Palette* palette, int index);  // 8 bits: the realised system index
uint32_t NearestPaletteValue(Palette* palette, int r, int g, int b);
Palette* DefaultPalette();
void ReleasePaletteEntries(Palette* palette);  // before a palette is freed

// ---- Stock objects (objects.cpp) ----
Brush* StockBrush(int index);
Pen* StockPen(int index);
Font* StockFont(int index);
Bitmap* DefaultBitmap();  // the 1 x 1 monochrome bitmap of fresh memory DCs
// A new bitmap filled with 0 (black), or none when it is too large or memory runs out. With
// cleared false its pixels are left as the memory held them, for callers that write every one.
// The pixels of the last large bitmap freed are kept for the next bitmap of their size, so that
// stepping through pictures of one size takes no fresh memory from the system each time.
Bitmap* NewBitmap(int width, int height, int bits, bool cleared = true);
// A bitmap of the display's depth whose pixels are narrow where NarrowBytes allows, left as the
// memory held them, for callers that write every one.
Bitmap* NewDisplayBitmap(int width, int height);

// ---- Raster operations (blit.cpp) ----
// Fills a surface rectangle (already clipped) with a pattern value under a ternary rop.
void FillValue(Surface& surface, const RECT& box, uint32_t pattern, DWORD rop, uint32_t mask);
void ApplyRop2(uint32_t* pixel, uint32_t pen, int rop2, uint32_t mask);
// One pixel of a ternary rop (its operation code, bits 16-23 of the rop).
uint32_t TernaryRop(uint32_t code, uint32_t pattern, uint32_t source, uint32_t dest);

// ---- HALFTONE stretching (stretch.cpp) ----
// Stretches the source block (s, sourceWidth x sourceHeight, surface coordinates) onto the
// destination block (d, width x height), writing only the pixels inside box. Each destination
// pixel takes the average colour of the source area it covers, weighted by coverage. Both
// surfaces hold colour (not monochrome) device values. False when memory runs out.
bool HalftoneStretch(Dc& dest, Surface& to, POINT d, int width, int height, RECT box,
                     const SourcePixels& from, RECT sourceClip, POINT s, int sourceWidth,
                     int sourceHeight, uint32_t code, uint32_t pattern, uint32_t mask);

}  // namespace taviro::gdi

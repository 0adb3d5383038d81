// GDI object handles: the registry of live objects, stock objects, selection and deletion,
// brushes, pens and rectangular regions.
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>
#include <utility>

namespace taviro::gdi {
namespace {

// Handles are the objects' own addresses, and this set tells which of them are valid. As a
// function's static it is built at first use, whichever caller comes first.
std::unordered_set<const void*>& LiveObjects() {
  static std::unordered_set<const void*> live;
  return live;
}

std::unordered_set<const void*>& LiveDcs() {
  static std::unordered_set<const void*> live;
  return live;
}

// One block of pixels of a freed bitmap, for the next bitmap of the same size. Smaller blocks
// than this are cheap to get anew and are not kept.
PixelStore& SparePixels() {
  static PixelStore spare;
  return spare;
}
// Counted in 32-bit values, so 4 MB: 1024 x 1024 wide pixels, or twice as many at 2 bytes a pixel.
constexpr size_t kSparePixels = size_t{1} << 20;

void KeepBlock(PixelStore& block) {
  if (block.size() >= kSparePixels) SparePixels().swap(block);
}

// The bitmap's block becomes the spare; the one kept before goes with the object.
void KeepPixels(Object* object) {
  if (object->kind != OBJ_BITMAP) return;
  Bitmap* bitmap = static_cast<Bitmap*>(object);
  // A bitmap made here holds its pixels in one of the two stores, and Widen empties narrow when it
  // fills the other, so one of these calls finds nothing to keep.
  KeepBlock(bitmap->narrow);
  KeepBlock(bitmap->surface.pixels);
}

// A block of count values: the spare when it has that size, else fresh memory (cleared to 0).
// With cleared false the values are left as they are. False when memory runs out.
bool TakeBlock(size_t count, bool cleared, PixelStore& out) {
  PixelStore& spare = SparePixels();
  if (count >= kSparePixels && spare.size() == count) {
    // The caller passes an empty store, so the swap also empties the spare and the same block
    // cannot be handed out twice.
    out.swap(spare);
    if (cleared) std::fill(out.begin(), out.end(), 0u);
    return true;
  }
  // A large block of another size: the spare would only be held for nothing.
  if (count >= kSparePixels) PixelStore().swap(spare);
  try {
    out.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Half a gigabyte of pixels is far beyond any picture the program shows.
bool SizeAllowed(int width, int height) {
  // The product is taken in 64 bits: 65536 x 65536 would not fit an int. 16384 x 8192 is exactly
  // 2^27 and still passes.
  return width > 0 && height > 0 && static_cast<long long>(width) * height <= (1LL << 27);
}

// Callers fill the pixel store first, since registering is the last step and makes the handle
// valid.
Bitmap* Finish(Bitmap* bitmap, int width, int height, int bits) {
  bitmap->kind = OBJ_BITMAP;
  bitmap->surface.width = width;
  bitmap->surface.height = height;
  bitmap->bits = bits;
  Register(bitmap);
  return bitmap;
}

// The pixel block is taken out and the palette entries released while the object still exists. The
// address leaves the registry before the delete, so the handle is refused from then on.
void Free(Object* object) {
  KeepPixels(object);
  LiveObjects().erase(object);
  if (object->kind == OBJ_PAL) ReleasePaletteEntries(static_cast<Palette*>(object));
  delete object;
}

// The stock flag makes DeleteObject report success without doing anything, and keeps Unuse from
// freeing the object.
template <typename T>
T* NewStock(DWORD kind) {
  T* object = new T;
  object->kind = kind;
  object->stock = true;
  Register(object);
  return object;
}

Brush* MakeBrush(UINT style, COLORREF colour, bool stock) {
  Brush* brush = new (std::nothrow) Brush;
  if (!brush) return nullptr;
  brush->kind = OBJ_BRUSH;
  brush->stock = stock;
  brush->style = style;
  brush->colour = colour;
  Register(brush);
  return brush;
}

Font* MakeStockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
  Font* font = NewStock<Font>(OBJ_FONT);
  font->log.lfHeight = height;
  font->log.lfWeight = weight;
  font->log.lfPitchAndFamily = pitchAndFamily;
  // At most LF_FACESIZE - 1 characters are copied, which leaves the last place for the terminating
  // zero.
  std::strncpy(font->log.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// The array is indexed by the numbers GetStockObject takes, 0 to 17. Number 9 has no object in the
// Windows numbering and stays null.
struct Stock {
  Object* objects[18] = {};
  Stock() {
    const BYTE greys[5] = {255, 192, 128, 64, 0};
    // WHITE_BRUSH to BLACK_BRUSH are the numbers 0 to 4, so the greys must run from light to dark.
    for (int i = 0; i < 5; ++i)
      objects[i] = MakeBrush(BS_SOLID, RGB(greys[i], greys[i], greys[i]), true);
    objects[NULL_BRUSH] = MakeBrush(BS_NULL, 0, true);
    const COLORREF penColours[3] = {RGB(255, 255, 255), RGB(0, 0, 0), 0};
    // WHITE_PEN, BLACK_PEN and NULL_PEN follow one another, so i both picks the colour and gives
    // the place.
    for (int i = 0; i < 3; ++i) {
      Pen* pen = NewStock<Pen>(OBJ_PEN);
      pen->colour = penColours[i];
      pen->style = i == 2 ? PS_NULL : PS_SOLID;
      objects[WHITE_PEN + i] = pen;
    }
    objects[OEM_FIXED_FONT] = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    objects[ANSI_FIXED_FONT] = MakeStockFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    objects[ANSI_VAR_FONT] =
        MakeStockFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    objects[SYSTEM_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    objects[DEVICE_DEFAULT_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    objects[DEFAULT_PALETTE] = DefaultPalette();
    objects[SYSTEM_FIXED_FONT] = MakeStockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    // A negative height asks for the height of the characters, where the positive ones above ask
    // for that of the whole cell.
    objects[DEFAULT_GUI_FONT] =
        MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  }
};

Stock& Stocks() {
  static Stock stock;
  return stock;
}

}  // namespace

// The handle is looked up by address before anything is read through it, so a null, unknown or
// already freed one gives null. DC handles are kept in a set of their own and are not found here.
Object* ToObject(HGDIOBJ handle) {
  if (!handle || !LiveObjects().count(handle)) return nullptr;
  return static_cast<Object*>(handle);
}

HGDIOBJ Register(Object* object) {
  LiveObjects().insert(object);
  return object;
}

void Use(Object* object) {
  if (object) ++object->useCount;
}

void Unuse(Object* object) {
  if (!object) return;
  // A count of 0 alone frees nothing. A brush selected in two DCs and then deleted is only marked;
  // the first DC to let go brings its count to 1, the second to 0, and then it is freed.
  if (--object->useCount <= 0 && object->deletePending && !object->stock) Free(object);
}

Dc* ToDc(HDC dc) {
  if (!dc || !LiveDcs().count(dc)) return nullptr;
  return reinterpret_cast<Dc*>(dc);
}

HDC RegisterDc(Dc* dc) {
  LiveDcs().insert(dc);
  return reinterpret_cast<HDC>(dc);
}

// Only the handle becomes invalid; the Dc itself is not deleted here.
void ForgetDc(Dc* dc) {
  LiveDcs().erase(dc);
}

// Neither the index nor the kind is checked in these three functions: the caller must give a
// number from 0 to 17 that belongs to the type asked for.
Brush* StockBrush(int index) {
  return static_cast<Brush*>(Stocks().objects[index]);
}
Pen* StockPen(int index) {
  return static_cast<Pen*>(Stocks().objects[index]);
}
Font* StockFont(int index) {
  return static_cast<Font*>(Stocks().objects[index]);
}

Bitmap* NewBitmap(int width, int height, int bits, bool cleared) {
  if (!SizeAllowed(width, height)) return nullptr;
  Bitmap* bitmap = new (std::nothrow) Bitmap;
  if (!bitmap) return nullptr;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!TakeBlock(count, cleared, bitmap->surface.pixels)) {
    delete bitmap;
    return nullptr;
  }
  return Finish(bitmap, width, height, bits);
}

// The pixels are not cleared, whichever form is used, so the caller must draw over all of them
// before reading any.
Bitmap* NewDisplayBitmap(int width, int height) {
  int bytes = NarrowBytes(DisplayBits());
  if (!bytes) return NewBitmap(width, height, DisplayBits(), false);
  if (!SizeAllowed(width, height)) return nullptr;
  Bitmap* bitmap = new (std::nothrow) Bitmap;
  if (!bitmap) return nullptr;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The store holds 32-bit values, so the bytes are rounded up: 3 x 3 pixels at 2 bytes are 18
  // bytes, and (18 + 3) / 4 gives 5 values, or 20 bytes.
  if (!TakeBlock((count * static_cast<size_t>(bytes) + 3) / 4, false, bitmap->narrow)) {
    delete bitmap;
    return nullptr;
  }
  bitmap->narrowBytes = bytes;
  return Finish(bitmap, width, height, DisplayBits());
}

// One bitmap is shared by every DC that needs it. Being stock it is never freed, and SelectObject
// exempts it from the rule of one DC at a time.
Bitmap* DefaultBitmap() {
  static Bitmap* bitmap = [] {
    Bitmap* b = NewBitmap(1, 1, 1);
    b->stock = true;
    return b;
  }();
  return bitmap;
}

// Asking for the surface turns a narrow bitmap wide for good, at up to four times the memory. The
// pointer belongs to the bitmap and must not outlive it.
const Surface* BitmapSurface(HBITMAP handle) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap || !Widen(*bitmap)) return nullptr;
  return &bitmap->surface;
}

// Both stores count 32-bit values, hence the 4. The bitmap is measured in the form it has now and
// is not widened.
size_t BitmapBytes(HBITMAP handle) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap) return 0;
  return 4 * (bitmap->narrow.size() + bitmap->surface.pixels.size());
}

int BitmapBits(HBITMAP handle) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  return bitmap ? bitmap->bits : 0;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

HGDIOBJ GetStockObject(int object) {
  if (object < 0 || object >= 18) return nullptr;
  return Stocks().objects[object];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  Dc* dc = ToDc(hdc);
  Object* object = ToObject(handle);
  if (!dc || !object) return nullptr;
  DcState& s = dc->state;
  Object* previous = nullptr;
  switch (object->kind) {
    case OBJ_BRUSH:
      previous = s.brush;
      s.brush = static_cast<Brush*>(object);
      break;
    case OBJ_PEN:
      previous = s.pen;
      s.pen = static_cast<Pen*>(object);
      break;
    case OBJ_FONT:
      previous = s.font;
      s.font = static_cast<Font*>(object);
      break;
    case OBJ_BITMAP: {
      Bitmap* bitmap = static_cast<Bitmap*>(object);
      if (dc->kind != OBJ_MEMDC) return nullptr;
      // A bitmap lives in one memory DC at a time; the shared default bitmap in any number.
      if (bitmap != DefaultBitmap() && bitmap->selectedIn && bitmap->selectedIn != dc)
        return nullptr;
      // Besides the display's own depth only monochrome bitmaps can be selected.
      if (bitmap->bits != 1 && bitmap->bits != DisplayBits()) return nullptr;
      previous = s.bitmap;
      // The old bitmap is let go before the new one is marked. When the same bitmap is selected
      // again, the other order would leave its selectedIn null.
      if (s.bitmap && s.bitmap->selectedIn == dc) s.bitmap->selectedIn = nullptr;
      s.bitmap = bitmap;
      if (bitmap != DefaultBitmap()) bitmap->selectedIn = dc;
      break;
    }
    case OBJ_REGION: {
      // A region takes no place in the DC state here: no use is counted, and the result is the
      // region type instead of a previous handle.
      int type = SelectClipRgn(hdc, static_cast<HRGN>(handle));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(type));
    }
    default:
      return nullptr;
  }
  // Use comes before Unuse for the case where both are the same object with a deletion pending:
  // its count goes 1, 2, 1. The other way round it would reach 0 and be freed while selected.
  Use(object);
  Unuse(previous);  // the caller holds the handle; a pending deletion may free it only now
  return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
  Object* object = ToObject(handle);
  if (!object) return FALSE;
  if (object->stock) return TRUE;
  if (object->useCount > 0) {
    object->deletePending = true;  // freed when the DC lets go of it
    return TRUE;
  }
  // The same steps as in Free, for an object no DC holds.
  KeepPixels(object);
  LiveObjects().erase(object);
  if (object->kind == OBJ_PAL) ReleasePaletteEntries(static_cast<Palette*>(object));
  delete object;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  if (Dc* dc = ToDc(static_cast<HDC>(handle))) return dc->kind;
  Object* object = ToObject(handle);
  return object ? object->kind : 0;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer) {
  Object* object = ToObject(handle);
  if (!object) return 0;
  // A null buffer asks for the size needed. A buffer too short gets nothing, not a part, and the
  // result is 0.
  auto give = [&](const void* data, int length) {
    if (!buffer) return length;
    if (size < length) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(length));
    return length;
  };
  switch (object->kind) {
    case OBJ_BITMAP: {
      Bitmap* b = static_cast<Bitmap*>(object);
      int bits = b->bits == 24 ? 32 : b->bits;  // one 32-bit value per pixel at 24 bits too
      // Row lengths are rounded up to whole 16-bit words: 5 pixels at 8 bits are 40 bits, (40 +
      // 15) / 16 gives 3 words, so 6 bytes.
      BITMAP info{0,
                  b->surface.width,
                  b->surface.height,
                  ((b->surface.width * bits + 15) / 16) * 2,
                  1,
                  static_cast<WORD>(b->bits),
                  nullptr};
      return give(&info, sizeof info);
    }
    case OBJ_FONT:
      return give(&static_cast<Font*>(object)->log, sizeof(LOGFONT));
    case OBJ_BRUSH: {
      Brush* b = static_cast<Brush*>(object);
      LOGBRUSH info{b->style, b->colour, 0};
      return give(&info, sizeof info);
    }
    case OBJ_PEN: {
      Pen* p = static_cast<Pen*>(object);
      LOGPEN info{p->style, POINT{p->width, 0}, p->colour};
      return give(&info, sizeof info);
    }
    case OBJ_PAL: {
      // A palette gives only the number of its entries, as a 2-byte WORD, not the entries
      // themselves.
      WORD count = static_cast<WORD>(static_cast<Palette*>(object)->entries.size());
      return give(&count, sizeof count);
    }
    default:
      return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return reinterpret_cast<HBRUSH>(MakeBrush(BS_SOLID, colour, false));
}

HBRUSH GetSysColorBrush(int index) {
  static Brush* brushes[25] = {};
  if (index < 0 || index >= 25) return nullptr;
  // Each brush is made when first asked for and keeps the colour of that moment. It is marked
  // stock because later callers share it, so a DeleteObject by one of them must leave it alive.
  if (!brushes[index]) brushes[index] = MakeBrush(BS_SOLID, SystemColour(index), true);
  return reinterpret_cast<HBRUSH>(brushes[index]);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  Pen* pen = new (std::nothrow) Pen;
  if (!pen) return nullptr;
  pen->kind = OBJ_PEN;
  pen->style = static_cast<UINT>(style);
  // Widths of 0 and below become 1, so GetObject reports 1 for them as well.
  pen->width = width < 1 ? 1 : width;
  pen->colour = colour;
  return static_cast<HPEN>(Register(pen));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  Region* region = new (std::nothrow) Region;
  if (!region) return nullptr;
  region->kind = OBJ_REGION;
  // Registering must come first: SetRectRgn looks the handle up and would refuse one not yet in
  // the registry.
  Register(region);
  HRGN handle = reinterpret_cast<HRGN>(region);
  SetRectRgn(handle, left, top, right, bottom);
  return handle;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  Region* region = ObjectAs<Region>(handle, OBJ_REGION);
  if (!region) return FALSE;
  // Edges may come in either order: left 10 and right 2 are stored as 2 and 10. A box without area
  // is then stored as all zeros, so every empty region set here has the same box.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  region->box = RECT{left, top, right, bottom};
  if (Empty(region->box)) region->box = RECT{0, 0, 0, 0};
  return TRUE;
}

int GetRgnBox(HRGN handle, LPRECT box) {
  Region* region = ObjectAs<Region>(handle, OBJ_REGION);
  // ERROR covers both an invalid handle and a null box, and nothing is written in either case.
  if (!region || !box) return ERROR;
  *box = region->box;
  return Empty(region->box) ? NULLREGION : SIMPLEREGION;
}

// Device contexts: on window surfaces (for the user part) and in memory, their attributes,
// coordinates, clipping and saved states.
#include "platform/gdi/objects.h"

#include <new>

namespace taviro::gdi {
namespace {

// Takes a reference on each object the state selects. The current state and every entry in
// dc->saved hold their own set, so a copy pushed there needs this call, and a copy dropped from
// there needs UnuseState.
void UseState(const DcState& s) {
  Use(s.bitmap);
  Use(s.brush);
  Use(s.pen);
  Use(s.font);
  Use(s.palette);
}

void UnuseState(const DcState& s) {
  Unuse(s.bitmap);
  Unuse(s.brush);
  Unuse(s.pen);
  Unuse(s.font);
  Unuse(s.palette);
}

// Window DCs get no bitmap here, since their pixels come from windowSurface; a memory DC starts on
// the shared default bitmap. Returns null when memory runs out, before anything is registered or
// referenced.
Dc* NewDc(DWORD kind) {
  Dc* dc = new (std::nothrow) Dc;
  if (!dc) return nullptr;
  dc->kind = kind;
  dc->state.brush = StockBrush(WHITE_BRUSH);
  dc->state.pen = StockPen(BLACK_PEN);
  dc->state.font = StockFont(SYSTEM_FONT);
  dc->state.palette = DefaultPalette();
  if (kind == OBJ_MEMDC) dc->state.bitmap = DefaultBitmap();
  UseState(dc->state);
  RegisterDc(dc);
  return dc;
}

void FreeDc(Dc* dc) {
  ForgetDc(dc);
  // The link is cleared only if it still names this DC, so the bitmap can be selected elsewhere
  // afterwards. References of the current state and of every saved level end next, while dc can
  // still be read.
  if (dc->state.bitmap && dc->state.bitmap->selectedIn == dc)
    dc->state.bitmap->selectedIn = nullptr;
  UnuseState(dc->state);
  for (const DcState& s : dc->saved) UnuseState(s);
  delete dc;
}

}  // namespace

// Keeps the pointer and copies no pixels, so the surface must outlive the DC. The clip is stored
// apart from the program's own clip, and therefore SelectClipRgn cannot widen drawing beyond it.
HDC CreateSurfaceDC(Surface* surface, HWND window, POINT origin, RECT clip) {
  if (!surface) return nullptr;
  Dc* dc = NewDc(OBJ_DC);
  if (!dc) return nullptr;
  dc->windowSurface = surface;
  dc->window = window;
  dc->origin = origin;
  dc->baseClip = clip;
  return reinterpret_cast<HDC>(dc);
}

void DeleteSurfaceDC(HDC hdc) {
  Dc* dc = ToDc(hdc);
  if (dc && dc->kind == OBJ_DC) FreeDc(dc);
}

// Gives the surface to draw on. A memory DC's bitmap goes through Widen first, because a Surface
// holds four-byte pixels; with no bitmap, or when Widen fails, the result is null.
Surface* Target(Dc& dc) {
  if (dc.kind != OBJ_MEMDC) return dc.windowSurface;
  Bitmap* bitmap = dc.state.bitmap;
  return bitmap && Widen(*bitmap) ? &bitmap->surface : nullptr;
}

// The reading counterpart of Target, which does not widen. When out->narrow is set the pixels lie
// in that bitmap's narrow store, and the surface serves only for width and height.
bool Source(Dc& dc, SourcePixels* out) {
  *out = SourcePixels{};
  if (dc.kind != OBJ_MEMDC) {
    out->surface = dc.windowSurface;
    return out->surface != nullptr;
  }
  Bitmap* bitmap = dc.state.bitmap;
  if (!bitmap) return false;
  out->surface = &bitmap->surface;
  if (bitmap->narrowBytes) out->narrow = bitmap;
  return true;
}

int TargetBits(Dc& dc) {
  if (dc.kind == OBJ_MEMDC && dc.state.bitmap) return dc.state.bitmap->bits;
  return DisplayBits();
}

RECT ClipRect(Dc& dc) {
  // The size alone: a narrow bitmap read from stays narrow.
  SourcePixels pixels;
  if (!Source(dc, &pixels)) return RECT{0, 0, 0, 0};
  const Surface* surface = pixels.surface;
  size_t count = static_cast<size_t>(surface->width) * static_cast<size_t>(surface->height);
  // Pixels really held. The narrow store is counted in four-byte units, so 100 units at 2 bytes a
  // pixel hold 200 pixels. Fewer than width times height yields an empty clip.
  size_t held = pixels.narrow ? pixels.narrow->narrow.size() * 4 /
                                    static_cast<size_t>(pixels.narrow->narrowBytes)
                              : surface->pixels.size();
  if (surface->width <= 0 || surface->height <= 0 || held < count) return RECT{0, 0, 0, 0};
  RECT clip{0, 0, surface->width, surface->height};
  if (dc.kind == OBJ_DC) clip = Intersect(clip, dc.baseClip);
  if (dc.state.hasClip) clip = Intersect(clip, dc.state.clip);
  return clip;
}

// Logical to surface coordinates: with origin 4 and viewport 10, x = 5 lands at 19.
POINT ToSurface(const Dc& dc, int x, int y) {
  return POINT{x + dc.origin.x + dc.state.viewport.x, y + dc.origin.y + dc.state.viewport.y};
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

// The given DC is only checked, not copied from: the new one has default attributes and the
// default bitmap. A null handle is accepted.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !ToDc(hdc)) return nullptr;
  return reinterpret_cast<HDC>(NewDc(OBJ_MEMDC));
}

BOOL DeleteDC(HDC hdc) {
  Dc* dc = ToDc(hdc);
  if (!dc || dc->kind != OBJ_MEMDC) return FALSE;  // window DCs go back through the user part
  FreeDc(dc);
  return TRUE;
}

HWND WindowFromDC(HDC hdc) {
  Dc* dc = ToDc(hdc);
  return dc ? dc->window : nullptr;
}

// Returns the new depth, which is the level number RestoreDC takes for this save; 0 means failure.
int SaveDC(HDC hdc) {
  Dc* dc = ToDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  UseState(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest save: at depth 3, -1 becomes 3 and -3 becomes 1.
  // Zero and anything else outside 1 to depth fails before the DC changes.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return FALSE;
  DcState restored = dc->saved[static_cast<size_t>(level - 1)];
  // The restored bitmap must not have gone into another DC meanwhile.
  if (restored.bitmap && restored.bitmap != DefaultBitmap() && restored.bitmap->selectedIn &&
      restored.bitmap->selectedIn != dc)
    return FALSE;
  // Drops the newer levels with their references. Restoring level 1 of 3 releases entries 2 and 1;
  // entry 0 is left out because its references move to the current state.
  for (int i = depth - 1; i >= level; --i) UnuseState(dc->saved[static_cast<size_t>(i)]);
  dc->saved.resize(static_cast<size_t>(level - 1));
  if (dc->state.bitmap && dc->state.bitmap->selectedIn == dc)
    dc->state.bitmap->selectedIn = nullptr;
  // The saved references pass to the current state; the current ones end.
  DcState old = dc->state;
  dc->state = restored;
  // The default bitmap is not marked as selected, since many memory DCs hold it at the same time.
  if (dc->state.bitmap && dc->state.bitmap != DefaultBitmap()) dc->state.bitmap->selectedIn = dc;
  UnuseState(old);
  return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  Dc* dc = ToDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BRUSH:
      return dc->state.brush;
    case OBJ_PEN:
      return dc->state.pen;
    case OBJ_FONT:
      return dc->state.font;
    case OBJ_PAL:
      return dc->state.palette;
    case OBJ_BITMAP:
      return dc->state.bitmap;
    default:
      return nullptr;
  }
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.viewport;
  dc->state.viewport = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  Dc* dc = ToDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.viewport;
  return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN handle) {
  Dc* dc = ToDc(hdc);
  if (!dc) return ERROR;
  if (!handle) {
    dc->state.hasClip = false;
    return SIMPLEREGION;
  }
  Region* region = ObjectAs<Region>(handle, OBJ_REGION);
  if (!region) return ERROR;
  // Region coordinates are device coordinates: the viewport origin does not move them.
  dc->state.hasClip = true;
  // The box is kept in surface coordinates: with a DC origin of (4, 23), a box from (0, 0) to (50,
  // 50) is stored as (4, 23) to (54, 73).
  dc->state.clip = RECT{region->box.left + dc->origin.x, region->box.top + dc->origin.y,
                        region->box.right + dc->origin.x, region->box.bottom + dc->origin.y};
  return Empty(ClipRect(*dc)) ? NULLREGION : SIMPLEREGION;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(hdc);
  if (!dc) return ERROR;
  // These corners are logical, so unlike a region's box they take the viewport origin as well.
  // Once stored, the clip stays where it is when the viewport moves.
  POINT a = ToSurface(*dc, left, top), b = ToSurface(*dc, right, bottom);
  RECT r{a.x, a.y, b.x, b.y};
  dc->state.clip = dc->state.hasClip ? Intersect(dc->state.clip, r) : r;
  // Rectangles that do not meet are stored as the zero rectangle. As hasClip is still set, this
  // means nothing is visible, not that there is no clip.
  if (Empty(dc->state.clip)) dc->state.clip = RECT{0, 0, 0, 0};
  dc->state.hasClip = true;
  return Empty(ClipRect(*dc)) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, LPRECT box) {
  Dc* dc = ToDc(hdc);
  if (!dc || !box) return ERROR;
  RECT clip = ClipRect(*dc);
  if (Empty(clip)) {
    *box = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  // Undoes ToSurface, so the box comes back in logical coordinates and shifts when the viewport
  // does.
  POINT o = ToSurface(*dc, 0, 0);
  *box = RECT{clip.left - o.x, clip.top - o.y, clip.right - o.x, clip.bottom - o.y};
  return SIMPLEREGION;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  Dc* dc = ToDc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.textColour;
  dc->state.textColour = colour;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  Dc* dc = ToDc(hdc);
  return dc ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  Dc* dc = ToDc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.bkColour;
  dc->state.bkColour = colour;
  return previous;
}

int SetBkMode(HDC hdc, int mode) {
  Dc* dc = ToDc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->state.bkMode;
  dc->state.bkMode = mode;
  return previous;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  Dc* dc = ToDc(hdc);
  // Zero cannot signal failure here, because it is a legal alignment (TA_LEFT with TA_TOP).
  if (!dc) return GDI_ERROR;
  UINT previous = dc->state.textAlign;
  dc->state.textAlign = align;
  return previous;
}

int SetROP2(HDC hdc, int mode) {
  Dc* dc = ToDc(hdc);
  // A mode out of range leaves the state as it was; 0 lies below R2_BLACK, so it cannot be
  // mistaken for a previous mode.
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int previous = dc->state.rop2;
  dc->state.rop2 = mode;
  return previous;
}

// Invalid areas, WM_PAINT and WM_ERASEBKGND, device contexts on window surfaces, scrolling.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace taviro::user {

namespace {

// Tracks what each window still has to repaint and provides the device contexts that draw it.
// Child windows share the pixel surface of their top-level window, so a DC is an origin and a clip
// on that surface. Invalidate gathers damage in one rectangle per window, the message loop or
// PaintNow turns it into WM_PAINT, and BeginPaint takes it over. Each DC from MakeDc must end in
// EndDc, which puts covered children back and marks the surface dirty; PresentDirty then hands it
// to the driver.
constexpr int kMaxSide = 16384;
// Limits the area as well as the sides: a surface 16384 wide can be at most 4096 high.
constexpr size_t kMaxPixels = size_t{8192} * 8192;

RECT Offset(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Gives the bounding box of both. Empty inputs are passed over so that a rectangle of zeros does
// not stretch the result to the origin.
RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The smallest rectangle holding a minus b.
RECT Subtract(const RECT& a, const RECT& b) {
  RECT common = Intersect(a, b);
  if (Empty(common)) return a;
  // One rectangle can only shrink when b cuts right across a and reaches one of its edges. From
  // (0, 0, 100, 100), removing (0, 0, 100, 30) leaves (0, 30, 100, 100), but removing (0, 0, 50,
  // 50) leaves an L shape, so all of a is returned.
  if (b.left <= a.left && b.right >= a.right) {
    if (b.top <= a.top && b.bottom >= a.bottom) return RECT{0, 0, 0, 0};
    if (b.top <= a.top) return RECT{a.left, b.bottom, a.right, a.bottom};
    if (b.bottom >= a.bottom) return RECT{a.left, a.top, a.right, b.top};
  }
  if (b.top <= a.top && b.bottom >= a.bottom) {
    if (b.left <= a.left) return RECT{b.right, a.top, a.right, a.bottom};
    if (b.right >= a.right) return RECT{a.left, a.top, b.left, a.bottom};
  }
  return a;
}

RECT ClientBox(const Window* window) {
  return RECT{0, 0, window->client.right - window->client.left,
              window->client.bottom - window->client.top};
}

struct SavedPixels {
  RECT box;  // surface coordinates
  std::vector<uint32_t> pixels;
};

// What EndDc needs to close a DC. The shared pointer keeps the surface alive even if its window is
// destroyed while the DC is open.
struct DcRecord {
  HWND window = nullptr;
  HWND topLevel = nullptr;
  std::shared_ptr<gdi::Surface> surface;
  std::vector<SavedPixels> children;
};

std::map<HDC, DcRecord>& Dcs() {
  // Never destroyed, so what is still open at exit stays reachable.
  static auto* dcs = new std::map<HDC, DcRecord>;
  return *dcs;
}

// A 1 x 1 surface for DCs that have no window surface behind them. MakeDc gives those an empty
// clip, so callers get a usable handle without a special case.
std::shared_ptr<gdi::Surface>& Scratch() {
  static auto surface = [] {
    auto s = std::make_shared<gdi::Surface>();
    s->width = s->height = 1;
    s->pixels.assign(1, 0);
    return s;
  }();
  return surface;
}

// Packs the rows of the box without gaps. The box must lie inside the surface, as there is no
// check here; MakeDc clips it first.
void Save(gdi::Surface& surface, const RECT& box, SavedPixels* out) {
  out->box = box;
  int width = box.right - box.left;
  out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(box.bottom - box.top));
  for (int y = box.top; y < box.bottom; ++y)
    std::memcpy(&out->pixels[static_cast<size_t>(y - box.top) * width],
                &surface.pixels[static_cast<size_t>(y) * surface.width + box.left],
                sizeof(uint32_t) * width);
}

void Restore(gdi::Surface& surface, const SavedPixels& saved) {
  const RECT& box = saved.box;
  int width = box.right - box.left;
  // A box that no longer fits the surface is dropped whole rather than written past the end.
  if (box.right > surface.width || box.bottom > surface.height) return;
  for (int y = box.top; y < box.bottom; ++y)
    std::memcpy(&surface.pixels[static_cast<size_t>(y) * surface.width + box.left],
                &saved.pixels[static_cast<size_t>(y - box.top) * width], sizeof(uint32_t) * width);
}

// Paints the frame, then the client area, then the children, so children end up on top. Each Send
// can destroy the window, hence the new lookup after every step.
void PaintTree(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window || !IsVisibleDeep(window)) return;
  if (window->needNcPaint) PaintNonClient(window);
  window = FromHandle(handle);
  if (window && !Empty(window->invalid)) Send(window, WM_PAINT, 0, 0);
  window = FromHandle(handle);
  if (!window) return;
  // Handles rather than pointers, since painting one child may destroy another.
  std::vector<HWND> children;
  for (Window* child : window->children) children.push_back(child->handle);
  for (HWND child : children) PaintTree(child);
}

// Looks at a parent before its children. A hidden window or a minimised top-level one ends the
// search for its whole subtree.
Window* FindPaint(Window* window) {
  if (!(window->style & WS_VISIBLE)) return nullptr;
  if (IsTopLevel(window) && (window->style & WS_MINIMIZE)) return nullptr;
  if (window->needNcPaint || !Empty(window->invalid)) return window;
  for (Window* child : window->children)
    if (Window* found = FindPaint(child)) return found;
  return nullptr;
}

}  // namespace

// Damage to a window that is not visible is not recorded. Areas merge into their bounding box: (0,
// 0, 10, 10) and (90, 90, 100, 100) together invalidate (0, 0, 100, 100).
void Invalidate(Window* window, const RECT* clientRect, bool erase) {
  if (!window || window == Desktop() || !IsVisibleDeep(window)) return;
  RECT box = ClientBox(window);
  RECT area = clientRect ? Intersect(*clientRect, box) : box;
  if (Empty(area)) return;
  window->invalid = Union(window->invalid, area);
  // An earlier request to erase survives a later call without one, because both areas are painted
  // together.
  window->needErase = window->needErase || erase;
}

void InvalidateTree(Window* window, bool erase) {
  if (!window || !IsVisibleDeep(window)) return;
  window->needNcPaint = true;
  Invalidate(window, nullptr, erase);
  for (Window* child : window->children) InvalidateTree(child, erase);
}

Window* NextToPaint() {
  for (Window* top : TopLevelWindows())
    if (Window* found = FindPaint(top)) return found;
  return nullptr;
}

bool AnythingToPaint() {
  return NextToPaint() != nullptr;
}

void PaintNonClient(Window* window) {
  // Cleared before the send, so a request made by the handler itself is kept for the next pass.
  window->needNcPaint = false;
  Send(window, WM_NCPAINT, 1, 0);
}

void PaintNow(Window* window, bool children) {
  if (!window) return;
  if (children) {
    PaintTree(window->handle);
  } else {
    HWND handle = window->handle;
    if (window->needNcPaint) PaintNonClient(window);
    window = FromHandle(handle);
    if (window && !Empty(window->invalid)) Send(window, WM_PAINT, 0, 0);
  }
  PresentDirty();
}

void FitSurface(Window* top) {
  if (!top || !IsTopLevel(top)) return;
  int width = std::clamp(static_cast<int>(top->rect.right - top->rect.left), 0, kMaxSide);
  int height = std::clamp(static_cast<int>(top->rect.bottom - top->rect.top), 0, kMaxSide);
  // The width is kept and the height gives way when the area is over the limit.
  if (static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxPixels)
    height = static_cast<int>(kMaxPixels / std::max(width, 1));
  if (!top->surface) top->surface = std::make_shared<gdi::Surface>();
  gdi::Surface& surface = *top->surface;
  if (surface.width == width && surface.height == height) return;
  // Open DCs draw on this surface, so its size must not change under them. EndDc does the
  // postponed resize when the last one closes.
  if (top->liveDcs > 0) {
    top->resizePending = true;
    return;
  }
  top->resizePending = false;
  gdi::PixelStore pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                         gdi::DeviceValue(gdi::SystemColour(COLOR_WINDOW)));
  // Keeps the overlap from the upper left corner: going from 200 x 100 to 150 x 120 copies 100
  // rows of 150 pixels, and the other 20 rows keep the window colour.
  int rows = std::min(height, surface.height), columns = std::min(width, surface.width);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width],
                &surface.pixels[static_cast<size_t>(y) * surface.width],
                sizeof(uint32_t) * columns);
  surface.pixels.swap(pixels);
  surface.width = width;
  surface.height = height;
  top->surfaceDirty = true;
}

// The clip is worked out in screen coordinates and then moved to surface coordinates. With whole
// set, the DC covers the window including its frame, otherwise the client area; limit is relative
// to the corner of that area.
HDC MakeDc(Window* window, bool whole, const RECT* limit) {
  Window* top = window ? TopLevelOf(window) : nullptr;
  if (!top || !top->surface) {
    HDC dc = gdi::CreateSurfaceDC(Scratch().get(), window ? window->handle : nullptr, POINT{0, 0},
                                  RECT{0, 0, 0, 0});
    if (dc) Dcs()[dc] = DcRecord{window ? window->handle : nullptr, nullptr, Scratch(), {}};
    return dc;
  }
  RECT topScreen = ScreenRect(top);
  RECT area = whole ? ScreenRect(window) : ScreenClient(window);
  RECT clip = area;
  if (limit) clip = Intersect(clip, Offset(*limit, area.left, area.top));
  // A child shows only where every ancestor's client area lets it through.
  for (Window* w = window->parent; w && w != Desktop(); w = w->parent)
    clip = Intersect(clip, ScreenClient(w));
  clip = Offset(clip, -topScreen.left, -topScreen.top);
  gdi::Surface& surface = *top->surface;
  clip = Intersect(clip, RECT{0, 0, surface.width, surface.height});
  // With the top-level window at (100, 50) and the area at (130, 90), drawing at (0, 0) lands on
  // surface pixel (30, 40).
  POINT origin{area.left - topScreen.left, area.top - topScreen.top};
  HDC dc = gdi::CreateSurfaceDC(&surface, window->handle, origin, clip);
  if (!dc) return nullptr;
  DcRecord record{window->handle, top->handle, top->surface, {}};
  if (!Empty(clip)) {
    // Drawing on a parent may run over its visible children, as the clip is a single rectangle.
    // Their pixels are saved here and put back by EndDc.
    for (Window* child : window->children) {
      if (!(child->style & WS_VISIBLE)) continue;
      RECT box = Intersect(Offset(ScreenRect(child), -topScreen.left, -topScreen.top), clip);
      if (Empty(box)) continue;
      record.children.emplace_back();
      Save(surface, box, &record.children.back());
    }
  }
  Dcs()[dc] = std::move(record);
  // Must be balanced by EndDc; while the count is above 0, FitSurface only postpones. Scratch DCs
  // are not counted.
  ++top->liveDcs;
  return dc;
}

// Returns false for a DC that MakeDc did not record, which includes one already ended.
bool EndDc(HDC dc) {
  auto it = Dcs().find(dc);
  if (it == Dcs().end()) return false;
  DcRecord record = std::move(it->second);
  Dcs().erase(it);
  for (auto saved = record.children.rbegin(); saved != record.children.rend(); ++saved)
    Restore(*record.surface, *saved);
  gdi::DeleteSurfaceDC(dc);
  // The window may be gone by now, or own another surface; the count belongs only to the one this
  // DC was made for.
  if (Window* top = FromHandle(record.topLevel); top && top->surface == record.surface) {
    --top->liveDcs;
    top->surfaceDirty = true;
    // The postponed resize may have uncovered areas that were never painted, so the whole tree is
    // drawn again.
    if (top->liveDcs == 0 && top->resizePending) {
      FitSurface(top);
      InvalidateTree(top, true);
    }
  }
  return true;
}

void PresentDirty() {
  for (Window* top : TopLevelWindows()) {
    if (!top->surfaceDirty) continue;
    top->surfaceDirty = false;
    if (IsVisibleDeep(top)) drivers::CurrentDriver().Present(top);
  }
}

}  // namespace taviro::user

using namespace taviro::user;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  // A null handle invalidates every top-level window with its frame and children, and the
  // rectangle is ignored.
  if (!handle) {
    for (Window* top : TopLevelWindows()) InvalidateTree(top, erase);
    return TRUE;
  }
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  Invalidate(window, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  if (!rect) {
    window->invalid = RECT{0, 0, 0, 0};
    window->needErase = false;
  } else {
    // Subtract may leave more than is strictly invalid. That costs extra painting but never loses
    // damage.
    window->invalid = Subtract(window->invalid, *rect);
    if (Empty(window->invalid)) window->needErase = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  bool any = !Empty(window->invalid);
  if (rect) *rect = any ? window->invalid : RECT{0, 0, 0, 0};
  if (any && erase && window->needErase) {
    // Cleared before the send so that BeginPaint does not erase the same area again. The area
    // itself stays invalid.
    window->needErase = false;
    RECT area = window->invalid;
    HDC dc = MakeDc(window, false, &area);
    if (dc) {
      Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      EndDc(dc);
    }
  }
  return any;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
  Window* window = FromHandle(handle);
  if (!window || !paint) return nullptr;
  std::memset(paint, 0, sizeof *paint);
  if (window->needNcPaint) {
    PaintNonClient(window);
    window = FromHandle(handle);
    if (!window) return nullptr;
  }
  // A hidden window gets an empty update, and so a DC whose clip lets nothing through.
  RECT update = IsVisibleDeep(window) ? window->invalid : RECT{0, 0, 0, 0};
  bool erase = window->needErase;
  // Emptied before any drawing: this stops WM_PAINT from repeating, and whatever is invalidated
  // during the painting is kept for the next one.
  window->invalid = RECT{0, 0, 0, 0};
  window->needErase = false;
  HDC dc = MakeDc(window, false, &update);
  if (!dc) return nullptr;
  paint->hdc = dc;
  paint->rcPaint = update;
  paint->fErase = FALSE;
  if (erase && !Empty(update)) {
    // A zero answer means that the background was not erased, and fErase passes that job to the
    // caller.
    paint->fErase = Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  if (Window* w = FromHandle(handle)) w->inPaint = true;
  return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (Window* window = FromHandle(handle)) window->inPaint = false;
  if (!paint || !paint->hdc) return FALSE;
  return EndDc(paint->hdc);
}

HDC GetDC(HWND handle) {
  if (!handle) return MakeDc(nullptr, false);
  Window* window = FromHandle(handle);
  if (!window) return nullptr;
  // The desktop has no surface here, so it gets a scratch DC, just as a null handle does.
  return MakeDc(window == Desktop() ? nullptr : window, false);
}

HDC GetWindowDC(HWND handle) {
  Window* window = handle ? FromHandle(handle) : nullptr;
  if (handle && !window) return nullptr;
  return MakeDc(window == Desktop() ? nullptr : window, true);
}

int ReleaseDC(HWND handle, HDC dc) {
  // The DC alone decides the result; the window handle is not consulted.
  return EndDc(dc) ? 1 : 0;
}

BOOL UpdateWindow(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  PaintNow(window, true);
  return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags) {
  if (!handle) {
    for (Window* top : TopLevelWindows()) RedrawWindow(top->handle, nullptr, region, flags);
    return TRUE;
  }
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  RECT box;
  // A region counts only when no rectangle is given, and then only as its bounding box.
  if (!rect && region && GetRgnBox(region, &box) != 0) rect = &box;
  // The rectangle is in the first window's coordinates, so it applies to that window alone;
  // children are invalidated or validated whole. The lambda receives itself as an argument in
  // order to recurse.
  auto each = [&](auto&& self, Window* w, bool top) -> void {
    if (flags & RDW_INVALIDATE) {
      Invalidate(w, top ? rect : nullptr, (flags & RDW_ERASE) != 0);
      if (flags & RDW_FRAME) w->needNcPaint = IsVisibleDeep(w);
    }
    if (flags & RDW_VALIDATE) {
      ValidateRect(w->handle, top ? rect : nullptr);
      if (flags & RDW_NOFRAME) w->needNcPaint = false;
    }
    if (flags & RDW_ALLCHILDREN)
      for (Window* child : w->children) self(self, child, false);
  };
  each(each, window, true);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    window = FromHandle(handle);
    if (window) PaintNow(window, !(flags & RDW_NOCHILDREN));
  }
  return TRUE;
}

BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clipRect) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  if (dx == 0 && dy == 0) return TRUE;
  RECT box = ClientBox(window);
  RECT scroll = rect ? Intersect(*rect, box) : box;
  RECT clip = clipRect ? Intersect(*clipRect, box) : box;
  // For a 100 x 100 client area scrolled down by 10, the source is all of it, the target is rows
  // 10 to 99, and the exposed strip is rows 0 to 9.
  RECT source = Intersect(scroll, clip);
  RECT target = Intersect(Offset(source, dx, dy), clip);

  Window* top = TopLevelOf(window);
  if (top && top->surface && IsVisibleDeep(window) && !Empty(target)) {
    taviro::gdi::Surface& surface = *top->surface;
    RECT topScreen = ScreenRect(top);
    POINT origin = ClientOrigin(window);
    int ox = origin.x - topScreen.left, oy = origin.y - topScreen.top;
    // What of the window is really on the surface: inside every ancestor's client area.
    RECT visible = Offset(box, origin.x, origin.y);
    for (Window* w = window->parent; w && w != Desktop(); w = w->parent)
      visible = Intersect(visible, ScreenClient(w));
    visible = Intersect(Offset(visible, -topScreen.left, -topScreen.top),
                        RECT{0, 0, surface.width, surface.height});
    RECT to = Intersect(Offset(target, ox, oy), visible);
    if (!Empty(to)) {
      // Move row by row in place, in the order that reads every row before it is overwritten;
      // what would come from outside the surface becomes 0.
      uint32_t* pixels = surface.pixels.data();
      // Limits the columns to those whose source, dx to the left, lies on the surface.
      int left = std::max<int>(to.left, dx), right = std::min<int>(to.right, surface.width + dx);
      auto moveRow = [&](int y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * surface.width;
        int sy = y - dy;
        if (sy < 0 || sy >= surface.height || left >= right) {
          std::fill(row + to.left, row + to.right, 0u);
          return;
        }
        // Source and target overlap within one row when dy is 0, which memmove allows.
        std::memmove(row + left, pixels + static_cast<size_t>(sy) * surface.width + (left - dx),
                     sizeof(uint32_t) * (right - left));
        std::fill(row + to.left, row + left, 0u);
        std::fill(row + right, row + to.right, 0u);
      };
      // Scrolling down by 2, row 5 reads row 3, so row 5 must be written before row 3 is replaced.
      if (dy > 0) {
        for (int y = to.bottom - 1; y >= to.top; --y) moveRow(y);
      } else {
        for (int y = to.top; y < to.bottom; ++y) moveRow(y);
      }
      top->surfaceDirty = true;
    }
  }
  // The pending invalid area moves with the pixels; the uncovered strip joins it.
  RECT pending = window->invalid;
  // The old position stays invalid too: rows 20 to 29 scrolled down by 10 become rows 20 to 39.
  if (!Empty(pending))
    pending = Union(pending, Intersect(Offset(Intersect(pending, scroll), dx, dy), clip));
  window->invalid = pending;
  // A diagonal scroll leaves an L shape, for which Subtract returns the whole source, so all of it
  // is repainted.
  RECT exposed = Subtract(source, target);
  if (!Empty(exposed)) Invalidate(window, &exposed, true);
  // When the whole client area scrolls, the children move along with their pixels. With a
  // rectangle they stay where they are, and those it touches are repainted because pixels were
  // moved across them.
  if (!rect) {
    for (Window* child : window->children) {
      child->rect = Offset(child->rect, dx, dy);
      child->client = Offset(child->client, dx, dy);
    }
  } else {
    for (Window* child : window->children)
      if (!Empty(Intersect(child->rect, scroll))) InvalidateTree(child, true);
  }
  return TRUE;
}

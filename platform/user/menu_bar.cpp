// The menu bar in a window's non-client area: layout, painting and hit testing.
#include "platform/user/menu_internal.h"

namespace taviro::user {
namespace {

constexpr int kBarPadding = 6;  // blank on each side of a bar item's text

// A DC for measuring texts in the menu font.
struct MeasureDc {
  // Members initialise in declaration order, so dc must stay above old, which selects the font
  // into it. The destructor puts the old font back before deleting the DC, so the shared menu font
  // is not left selected in a dying DC.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc ? SelectObject(dc, MenuFont()) : nullptr;
  ~MeasureDc() {
    if (dc) {
      SelectObject(dc, old);
      DeleteDC(dc);
    }
  }
};

}  // namespace

// The menu font must already be selected into dc. A "&" is dropped and the character after it
// kept, so "&File" is measured as "File" and "A&&B" as "A&B"; a lone "&" at the very end is kept.
int LabelWidth(HDC dc, const std::string& label) {
  std::string shown;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    shown += label[i];
  }
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, shown.c_str(), int(shown.size()), &size);
  return size.cx;
}

// Gives one rectangle per menu item, in item order. Painting and hit testing use the index as the
// item number, so hidden items must get an empty rectangle rather than be left out.
std::vector<RECT> BarItemRects(Window* window, HDC) {
  std::vector<RECT> rects;
  MenuRecord* menu = window ? MenuFromHandle(window->menu) : nullptr;
  if (menu == nullptr) return rects;
  RECT bar = MenuBarRect(window);
  MeasureDc measure;
  int x = bar.left;
  for (const MenuEntry& entry : menu->items) {
    std::string label, shortcut;
    SplitItemText(entry.text, &label, &shortcut);
    if ((entry.flags & MF_SEPARATOR) || label.empty()) {
      rects.push_back(RECT{x, bar.top, x, bar.top});
      continue;
    }
    int width = LabelWidth(measure.dc, label) + 2 * kBarPadding;
    // Items that do not fit into the bar's one line are not shown.
    RECT item = {x, bar.top, x + width, bar.bottom};
    // A hidden item leaves x where it was, so a later, narrower one can still take the space. With
    // bar.right 100 and x 80, a width of 30 is hidden, but a following width of 15 is shown from
    // 80 to 95.
    if (item.right > bar.right) item = RECT{x, bar.top, x, bar.top};
    rects.push_back(item);
    x = item.right;
  }
  return rects;
}

void PaintMenuBar(HWND handle, HDC dc, const RECT* barArea) {
  Window* window = FromHandle(handle);
  if (window == nullptr || barArea == nullptr) return;
  RECT bar = *barArea;
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  MenuRecord* menu = MenuFromHandle(window->menu);
  if (menu == nullptr) return;
  // Item rectangles are in window coordinates; the painter's bar may sit elsewhere in the DC.
  RECT windowBar = MenuBarRect(window);
  // With barArea starting at 0 and the window's bar at 4, dx is -4 and every item moves left by 4.
  int dx = bar.left - windowBar.left, dy = bar.top - windowBar.top;
  std::vector<RECT> rects = BarItemRects(window, dc);
  const Tracking& tracking = CurrentTracking();
  HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  int oldMode = SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < menu->items.size() && i < rects.size(); ++i) {
    RECT item = rects[i];
    if (item.right <= item.left) continue;
    OffsetRect(&item, dx, dy);
    item.bottom -= 1;  // a line of the bar's colour stays below the items
    const MenuEntry& entry = menu->items[i];
    bool selected = tracking.active && tracking.owner == handle && tracking.barItem == int(i);
    bool grey = (entry.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    std::string label, shortcut;
    SplitItemText(entry.text, &label, &shortcut);
    if (selected) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    // The white copy goes first so that the grey text lands on top of it. A selected item goes
    // without it, as its background is the highlight colour.
    if (grey && !selected) {
      RECT emboss = item;
      OffsetRect(&emboss, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawText(dc, label.c_str(), -1, &emboss, format);
    }
    SetTextColor(dc, GetSysColor(grey       ? COLOR_GRAYTEXT
                                 : selected ? COLOR_HIGHLIGHTTEXT
                                            : COLOR_MENUTEXT));
    DrawText(dc, label.c_str(), -1, &item, format);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

// The bar lies outside the client area, so this needs the window DC. Passing MenuBarRect itself
// makes the painter's offset zero.
void RedrawMenuBar(HWND handle) {
  Window* window = FromHandle(handle);
  if (window == nullptr || !HasMenuBar(window)) return;
  HDC dc = GetWindowDC(handle);
  if (dc == nullptr) return;
  RECT bar = MenuBarRect(window);
  PaintMenuBar(handle, dc, &bar);
  ReleaseDC(handle, dc);
}

int BarItemAt(Window* window, POINT screen) {
  if (window == nullptr || !HasMenuBar(window)) return -1;
  RECT outer = ScreenRect(window);
  // PtInRect leaves out the right and bottom edges, so a point on the border of two neighbours
  // belongs to the right one only.
  POINT local = {screen.x - outer.left, screen.y - outer.top};
  std::vector<RECT> rects = BarItemRects(window, nullptr);
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].right > rects[i].left && PtInRect(&rects[i], local)) return int(i);
  return -1;
}

}  // namespace taviro::user

// Popup menu windows: size, item layout and painting in the classic raised frame.
#include "platform/user/menu_internal.h"

#include <algorithm>

namespace taviro::user {
namespace {

// Row heights are fixed rather than measured: the 13-pixel menu font leaves 4 pixels of a row.
// PopupSize and PopupItemRects must use the same heights, or the rows would not fill the window.
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 18;  // room for the check mark left of the label
constexpr int kRightMargin = 18;
constexpr int kShortcutGap = 24;  // least blank between a label and its shortcut
// The class name that Windows itself uses for popup menus.
const char kPopupClass[] = "#32768";

struct Widths {
  int label = 0;
  int shortcut = 0;
};

// Labels and shortcuts are separate columns, so the two maxima may come from different items.
// Without a DC both stay zero and the popup shrinks to its margins.
Widths MeasureItems(MenuRecord* menu) {
  Widths widths;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return widths;
  HGDIOBJ old = SelectObject(dc, MenuFont());
  for (const MenuEntry& entry : menu->items) {
    if (entry.flags & MF_SEPARATOR) continue;
    std::string label, shortcut;
    SplitItemText(entry.text, &label, &shortcut);
    widths.label = std::max(widths.label, LabelWidth(dc, label));
    if (!shortcut.empty()) widths.shortcut = std::max(widths.shortcut, LabelWidth(dc, shortcut));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return widths;
}

void DrawCheck(HDC dc, const RECT& item, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  // For an item with left 3, top 3 and bottom 20, x is 8 and y is 11, so the first pass runs from
  // (8,10) down to (10,12) and up to (15,7). That stays inside kCheckColumn.
  int x = item.left + 5, y = (item.top + item.bottom) / 2;
  for (int i = 0; i < 3; ++i) {  // a tick three pixels thick
    MoveToEx(dc, x, y - 1 + i, nullptr);
    LineTo(dc, x + 2, y + 1 + i);
    LineTo(dc, x + 7, y - 4 + i);
  }
  // The pen must be out of the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The menu comes from the tracking state, not from the window. Until tracking.popup and
// tracking.popupWindow are both set for this window, just the empty frame is painted.
void PaintPopup(HWND handle, HDC dc) {
  Tracking& tracking = CurrentTracking();
  MenuRecord* menu = tracking.popupWindow == handle ? tracking.popup : nullptr;
  if (menu && MenuFromHandle(HandleOf(menu)) == nullptr) menu = nullptr;  // destroyed meanwhile
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  // Raised frame: light and white at the top left, black and grey at the bottom right.
  RECT frame = client;
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  if (menu == nullptr) return;
  std::vector<RECT> rects = PopupItemRects(menu);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  int oldMode = SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuEntry& entry = menu->items[i];
    RECT item = rects[i];
    if (entry.flags & MF_SEPARATOR) {
      // A separator from 20 to 28 gives y 23: the dark line fills row 23 and the light one row 24,
      // with three blank rows on either side.
      int y = (item.top + item.bottom) / 2 - 1;
      RECT dark = {item.left + 1, y, item.right - 1, y + 1};
      RECT light = {item.left + 1, y + 1, item.right - 1, y + 2};
      FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
      FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      continue;
    }
    bool selected = int(i) == tracking.selected;
    bool grey = (entry.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (selected) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    std::string label, shortcut;
    SplitItemText(entry.text, &label, &shortcut);
    // Label and shortcut share this rectangle, one aligned left and one right. They stay apart
    // because PopupSize adds kShortcutGap between the widest of each.
    RECT text = {item.left + kCheckColumn, item.top, item.right - kRightMargin, item.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (grey && !selected) {  // embossed: white one pixel down-right, grey on top
      RECT emboss = text;
      OffsetRect(&emboss, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawText(dc, label.c_str(), -1, &emboss, format | DT_LEFT);
      DrawText(dc, shortcut.c_str(), -1, &emboss, format | DT_RIGHT | DT_NOPREFIX);
    }
    COLORREF colour = GetSysColor(grey       ? COLOR_GRAYTEXT
                                  : selected ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_MENUTEXT);
    SetTextColor(dc, colour);
    DrawText(dc, label.c_str(), -1, &text, format | DT_LEFT);
    // DT_NOPREFIX draws a "&" in the shortcut as it stands, while in the label it underlines the
    // next character.
    DrawText(dc, shortcut.c_str(), -1, &text, format | DT_RIGHT | DT_NOPREFIX);
    // The tick takes the text colour, so it turns grey or highlighted along with its item.
    if (entry.flags & MF_CHECKED) DrawCheck(dc, item, colour);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK PopupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the owner keeps the focus
    case WM_ERASEBKGND:
      // PaintPopup fills the whole client area itself, so a separate erase would only add flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintPopup(window, dc);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

// A widest label of 60 and shortcut of 40 give 18 + 60 + 18 + 24 + 40 = 160, or 166 with the
// frame. Three items and a separator give 59, or 65 with the frame.
SIZE PopupSize(MenuRecord* menu) {
  Widths widths = MeasureItems(menu);
  int width = kCheckColumn + widths.label + kRightMargin;
  if (widths.shortcut > 0) width += kShortcutGap + widths.shortcut;
  int height = 0;
  for (const MenuEntry& entry : menu->items)
    height += (entry.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
  return SIZE{width + 2 * kPopupFrame, height + 2 * kPopupFrame};
}

// One rectangle per item, separators included, so indices match menu->items and PaintPopup can use
// them directly. Rows touch each other and span the width inside the frame. The texts are measured
// again on every call, so changes to the items are picked up.
std::vector<RECT> PopupItemRects(MenuRecord* menu) {
  SIZE size = PopupSize(menu);
  std::vector<RECT> rects;
  int y = kPopupFrame;
  for (const MenuEntry& entry : menu->items) {
    int h = (entry.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    rects.push_back(RECT{kPopupFrame, y, size.cx - kPopupFrame, y + h});
    y += h;
  }
  return rects;
}

void RegisterPopupClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc = {};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupWndProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  // Set only when registration succeeds, so a failed attempt is repeated at the next popup.
  done = RegisterClass(&wc) != 0;
}

HWND CreatePopupWindow(HWND owner, MenuRecord* menu, POINT at) {
  RegisterPopupClass();
  SIZE size = PopupSize(menu);
  // Kept on the screen: moved left or up where it would run off.
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // On a screen 800 wide, a popup of 166 at x 700 would end at 866 and moves to 634. One larger
  // than the screen starts at 0, so its top left stays visible.
  if (at.x + size.cx > screenW) at.x = std::max(0, int(screenW - size.cx));
  if (at.y + size.cy > screenH) at.y = std::max(0, int(screenH - size.cy));
  HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP, at.x,
                              at.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  // SW_SHOWNA shows the popup without activating it, which goes with the MA_NOACTIVATE answer to
  // mouse clicks. When creation fails, the caller gets null.
  if (popup) ShowWindow(popup, SW_SHOWNA);
  return popup;
}

}  // namespace taviro::user

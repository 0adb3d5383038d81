// Menu tracking: the modal loop that runs while a menu bar item is highlighted or a popup is
// open, fed by the mouse and the keyboard, and the dump lines of the open popup.
#include "platform/user/menu_internal.h"

#include <cctype>

namespace taviro::user {
namespace {

Tracking tracking;
int releaseCloses = 0;  // VK_MENU or VK_F10 pressed while the menu is tracked

bool Grey(const MenuEntry& entry) {
  return (entry.flags & (MF_GRAYED | MF_DISABLED)) != 0;
}
bool Selectable(const MenuEntry& entry) {
  return !(entry.flags & MF_SEPARATOR) && !entry.text.empty();
}

void SendMenuSelect() {
  MenuRecord* menu = tracking.popup;
  if (menu == nullptr || tracking.selected < 0 || size_t(tracking.selected) >= menu->items.size())
    return;
  const MenuEntry& entry = menu->items[tracking.selected];
  UINT flags = MF_HILITE | (entry.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
  if (entry.popup) flags |= MF_POPUP;
  WPARAM item = entry.popup ? WPARAM(tracking.selected) : WPARAM(entry.id);
  SendMessage(tracking.owner, WM_MENUSELECT, MAKEWPARAM(item, flags),
              reinterpret_cast<LPARAM>(HandleOf(menu)));
}

void Select(int index) {
  if (index == tracking.selected) return;
  tracking.selected = index;
  if (tracking.popupWindow) {
    InvalidateRect(tracking.popupWindow, nullptr, TRUE);
    UpdateWindow(tracking.popupWindow);
  }
  SendMenuSelect();
}

void ClosePopup() {
  if (tracking.popupWindow && IsWindow(tracking.popupWindow)) DestroyWindow(tracking.popupWindow);
  tracking.popupWindow = nullptr;
  tracking.popup = nullptr;
  tracking.selected = -1;
}

void Finish(bool chosen, UINT command) {
  tracking.chosen = chosen;
  tracking.command = command;
  tracking.done = true;
}

int Step(MenuRecord* menu, int from, int direction) {
  int count = int(menu->items.size());
  for (int n = 1; n <= count; ++n) {
    int i = ((from < 0 ? (direction > 0 ? -1 : 0) : from) + direction * n + 2 * count) % count;
    if (Selectable(menu->items[i])) return i;
  }
  return -1;
}

// Highlights bar item index and, with open, opens its popup (after WM_INITMENUPOPUP). A bar item
// without a popup is a command of its own: opening it chooses it.
void OpenBarItem(int index, bool open, bool selectFirst) {
  ClosePopup();
  tracking.barItem = index;
  RedrawMenuBar(tracking.owner);
  if (!open || index < 0 || size_t(index) >= tracking.bar->items.size()) return;
  MenuEntry& entry = tracking.bar->items[index];
  if (entry.popup == nullptr) {
    if (!Grey(entry)) Finish(true, entry.id);
    return;
  }
  MenuRecord* popup = entry.popup;
  SendMessage(tracking.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(HandleOf(popup)),
              MAKELPARAM(index, 0));
  // The handler may have changed or destroyed the menu.
  Window* window = FromHandle(tracking.owner);
  if (window == nullptr || MenuFromHandle(HandleOf(popup)) == nullptr || tracking.done) return;
  std::vector<RECT> rects = BarItemRects(window, nullptr);
  if (size_t(index) >= rects.size()) return;
  RECT outer = ScreenRect(window);
  POINT at = {outer.left + rects[index].left, outer.top + rects[index].bottom};
  tracking.popup = popup;
  tracking.selected = -1;
  tracking.popupWindow = CreatePopupWindow(tracking.owner, popup, at);
  if (selectFirst) Select(Step(popup, -1, 1));
}

int BarStep(int direction) {
  int count = int(tracking.bar->items.size());
  for (int n = 1; n <= count; ++n) {
    int i = ((tracking.barItem < 0 ? 0 : tracking.barItem) + direction * n + 2 * count) % count;
    if (Selectable(tracking.bar->items[i])) return i;
  }
  return tracking.barItem;
}

int BarMnemonic(MenuRecord* bar, char key) {
  for (size_t i = 0; i < bar->items.size(); ++i)
    if (Selectable(bar->items[i]) && MnemonicOf(bar->items[i].text) == key) return int(i);
  return -1;
}

void Mnemonic(char key) {
  key = char(std::toupper(static_cast<unsigned char>(key)));
  if (tracking.popup) {
    for (size_t i = 0; i < tracking.popup->items.size(); ++i) {
      const MenuEntry& entry = tracking.popup->items[i];
      if (!Selectable(entry) || MnemonicOf(entry.text) != key) continue;
      Select(int(i));
      if (!Grey(entry) && entry.popup == nullptr) Finish(true, entry.id);
      return;
    }
  } else {
    int index = BarMnemonic(tracking.bar, key);
    if (index >= 0) {
      OpenBarItem(index, true, true);
      return;
    }
  }
  MessageBeep(0);
}

void Key(int vk) {
  // Alt or F10 closes the menu on its release only when pressed alone: with a letter it is the
  // Alt of a mnemonic.
  if (vk != releaseCloses) releaseCloses = 0;
  switch (vk) {
    case VK_ESCAPE:
      // A popup of the bar closes back to its highlighted bar item: the arrows go on along the
      // bar and Down or Enter opens it again. Escape on the bar alone leaves the menu.
      if (tracking.popup != nullptr && !tracking.system) {
        ClosePopup();
        RedrawMenuBar(tracking.owner);
      } else {
        Finish(false, 0);
      }
      return;
    case VK_MENU:
    case VK_F10:
      // Closed on the release, so that the release does not reach the window and open the
      // menu again.
      releaseCloses = vk;
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (tracking.system) return;
      OpenBarItem(BarStep(vk == VK_LEFT ? -1 : 1), tracking.popup != nullptr, true);
      return;
    case VK_UP:
    case VK_DOWN:
      if (tracking.popup == nullptr) {
        OpenBarItem(tracking.barItem, true, true);
      } else {
        Select(Step(tracking.popup, tracking.selected, vk == VK_UP ? -1 : 1));
      }
      return;
    case VK_HOME:
    case VK_END:
      if (tracking.popup)
        Select(vk == VK_HOME ? Step(tracking.popup, -1, 1) : Step(tracking.popup, 0, -1));
      return;
    case VK_RETURN:
    case VK_SPACE:
      if (tracking.popup == nullptr) {
        OpenBarItem(tracking.barItem, true, true);
      } else if (tracking.selected >= 0) {
        // A grey item is shown but cannot be chosen: Enter on it does nothing.
        const MenuEntry& entry = tracking.popup->items[tracking.selected];
        if (!Grey(entry) && entry.popup == nullptr) Finish(true, entry.id);
      }
      return;
    default:
      if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) Mnemonic(char(vk));
      return;
  }
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK);
}

POINT ScreenPointOf(const MSG& msg) {
  POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  bool screen = (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONDBLCLK) ||
                msg.message == WM_MOUSEWHEEL;
  if (!screen) ClientToScreen(msg.hwnd, &point);
  return point;
}

int PopupItemAt(POINT screen) {
  if (tracking.popupWindow == nullptr || tracking.popup == nullptr) return -1;
  POINT local = screen;
  ScreenToClient(tracking.popupWindow, &local);
  std::vector<RECT> rects = PopupItemRects(tracking.popup);
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], local) && Selectable(tracking.popup->items[i])) return int(i);
  return -1;
}

bool OnSystemBox(POINT screen) {
  Window* window = FromHandle(tracking.owner);
  return window && HitTest(window, screen) == HTSYSMENU;
}

void Mouse(const MSG& msg) {
  POINT point = ScreenPointOf(msg);
  bool inPopup = false;
  if (tracking.popupWindow) {
    RECT popup;
    GetWindowRect(tracking.popupWindow, &popup);
    inPopup = PtInRect(&popup, point);
  }
  int barHit = tracking.system ? -1 : BarItemAt(FromHandle(tracking.owner), point);
  if (tracking.system && !inPopup && OnSystemBox(point)) {
    // A second press on the box closes the menu; a double click there closes the window.
    if (msg.message == WM_NCLBUTTONDBLCLK || msg.message == WM_LBUTTONDBLCLK)
      Finish(true, SC_CLOSE);
    else if (msg.message == WM_NCLBUTTONDOWN || msg.message == WM_LBUTTONDOWN)
      Finish(false, 0);
    return;
  }
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (inPopup) {
        Select(PopupItemAt(point));
      } else if (barHit >= 0 && barHit != tracking.barItem && tracking.popup) {
        OpenBarItem(barHit, true, false);
      }
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (inPopup) {
        Select(PopupItemAt(point));
      } else if (barHit >= 0) {
        if (barHit == tracking.barItem && tracking.popup)
          Finish(false, 0);
        else
          OpenBarItem(barHit, true, false);
      } else {
        Finish(false, 0);  // a press outside the menu closes it and goes no further
      }
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      if (inPopup) {
        int item = PopupItemAt(point);
        if (item >= 0) {
          Select(item);
          const MenuEntry& entry = tracking.popup->items[item];
          if (!Grey(entry) && entry.popup == nullptr) Finish(true, entry.id);
        }
      }
      return;
    default:
      return;
  }
}

bool Filter(MSG* msg, void*) {
  // The owner may have destroyed its window or the menu meanwhile: tracking ends.
  bool alive = IsWindow(tracking.owner) &&
               (tracking.system || MenuFromHandle(HandleOf(tracking.bar))) &&
               (tracking.popup == nullptr || MenuFromHandle(HandleOf(tracking.popup)));
  if (!alive) {
    if (tracking.popup && !MenuFromHandle(HandleOf(tracking.popup))) tracking.popup = nullptr;
    if (!MenuFromHandle(HandleOf(tracking.bar))) tracking.bar = nullptr;
    Finish(false, 0);
    return false;
  }
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Key(int(msg->wParam));
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (releaseCloses != 0 && int(msg->wParam) == releaseCloses) Finish(false, 0);
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;  // keys belong to the menu while it is tracked
    default:
      break;
  }
  if (IsMouseMessage(msg->message)) {
    Mouse(*msg);
    return true;
  }
  return false;
}

// Runs the menu of window owner with bar item index highlighted; open: with its popup open.
void Track(HWND owner, int index, bool open, bool selectFirst) {
  if (tracking.active) return;
  Window* window = FromHandle(owner);
  MenuRecord* bar = window ? MenuFromHandle(window->menu) : nullptr;
  if (bar == nullptr || bar->items.empty()) return;
  tracking = Tracking{};
  releaseCloses = 0;
  tracking.active = true;
  tracking.owner = owner;
  tracking.bar = bar;
  SendMessage(owner, WM_ENTERMENULOOP, FALSE, 0);
  SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(HandleOf(bar)), 0);
  if (IsWindow(owner) && MenuFromHandle(HandleOf(bar))) {
    OpenBarItem(index, open, selectFirst);
    if (!tracking.done && IsWindow(owner)) RunModalLoop(&tracking.done, Filter, nullptr);
  }
  ClosePopup();
  bool chosen = tracking.chosen;
  UINT command = tracking.command;
  tracking = Tracking{};
  if (!IsWindow(owner)) return;
  RedrawMenuBar(owner);
  SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessage(owner, WM_EXITMENULOOP, FALSE, 0);
  // Menu choices arrive as WM_COMMAND with a high word of 0.
  if (chosen) PostMessage(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// The system menu: made afresh for each opening, so that its items follow the window's state.
HMENU BuildSystemMenu(Window* window) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  if (window->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    bool minimized = IsIconic(window->handle) != FALSE;
    bool maximized = IsZoomed(window->handle) != FALSE;
    auto state = [](bool enabled) { return MF_STRING | (enabled ? 0u : UINT(MF_GRAYED)); };
    AppendMenu(menu, state(minimized || maximized), SC_RESTORE, "&Restore");
    AppendMenu(menu, state((window->style & WS_MINIMIZEBOX) && !minimized), SC_MINIMIZE,
               "Mi&nimize");
    AppendMenu(menu, state((window->style & WS_MAXIMIZEBOX) && !maximized), SC_MAXIMIZE,
               "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  UINT close = MF_STRING | ((window->cls->style & CS_NOCLOSE) ? UINT(MF_GRAYED) : 0u);
  AppendMenu(menu, close, SC_CLOSE, "&Close\tAlt+F4");
  return menu;
}

// Runs the system menu of top-level window owner, its popup below the caption's menu box.
void TrackSystemMenu(HWND owner) {
  if (tracking.active) return;
  Window* window = FromHandle(owner);
  if (window == nullptr || !(window->style & WS_SYSMENU) || !HasCaption(window)) return;
  HMENU menu = BuildSystemMenu(window);
  if (menu == nullptr) return;
  tracking = Tracking{};
  releaseCloses = 0;
  tracking.active = true;
  tracking.system = true;
  tracking.owner = owner;
  SendMessage(owner, WM_ENTERMENULOOP, FALSE, 0);
  SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  window = FromHandle(owner);
  if (window && MenuFromHandle(menu)) {
    RECT outer = ScreenRect(window);
    RECT caption = CaptionRect(window);
    tracking.popup = MenuFromHandle(menu);
    tracking.popupWindow = CreatePopupWindow(
        owner, tracking.popup, POINT{outer.left + caption.left, outer.top + caption.bottom});
    Select(Step(tracking.popup, -1, 1));
    if (!tracking.done && IsWindow(owner)) RunModalLoop(&tracking.done, Filter, nullptr);
  }
  ClosePopup();
  bool chosen = tracking.chosen;
  UINT command = tracking.command;
  tracking = Tracking{};
  DestroyMenu(menu);
  if (!IsWindow(owner)) return;
  SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessage(owner, WM_EXITMENULOOP, FALSE, 0);
  if (chosen) PostMessage(owner, WM_SYSCOMMAND, command, 0);
}

HWND MenuOwnerOf(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  return top ? top : window;
}

void AppendQuoted(std::string* out, const std::string& text) {
  *out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        *out += "\\\"";
        break;
      case '\\':
        *out += "\\\\";
        break;
      case '\t':
      case '\x08':
        *out += "\\t";
        break;
      case '\n':
        *out += "\\n";
        break;
      default:
        *out += c;
    }
  }
  *out += '"';
}

}  // namespace

Tracking& CurrentTracking() {
  return tracking;
}

void MenuBarMouse(HWND window, POINT screen) {
  Window* record = FromHandle(window);
  if (record && HitTest(record, screen) == HTSYSMENU) {
    TrackSystemMenu(window);
    return;
  }
  int index = BarItemAt(record, screen);
  if (index >= 0) Track(window, index, true, false);
}

void MenuKey(HWND window, UINT character) {
  HWND owner = MenuOwnerOf(window);
  if (character == ' ') {  // Alt+Space
    TrackSystemMenu(owner);
    return;
  }
  Window* record = FromHandle(owner);
  MenuRecord* bar = record ? MenuFromHandle(record->menu) : nullptr;
  if (bar == nullptr) return;
  if (character == 0) {
    int first = -1;
    for (size_t i = 0; i < bar->items.size() && first < 0; ++i)
      if (Selectable(bar->items[i])) first = int(i);
    if (first >= 0) Track(owner, first, false, false);
    return;
  }
  int index = BarMnemonic(bar, char(std::toupper(int(character & 0xFF))));
  if (index < 0) {
    MessageBeep(0);
    return;
  }
  Track(owner, index, true, true);
}

void AppendMenuDump(std::string* out) {
  if (!tracking.active || tracking.popup == nullptr) return;
  *out += "menu:";
  for (const MenuEntry& entry : tracking.popup->items) {
    if (!Selectable(entry)) continue;
    *out += ' ';
    AppendQuoted(out, entry.text);
    *out += Grey(entry) ? " grey" : " enabled";
  }
  *out += '\n';
}

}  // namespace taviro::user

using namespace taviro::user;

BOOL EndMenu(void) {
  if (!tracking.active) return FALSE;
  if (!tracking.done) {
    Finish(false, 0);
    // The tracking loop sees the end only once it takes a message: wake it.
    PostMessage(tracking.owner, WM_NULL, 0, 0);
  }
  return TRUE;
}

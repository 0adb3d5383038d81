// The menu records behind HMENU and what the menu sources share: the bar layout, the popup
// windows and the tracking state that the window dump reads.
#pragma once

#include "platform/user/window.h"

#include <string>
#include <vector>

namespace taviro::user {

struct MenuRecord;

struct MenuEntry {
  std::string text;  // as stored: "&" mnemonics, 0x08 or "\t" before a shortcut text
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
  MenuRecord* popup = nullptr;
};

struct MenuRecord {
  std::vector<MenuEntry> items;
  bool isBar = false;
};

MenuRecord* MenuFromHandle(HMENU menu);  // none for a handle that is no (longer a) menu
inline HMENU HandleOf(MenuRecord* record) {
  return reinterpret_cast<HMENU>(record);
}

// The item that item/flags (MF_BYCOMMAND or MF_BYPOSITION) names, searching popups for
// commands; none when there is none. *owner receives the menu holding it.
MenuEntry* FindEntry(MenuRecord* menu, UINT item, UINT flags, MenuRecord** owner);

// ---- Texts ----
// The label (before 0x08 or "\t") and the shortcut text (after it).
void SplitItemText(const std::string& text, std::string* label, std::string* shortcut);
// The upper-cased character after the first single "&", or 0.
char MnemonicOf(const std::string& text);
HFONT MenuFont();
// The width of a label as drawn, "&" prefixes left out.
int LabelWidth(HDC dc, const std::string& label);

// ---- Menu bar (menu_bar.cpp) ----
// Item rectangles of a window's bar, in window coordinates; separators and empty texts give
// empty rectangles.
std::vector<RECT> BarItemRects(Window* window, HDC dc);
void RedrawMenuBar(HWND window);
int BarItemAt(Window* window, POINT screen);  // -1 when no item is there

// ---- Popup windows (menu_popup.cpp) ----
constexpr int kPopupFrame = 3;
SIZE PopupSize(MenuRecord* menu);
// Item rectangles in the popup's client coordinates.
std::vector<RECT> PopupItemRects(MenuRecord* menu);
HWND CreatePopupWindow(HWND owner, MenuRecord* menu, POINT screenTopLeft);
void RegisterPopupClass();

// ---- Tracking (menu_track.cpp) ----
struct Tracking {
  bool active = false;
  HWND owner = nullptr;
  MenuRecord* bar = nullptr;
  int barItem = -1;             // the highlighted bar item
  MenuRecord* popup = nullptr;  // the open popup, none in bar-only mode
  HWND popupWindow = nullptr;
  int selected = -1;  // the selected popup item
  bool done = false;
  UINT command = 0;
  bool chosen = false;
  bool system = false;  // the window's system menu, opened without a bar; choices are SC_ codes
};
Tracking& CurrentTracking();

}  // namespace taviro::user

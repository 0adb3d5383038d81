// Menus as data: loading the compiled tables, building, querying and changing items, and the
// menu bar of a window.
#include "platform/resources/resources.h"
#include "platform/user/menu_internal.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <set>

namespace taviro::user {
namespace {

// Keeps menus as heap records whose address serves as the HMENU, and registers the live ones in
// one shared set. Loading copies a compiled resource table into a tree of records. The calls that
// edit or query items turn the handle back into a record through that set, find the entry by
// position or command id, and change it in place. A popup belongs to the entry that points at it,
// so deleting the entry or its menu frees the popup too. Windows store only the handle.
std::set<MenuRecord*>& LiveMenus() {
  // Never destroyed, so that what is alive at exit stays reachable.
  static auto* menus = new std::set<MenuRecord*>;
  return *menus;
}

MenuRecord* NewMenu(bool bar) {
  MenuRecord* record = new MenuRecord;
  record->isBar = bar;
  LiveMenus().insert(record);
  return record;
}

// Leaving the set comes before the walk and tests the pointer without reading it. A popup reached
// a second time, through another entry or a loop of menus, therefore ends the recursion here
// instead of being deleted twice.
void FreeMenu(MenuRecord* record) {
  if (!LiveMenus().erase(record)) return;
  for (MenuEntry& entry : record->items)
    if (entry.popup) FreeMenu(entry.popup);
  delete record;
}

MenuRecord* BuildMenu(const res::MenuItem* items, int count, bool bar, int depth) {
  MenuRecord* record = NewMenu(bar);
  for (int i = 0; i < count; ++i) {
    const res::MenuItem& item = items[i];
    MenuEntry entry;
    entry.text = item.text ? item.text : "";
    entry.id = item.id;
    // Only the bits that entries use are kept; any others in the table are dropped.
    entry.flags = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    // The top menu has depth 0, so popups exist at depths 1 to 8. A popup item inside a depth 8
    // menu loses MF_POPUP and stays as a plain command, which keeps flag and pointer in agreement.
    // A popup item without children gets an empty menu.
    if ((item.flags & MF_POPUP) && depth < 8)  // nesting deeper than any menu needs is cut
      entry.popup = BuildMenu(item.children, item.children ? item.childCount : 0, false, depth + 1);
    else
      entry.flags &= ~UINT(MF_POPUP);
    record->items.push_back(entry);
  }
  return record;
}

}  // namespace

// The address is only compared with the set, not read, so a null or already destroyed handle can
// be passed.
MenuRecord* MenuFromHandle(HMENU menu) {
  MenuRecord* record = reinterpret_cast<MenuRecord*>(menu);
  return LiveMenus().count(record) ? record : nullptr;
}

// A position counts within this menu alone, while a command id is searched depth first in item
// order and the first match wins. The result points into the items vector, so it holds only until
// that vector changes. *owner stays untouched when nothing is found.
MenuEntry* FindEntry(MenuRecord* menu, UINT item, UINT flags, MenuRecord** owner) {
  if (menu == nullptr) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return nullptr;
    if (owner) *owner = menu;
    return &menu->items[item];
  }
  for (MenuEntry& entry : menu->items) {
    // A popup entry is searched through but does not match by its own id.
    if (entry.popup) {
      if (MenuEntry* found = FindEntry(entry.popup, item, flags, owner)) return found;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      if (owner) *owner = menu;
      return &entry;
    }
  }
  return nullptr;
}

void SplitItemText(const std::string& text, std::string* label, std::string* shortcut) {
  // "Open \x08Ctrl+O" gives the label "Open" and the shortcut "Ctrl+O". Without a separator the
  // whole text is the label and keeps its trailing blanks.
  size_t cut = text.find_first_of("\x08\t");
  *label = text.substr(0, cut);
  *shortcut = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  // The blank that the stored texts put before 0x08 is not part of the label.
  while (!label->empty() && label->back() == ' ' && cut != std::string::npos) label->pop_back();
}

char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // A doubled "&" is a literal one, so both are skipped: "A&&B&c" yields 'C'.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

HFONT MenuFont() {
  // Created on the first call and shared from then on, so callers must not delete it.
  static HFONT font =
      CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}

}  // namespace taviro::user

using namespace taviro::user;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;  // resources are found by number only
  const taviro::res::Resource* resource =
      taviro::res::FindResource(taviro::res::kMenu, int(LOWORD(name)));
  if (resource == nullptr || resource->data == nullptr) return nullptr;
  const auto* menu = static_cast<const taviro::res::Menu*>(resource->data);
  return HandleOf(BuildMenu(menu->items, menu->items ? menu->itemCount : 0, true, 0));
}

HMENU CreateMenu(void) {
  return HandleOf(NewMenu(true));
}

HMENU CreatePopupMenu(void) {
  return HandleOf(NewMenu(false));
}

namespace {

// The entry that AppendMenu and InsertMenu add to record; false for a popup that is no menu or
// the menu itself.
bool MakeEntry(MenuRecord* record, UINT flags, UINT_PTR idOrPopup, LPCSTR text, MenuEntry* entry) {
  entry->flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
  if (flags & MF_POPUP) {
    // For a popup the parameter carries a handle, and the entry's id stays 0.
    entry->popup = MenuFromHandle(reinterpret_cast<HMENU>(idOrPopup));
    if (entry->popup == nullptr || entry->popup == record) return false;
  } else {
    entry->id = UINT(idOrPopup);
  }
  if (!(flags & MF_SEPARATOR) && text) entry->text = text;
  return true;
}

}  // namespace

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuRecord* record = MenuFromHandle(menu);
  MenuEntry entry;
  if (record == nullptr || !MakeEntry(record, flags, idOrPopup, text, &entry)) return FALSE;
  record->items.push_back(entry);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuRecord* record = MenuFromHandle(menu);
  if (record == nullptr) return FALSE;
  MenuRecord* owner = record;
  size_t at = record->items.size();  // position -1 appends
  if (flags & MF_BYPOSITION) {
    // With three items, position 1 inserts before the second, while 3 or more appends just like
    // -1.
    if (item != UINT(-1) && item < at) at = item;
  } else {
    // The command may sit in a nested popup; owner then becomes that popup, and the new item goes
    // there.
    MenuEntry* before = FindEntry(record, item, MF_BYCOMMAND, &owner);
    if (before == nullptr) return FALSE;
    at = size_t(before - owner->items.data());
  }
  MenuEntry entry;
  if (!MakeEntry(owner, flags, idOrPopup, text, &entry)) return FALSE;
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(at), entry);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  MenuRecord* owner = nullptr;
  MenuEntry* entry = FindEntry(MenuFromHandle(menu), item, flags, &owner);
  if (entry == nullptr) return FALSE;
  // Read before the erase, which moves later entries into this slot and leaves entry pointing at
  // something else.
  MenuRecord* popup = entry->popup;
  owner->items.erase(owner->items.begin() + (entry - owner->items.data()));
  if (popup != nullptr) FreeMenu(popup);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  MenuRecord* record = MenuFromHandle(menu);
  if (record == nullptr) return FALSE;
  FreeMenu(record);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  return MenuFromHandle(menu) != nullptr;
}

HMENU GetMenu(HWND handle) {
  Window* window = FromHandle(handle);
  if (window == nullptr || (window->style & WS_CHILD)) return nullptr;
  return window->menu;
}

BOOL SetMenu(HWND handle, HMENU menu) {
  Window* window = FromHandle(handle);
  if (window == nullptr || (window->style & WS_CHILD)) return FALSE;
  // Null is accepted and takes the menu off the window.
  if (menu != nullptr && MenuFromHandle(menu) == nullptr) return FALSE;
  window->menu = menu;  // the old menu is the caller's to destroy, as on Windows
  RecalcClient(window, true);
  window->needNcPaint = true;
  InvalidateRect(handle, nullptr, TRUE);
  return TRUE;
}

BOOL DrawMenuBar(HWND handle) {
  Window* window = FromHandle(handle);
  if (window == nullptr || window->menu == nullptr) return FALSE;
  RedrawMenuBar(handle);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* record = MenuFromHandle(menu);
  if (record == nullptr || position < 0 || size_t(position) >= record->items.size()) return nullptr;
  return record->items[position].popup ? HandleOf(record->items[position].popup) : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* record = MenuFromHandle(menu);
  return record ? int(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* record = MenuFromHandle(menu);
  if (record == nullptr || position < 0 || size_t(position) >= record->items.size())
    return UINT(-1);
  const MenuEntry& entry = record->items[position];
  // A popup has no command id and answers like a bad position.
  return entry.popup ? UINT(-1) : entry.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuEntry* entry = FindEntry(MenuFromHandle(menu), item, flags, nullptr);
  if (entry == nullptr) return UINT(-1);
  UINT state = entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
  // The item count goes in the second byte: a grayed popup with 5 items gives 0x511.
  if (entry->popup) state |= MF_POPUP | (UINT(entry->popup->items.size() & 0xFF) << 8);
  return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  MenuEntry* entry = FindEntry(MenuFromHandle(menu), item, flags, nullptr);
  if (entry == nullptr) return 0;
  // Without a buffer the full length is returned. This test also keeps size - 1 below from
  // wrapping.
  if (buffer == nullptr || size <= 0) return int(entry->text.size());
  // For "Options" and size 5, "Opti" and the terminator are written and 4 is returned.
  size_t n = std::min(entry->text.size(), size_t(size - 1));
  std::memcpy(buffer, entry->text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  // The one parameter carries both the lookup mode and the new state.
  MenuEntry* entry = FindEntry(MenuFromHandle(menu), item, enable, nullptr);
  // -1 means no such item, since 0 already means it was enabled.
  if (entry == nullptr) return -1;
  UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
  entry->flags =
      (entry->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  if (previous != (entry->flags & (MF_GRAYED | MF_DISABLED))) {
    // An open popup shows the change at once.
    Tracking& tracking = CurrentTracking();
    if (tracking.popupWindow) InvalidateRect(tracking.popupWindow, nullptr, TRUE);
  }
  return BOOL(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  MenuEntry* entry = FindEntry(MenuFromHandle(menu), item, check, nullptr);
  if (entry == nullptr) return DWORD(-1);
  // Checking an unchecked item returns 0; unchecking it afterwards returns MF_CHECKED.
  DWORD previous = entry->flags & MF_CHECKED;
  entry->flags = (entry->flags & ~UINT(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

// Accelerator tables and TranslateAccelerator, which asks the menu first: a command whose menu
// item is grey after WM_INITMENUPOPUP sends nothing.
#include "platform/resources/resources.h"
#include "platform/user/menu_internal.h"

#include <set>

namespace taviro::user {
namespace {

// Keeps accelerator tables and turns keystrokes into commands. A handle is the table's own heap
// address, and a set of live addresses decides whether it may be followed, so both loading and
// creating register their copy of the entries there. Translation takes the entries in order and
// stops at the first match. That match then goes through the window's menu, whose handlers get the
// chance to grey the item before WM_COMMAND is sent.
struct AccelTable {
  std::vector<ACCEL> entries;
};

std::set<AccelTable*>& LiveTables() {
  // Never destroyed, so that what is alive at exit stays reachable.
  static auto* tables = new std::set<AccelTable*>;
  return *tables;
}

// Looks the address up without reading through it, so a null or destroyed handle gives nullptr
// instead of a bad access.
AccelTable* TableFromHandle(HACCEL handle) {
  AccelTable* table = reinterpret_cast<AccelTable*>(handle);
  return LiveTables().count(table) ? table : nullptr;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  AccelTable* table = new AccelTable{std::move(entries)};
  LiveTables().insert(table);
  return reinterpret_cast<HACCEL>(table);
}

// Virtual-key entries need the exact state of all three modifiers: Ctrl+S does not match while
// Shift is also down. Character entries compare only Alt, since the character already reflects
// Shift and Ctrl.
bool Matches(const ACCEL& entry, const MSG& msg) {
  bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  bool alt = GetKeyState(VK_MENU) < 0 || msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR;
  if (entry.fVirt & FVIRTKEY) {
    if (!keyMessage || msg.wParam != entry.key) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    return shift == ((entry.fVirt & FSHIFT) != 0) && control == ((entry.fVirt & FCONTROL) != 0) &&
           alt == ((entry.fVirt & FALT) != 0);
  }
  return charMessage && msg.wParam == entry.key && alt == ((entry.fVirt & FALT) != 0);
}

// The bar position of the popup that holds menu (searched through nested popups), or -1.
int BarPositionOf(MenuRecord* bar, MenuRecord* menu) {
  for (size_t i = 0; i < bar->items.size(); ++i) {
    MenuRecord* popup = bar->items[i].popup;
    if (popup == nullptr) continue;
    // The result is the index at this level, however deep the match lies: a menu nested inside the
    // popup of item 2 gives 2.
    if (popup == menu || BarPositionOf(popup, menu) >= 0) return int(i);
  }
  return -1;
}

// Sends the command, unless its menu item is grey once the owner has initialised the popup.
void Execute(HWND window, UINT command) {
  MenuRecord* bar = MenuFromHandle(GetMenu(window));
  MenuRecord* holder = nullptr;
  // While a window has the mouse capture the menu is not consulted, and the command goes out even
  // if its item is grey.
  if (bar && GetCapture() == nullptr && FindEntry(bar, command, MF_BYCOMMAND, &holder)) {
    SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(HandleOf(bar)), 0);
    // An item directly on the bar has no popup to initialise, so -1 skips WM_INITMENUPOPUP.
    int position = holder == bar ? -1 : BarPositionOf(bar, holder);
    if (position >= 0 && MenuFromHandle(HandleOf(holder)))
      SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(HandleOf(holder)),
                  MAKELPARAM(position, 0));
    // The handlers may have changed the menu: look again.
    bar = MenuFromHandle(GetMenu(window));
    MenuEntry* entry = FindEntry(bar, command, MF_BYCOMMAND, nullptr);
    if (entry && (entry->flags & (MF_GRAYED | MF_DISABLED))) return;
  }
  // The 1 in the high word marks an accelerator: command 0x65 arrives as 0x00010065.
  SendMessage(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
}

}  // namespace
}  // namespace taviro::user

using namespace taviro::user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const taviro::res::Resource* resource =
      taviro::res::FindResource(taviro::res::kAccelerators, int(LOWORD(name)));
  if (resource == nullptr || resource->data == nullptr) return nullptr;
  const auto* table = static_cast<const taviro::res::Accelerators*>(resource->data);
  std::vector<ACCEL> entries;
  // A resource without entries still yields a valid, empty table, whereas CreateAcceleratorTable
  // refuses one.
  for (int i = 0; table->entries && i < table->count; ++i)
    entries.push_back(ACCEL{table->entries[i].fVirt, table->entries[i].key, table->entries[i].cmd});
  return NewTable(std::move(entries));
}

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
  if (entries == nullptr || count <= 0) return nullptr;
  return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
  AccelTable* table = TableFromHandle(handle);
  if (table == nullptr) return FALSE;
  LiveTables().erase(table);
  delete table;
  return TRUE;
}

int TranslateAccelerator(HWND window, HACCEL handle, MSG* msg) {
  AccelTable* table = TableFromHandle(handle);
  if (table == nullptr || msg == nullptr || !IsWindow(window)) return 0;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
      msg->message != WM_SYSCHAR)
    return 0;
  if (!IsWindowEnabled(window)) return 0;
  for (const ACCEL& entry : table->entries) {
    if (!Matches(entry, *msg)) continue;
    // The command is passed by value and the loop ends here, so a handler may destroy this table.
    // The result is 1 even when a grey item kept the command back.
    Execute(window, entry.cmd);
    return 1;
  }
  return 0;
}

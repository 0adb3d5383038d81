// Finding the windows a script names, and the window dump, from the subject's windows as the
// system reports them.
#include "platform/automation/win32/runner.h"

#include <cctype>
#include <cstring>

namespace taviro::automation::win32 {

namespace {

// Carries the filter and the result through the LPARAM of an enumeration: AddTopLevel reads
// processId, AddChild reads parent, and both append to found.
struct Collect {
  DWORD processId = 0;
  HWND parent = nullptr;
  std::vector<HWND> found;
};

BOOL CALLBACK AddTopLevel(HWND window, LPARAM data) {
  auto* collect = reinterpret_cast<Collect*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == collect->processId) collect->found.push_back(window);
  return TRUE;
}

// EnumChildWindows walks every descendant; the dump and the search want the tree.
BOOL CALLBACK AddChild(HWND window, LPARAM data) {
  auto* collect = reinterpret_cast<Collect*>(data);
  if (GetAncestor(window, GA_PARENT) == collect->parent) collect->found.push_back(window);
  return TRUE;
}

// The direct children only, from a walk that also visits deeper descendants. The list is a
// snapshot, so a window in it may be gone by the time it is used.
std::vector<HWND> ChildrenOf(HWND parent) {
  Collect collect;
  collect.parent = parent;
  EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&collect));
  return collect.found;
}

// Compares without regard to case. The casts matter because toupper is undefined for a negative
// char, which a byte above 127 becomes where char is signed.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Only a child window has a control id. In other windows the same slot holds the menu handle, so
// they report 0.
int IdOf(HWND window) {
  return (GetWindowLong(window, GWL_STYLE) & WS_CHILD) ? GetDlgCtrlID(window) : 0;
}

// Searches depth first, a window before its own children and those before its next sibling. The
// first child that matches by id or by class wins, so a match nested in the first sibling comes
// before one that is itself the second sibling.
HWND Below(HWND parent, const Target& target) {
  for (HWND child : ChildrenOf(parent)) {
    if (target.hasId && IdOf(child) == target.id) return child;
    if (!target.className.empty() && SameText(ClassOf(child), target.className)) return child;
    if (HWND found = Below(child, target)) return found;
  }
  return nullptr;
}

void DumpTree(HWND window, int depth, std::string* out) {
  WindowFacts facts;
  facts.depth = depth;
  facts.className = ClassOf(window);
  facts.id = IdOf(window);
  facts.text = TextOf(window);
  GetWindowRect(window, &facts.rect);
  GetClientRect(window, &facts.client);
  // The client rectangle starts at 0,0 of the window itself. Mapping its two corners as points
  // brings it into screen coordinates, the same as rect.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&facts.client), 2);
  facts.visible = IsWindowVisible(window) != FALSE;
  facts.enabled = IsWindowEnabled(window) != FALSE;
  // Only buttons are asked, as the message number means nothing to other classes. Any nonzero
  // state counts, so an indeterminate box (2) is reported as checked like a checked one (1).
  facts.checked = facts.className == "BUTTON" && SendMessage(window, BM_GETCHECK, 0, 0) != 0;
  GUITHREADINFO state = ThreadState(window);
  facts.focus = state.hwndFocus == window;
  facts.active = state.hwndActive == window;
  *out += DumpLine(facts);
  for (HWND child : ChildrenOf(window)) DumpTree(child, depth + 1, out);
}

// An open popup menu is a window of the system's menu class; its items are read by position.
void DumpMenu(const Subject& subject, HWND popup, std::string* out) {
  std::vector<MenuItem> items;
  // A menu that cannot be read leaves no line at all, while one without items still gives a bare
  // "menu:".
  if (!ReadMenu(subject, popup, &items)) return;
  *out += "menu:";
  // Two items, Open and a grey Save, give: menu: "Open" enabled "Save" grey
  for (const MenuItem& item : items)
    *out += " \"" + EscapeText(item.text) + "\"" + (item.grey ? " grey" : " enabled");
  *out += "\n";
}

// Names the pointer now on the screen by comparing its handle with the shared system cursors. A
// cursor the program made itself has another handle and gives "other".
const char* CursorName() {
  CURSORINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info) || info.hCursor == nullptr) return "none";
  if (info.hCursor == LoadCursor(nullptr, IDC_WAIT)) return "wait";
  if (info.hCursor == LoadCursor(nullptr, IDC_IBEAM)) return "ibeam";
  if (info.hCursor == LoadCursor(nullptr, IDC_ARROW)) return "arrow";
  if (info.hCursor == LoadCursor(nullptr, IDC_HAND)) return "hand";
  return "other";
}

}  // namespace

GUITHREADINFO ThreadState(HWND window) {
  GUITHREADINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  // Without a window the call is left out, because thread id 0 would ask for the foreground thread
  // instead of giving an empty state.
  if (window) GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

std::vector<HWND> TopLevelWindows(const Subject& subject) {
  Collect collect;
  collect.processId = subject.processId;
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&collect));
  return collect.found;
}

// Sends the messages itself because GetWindowText does not fetch the text of a control in another
// process. Each send gives up on a hung program or after five seconds, and the result is then
// empty, just as for a window without text.
std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeout(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
    return std::string();
  // One more byte than the length, for the terminating NUL: a text of 5 characters gets a buffer
  // of 6.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeout(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &got))
    return std::string();
  // The reported length may exceed the real one, so the text is cut at its first NUL.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassName(window, name, sizeof name);
  static const char* const kSystemClasses[] = {"BUTTON",   "EDIT",      "STATIC",   "LISTBOX",
                                               "COMBOBOX", "SCROLLBAR", "COMBOLBOX"};
  // A control registered as "Edit" comes back as "EDIT", so callers can compare with ==. Other
  // names, such as "#32768" for a popup menu, pass unchanged.
  for (const char* system : kSystemClasses)
    if (SameText(name, system)) return system;
  return name;
}

HWND FindTarget(const Subject& subject, const Target& target) {
  for (HWND top : TopLevelWindows(subject)) {
    if (!IsWindowVisible(top)) continue;
    char title[512] = "";
    GetWindowText(top, title, sizeof title);
    // The title must match exactly, case included, unlike the class name of a control.
    if (target.title != title) continue;
    if (!target.hasId && target.className.empty()) return top;
    // When this window lacks the control, the search goes on, so a second window with the same
    // title can still supply it.
    if (HWND found = Below(top, target)) return found;
  }
  return nullptr;
}

void KeepForeground(const Subject& subject) {
  HWND foreground = GetForegroundWindow();
  DWORD owner = 0;
  if (foreground) GetWindowThreadProcessId(foreground, &owner);
  // With no foreground window at all, owner stays 0, which is not the id of the started program,
  // and the search below goes ahead.
  if (owner == subject.processId) return;
  for (HWND top : TopLevelWindows(subject)) {
    // An open popup menu is passed over, since it works without being the active window.
    if (!IsWindowVisible(top) || !IsWindowEnabled(top) || ClassOf(top) == "#32768") continue;
    SetForegroundWindow(top);
    return;
  }
}

bool KeepOwnedAbove(const Subject& subject) {
  bool moved = false;
  std::vector<HWND> windows = TopLevelWindows(subject);  // topmost first
  for (size_t i = 0; i < windows.size(); ++i) {
    HWND owned = windows[i];
    HWND owner = GetWindow(owned, GW_OWNER);
    if (!owner || !IsWindowVisible(owned) || ClassOf(owned) == "#32768") continue;
    for (size_t j = i + 1; j < windows.size(); ++j) {
      if (windows[j] != owner) continue;
      // The owner lies above: the owned window goes to the top without taking the activation.
      // Raised through the topmost band, since a plain move up changes the order the system
      // keeps but not the X stacking Wine draws from.
      SetWindowPos(owned, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      // The second call takes the topmost style off again, so the window does not stay above those
      // of other programs.
      SetWindowPos(owned, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      moved = true;
      break;
    }
  }
  return moved;
}

// Menus are held back so that their lines follow all window trees, with the cursor line last.
// Hidden windows are dumped too, but a hidden menu window is left out.
std::string DumpWindows(const Subject& subject) {
  std::string out;
  std::vector<HWND> menus;
  for (HWND top : TopLevelWindows(subject)) {
    if (ClassOf(top) == "#32768") {
      if (IsWindowVisible(top)) menus.push_back(top);
      continue;
    }
    DumpTree(top, 0, &out);
  }
  for (HWND popup : menus) DumpMenu(subject, popup, &out);
  out += std::string("cursor: ") + CursorName() + "\n";
  return out;
}

}  // namespace taviro::automation::win32

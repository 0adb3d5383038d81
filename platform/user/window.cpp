// Window classes, the handle table, creation and destruction of windows.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace taviro::user {

namespace {

// The map owns the windows and the list owns the classes. Pointers elsewhere, such as parent,
// owner and children, own nothing and have to be cleared before an entry is erased.
struct Registry {
  std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<std::unique_ptr<WindowClass>> classes;
  // Only counts upwards, so a stale handle fails its lookup instead of finding a newer window.
  uintptr_t nextHandle = 0x20000;
  Window* desktop = nullptr;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

// The pointer stays valid as more classes are added: the list moves its unique_ptrs when it grows,
// not the classes.
WindowClass* ClassByName(const char* name) {
  for (auto& c : Reg().classes)
    if (strcasecmp(c->name.c_str(), name) == 0) return c.get();
  return nullptr;
}

// Gives numbered and named classes one key space: the number 32769 becomes "#32769", the same as
// that text. The name must not be null.
std::string ClassKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return name;
}

// Sets just the handle and registers the window. The caller fills in class, procedure and tree
// links before sending it messages.
Window* NewWindow() {
  Registry& reg = Reg();
  auto window = std::make_unique<Window>();
  window->handle = reinterpret_cast<HWND>(reg.nextHandle);
  reg.nextHandle += 4;
  Window* raw = window.get();
  reg.windows[reinterpret_cast<uintptr_t>(raw->handle)] = std::move(window);
  return raw;
}

// Owned windows are not listed in their owner, so every window is scanned for owner pointers that
// would otherwise dangle.
void Unlink(Window* window) {
  if (window->parent) {
    auto& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  }
  for (auto& [key, other] : Reg().windows)
    if (other->owner == window) other->owner = nullptr;
}

// First pass of the teardown, parent before children. Handlers may destroy windows, so it works on
// handles and looks the window up again after each Send.
void SendDestroy(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return;
  Send(window, WM_DESTROY, 0, 0);
  window = FromHandle(handle);
  if (!window) return;
  std::vector<HWND> children;
  for (Window* child : window->children) children.push_back(child->handle);
  for (HWND child : children) {
    Window* c = FromHandle(child);
    // Makes a DestroyWindow on this child from a handler return at once instead of starting a
    // second teardown inside this one.
    if (c) c->destroying = true;
    SendDestroy(child);
  }
}

void SendNcDestroyAndFree(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return;
  std::vector<HWND> children;
  for (Window* child : window->children) children.push_back(child->handle);
  for (HWND child : children) SendNcDestroyAndFree(child);
  window = FromHandle(handle);
  if (!window) return;
  Send(window, WM_NCDESTROY, 0, 0);
  window = FromHandle(handle);
  if (!window) return;
  if (IsTopLevel(window)) drivers::CurrentDriver().WindowDestroyed(window);
  if (window->menu && !(window->style & WS_CHILD)) DestroyMenu(window->menu);
  RemoveMessagesFor(handle);
  KillTimersOf(handle);
  Unlink(window);
  Reg().windows.erase(reinterpret_cast<uintptr_t>(handle));
}

// After a realisation changed the system palette every top-level window hears of it.
void PaletteChanged(HWND realizer) {
  Window* source = FromHandle(realizer);
  Window* top = source ? TopLevelOf(source) : nullptr;
  WPARAM from = reinterpret_cast<WPARAM>(top ? top->handle : realizer);
  // Handles are collected first because a handler may create or destroy windows during the round.
  std::vector<HWND> windows;
  for (Window* w : TopLevelWindows()) windows.push_back(w->handle);
  for (HWND w : windows) SendMessage(w, WM_PALETTECHANGED, from, 0);
}

// Steps 22 pixels down and right for eight windows, then starts over: (40, 30), (62, 52) up to
// (194, 184), and the ninth is at (40, 30) again.
POINT DefaultPosition() {
  static int cascade = 0;
  int step = (cascade++ % 8) * 22;
  return POINT{40 + step, 30 + step};
}

}  // namespace

// Null for a null or unknown handle. Code here calls it again after sending a message to learn
// whether the window survived.
Window* FromHandle(HWND handle) {
  if (!handle) return nullptr;
  auto& windows = Reg().windows;
  auto it = windows.find(reinterpret_cast<uintptr_t>(handle));
  return it == windows.end() ? nullptr : it->second.get();
}

// Built on first use. reg.desktop is set last, so steps before that must not call Desktop() or
// they would enter the construction again.
Window* Desktop() {
  Registry& reg = Reg();
  if (!reg.desktop) {
    drivers::CurrentDriver();  // the driver may set the screen's size
    gdi::SetPaletteChangedHandler(PaletteChanged);
    // Not added to the registry's class list, so ClassByName does not find this entry.
    static WindowClass desktopClass;
    desktopClass.name = "#32769";
    desktopClass.proc = DefWindowProc;
    Window* desktop = NewWindow();
    desktop->cls = &desktopClass;
    desktop->proc = DefWindowProc;
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    SIZE screen = gdi::ScreenSize();
    desktop->rect = RECT{0, 0, screen.cx, screen.cy};
    desktop->client = desktop->rect;
    desktop->created = true;
    reg.desktop = desktop;
  }
  return reg.desktop;
}

// Owned popups count too, as their parent is the desktop. The desktop itself has no parent and
// does not count.
bool IsTopLevel(const Window* window) {
  return window && window->parent && window->parent == Desktop();
}

Window* TopLevelOf(Window* window) {
  while (window && window->parent && !IsTopLevel(window)) window = window->parent;
  return IsTopLevel(window) ? window : nullptr;
}

// A minimised state hides the contents just at the top level. The walk stops before the desktop,
// so the desktop itself counts as visible.
bool IsVisibleDeep(const Window* window) {
  for (const Window* w = window; w && w != Desktop(); w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (IsTopLevel(w) && (w->style & WS_MINIMIZE)) return false;
  }
  return window != nullptr;
}

bool IsEnabledDeep(const Window* window) {
  for (const Window* w = window; w && w != Desktop(); w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return window != nullptr;
}

// A copy, newest windows in front unless reordered. The list survives changes to the tree, but its
// pointers do not survive destruction.
std::vector<Window*> TopLevelWindows() {
  return Desktop()->children;
}

// Built-in classes are registered when first asked for, hence the second search. Null if the name
// is still unknown.
WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  std::string key = ClassKey(name);
  WindowClass* found = ClassByName(key.c_str());
  if (!found) {
    RegisterBuiltinClass(key.c_str());
    found = ClassByName(key.c_str());
  }
  return found;
}

// The window may be gone when this returns, so callers that go on using it look its handle up
// again.
LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window || !window->proc) return 0;
  return CallWindowProc(window->proc, window->handle, message, wParam, lParam);
}

}  // namespace taviro::user

using namespace taviro::user;

ATOM RegisterClass(const WNDCLASS* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc) return 0;
  std::string key = ClassKey(wndClass->lpszClassName);
  if (key.empty() || ClassByName(key.c_str())) return 0;
  auto cls = std::make_unique<WindowClass>();
  cls->name = key;
  cls->style = wndClass->style;
  cls->proc = wndClass->lpfnWndProc;
  cls->classExtra = std::max(0, wndClass->cbClsExtra);
  cls->windowExtra = std::clamp(wndClass->cbWndExtra, 0, 4096);
  cls->instance = wndClass->hInstance;
  cls->icon = wndClass->hIcon;
  cls->cursor = wndClass->hCursor;
  cls->background = wndClass->hbrBackground;
  cls->menuName = wndClass->lpszMenuName;
  // The pointer is turned to the class's own copy of the text. The class stays at one heap
  // address, so the pointer remains good after the move into the list.
  if (cls->menuName && !IS_INTRESOURCE(cls->menuName)) {
    cls->menuNameText = cls->menuName;
    cls->menuName = cls->menuNameText.c_str();
  }
  Registry& reg = Reg();
  reg.classes.push_back(std::move(cls));
  return static_cast<ATOM>(0xC000 + reg.classes.size() - 1);
}

int GetClassName(HWND handle, LPSTR buffer, int bufferSize) {
  Window* window = FromHandle(handle);
  if (!window || !buffer || bufferSize <= 0) return 0;
  int length = std::min<int>(static_cast<int>(window->cls->name.size()), bufferSize - 1);
  std::memcpy(buffer, window->cls->name.data(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

// Checks class and parent before allocating anything, then links the window into the tree and
// sends the creation messages. After each message the handle is looked up again, since a handler
// may destroy the window.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
  WindowClass* cls = FindClass(className);
  if (!cls || !cls->proc) return nullptr;
  Window* parent = nullptr;
  Window* owner = nullptr;
  if (style & WS_CHILD) {
    parent = FromHandle(parentHandle);
    if (!parent) return nullptr;  // a child needs a parent
  } else {
    parent = Desktop();
    if (parentHandle) {
      Window* given = FromHandle(parentHandle);
      if (!given) return nullptr;
      // Ownership moves up to the top-level window, so naming a button as owner makes its main
      // window the owner. Naming the desktop gives no owner.
      owner = TopLevelOf(given);
    }
  }
  bool topLevel = parent == Desktop();
  if (topLevel) {
    SIZE screen = taviro::gdi::ScreenSize();
    if (x == CW_USEDEFAULT) {
      POINT at = DefaultPosition();
      x = at.x;
      y = at.y;
    }
    if (width == CW_USEDEFAULT) {
      // On an 800 by 600 screen this gives 600 by 450.
      width = screen.cx * 3 / 4;
      height = screen.cy * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  // Limits come after the defaults, because clamping would turn CW_USEDEFAULT into an ordinary
  // coordinate and hide it from the tests above.
  x = std::clamp(x, -kMaxPosition, kMaxPosition);
  y = std::clamp(y, -kMaxPosition, kMaxPosition);
  width = std::clamp(width, 0, kMaxSize);
  height = std::clamp(height, 0, kMaxSize);

  Window* window = NewWindow();
  HWND handle = window->handle;
  window->cls = cls;
  window->proc = cls->proc;
  window->instance = instance;
  // These states are held back until the creation messages are done; ShowWindow applies them at
  // the end.
  window->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  if (topLevel && !(style & WS_POPUP)) window->style |= WS_CLIPSIBLINGS | WS_CAPTION;
  window->exStyle = exStyle;
  window->owner = owner;
  window->parent = parent;
  window->extraBytes.assign(static_cast<size_t>(cls->windowExtra), 0);
  if (topLevel) {
    // New top-level windows go to the front of the list, children to the back of their parent's.
    parent->children.insert(parent->children.begin(), window);
    if (menu) {
      window->menu = menu;
    } else if (cls->menuName) {
      window->menu = LoadMenu(instance ? instance : cls->instance, cls->menuName);
    }
  } else {
    parent->children.push_back(window);
    window->id = reinterpret_cast<LONG_PTR>(menu);
  }
  window->hbar.shown = (window->style & WS_HSCROLL) != 0;
  window->vbar.shown = (window->style & WS_VSCROLL) != 0;
  window->rect = RECT{x, y, x + width, y + height};
  window->normalRect = window->rect;
  RecalcClient(window, false);
  if (topLevel) FitSurface(window);

  CREATESTRUCT create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parentHandle;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;

  // A refusal here skips WM_DESTROY: the window just gets WM_NCDESTROY and is freed. A -1 from
  // WM_CREATE goes through the whole DestroyWindow.
  if (!Send(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    if (FromHandle(handle)) SendNcDestroyAndFree(handle);
    return nullptr;
  }
  window = FromHandle(handle);
  if (!window) return nullptr;
  RecalcClient(window, false);
  if (Send(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  window = FromHandle(handle);
  if (!window) return nullptr;
  window->created = true;
  RECT& c = window->client;
  Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
  window = FromHandle(handle);
  if (!window) return nullptr;
  Send(window, WM_MOVE, 0, MAKELPARAM(window->client.left, window->client.top));
  if (!FromHandle(handle)) return nullptr;

  // One state wins, minimised before maximised before plain visible, and the first two show the
  // window even without WS_VISIBLE.
  if (style & WS_MINIMIZE) {
    ShowWindow(handle, SW_SHOWMINNOACTIVE);
  } else if (style & WS_MAXIMIZE) {
    ShowWindow(handle, SW_SHOWMAXIMIZED);
  } else if (style & WS_VISIBLE) {
    ShowWindow(handle, SW_SHOW);
  }
  return FromHandle(handle) ? handle : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

// Takes owned windows down first, hides the window, then runs two passes, so WM_DESTROY has gone
// through the tree before WM_NCDESTROY starts.
BOOL DestroyWindow(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window || window == Desktop()) return FALSE;
  if (window->destroying) return TRUE;
  window->destroying = true;

  // Owned windows go first.
  if (IsTopLevel(window)) {
    std::vector<HWND> owned;
    for (Window* other : TopLevelWindows())
      if (other->owner == window) owned.push_back(other->handle);
    for (HWND o : owned) DestroyWindow(o);
  }
  window = FromHandle(handle);
  if (!window) return TRUE;

  if (window->style & WS_VISIBLE) {
    // Has to be read before WS_VISIBLE is cleared, or the parent's uncovered area would not be
    // repainted.
    bool wasVisible = IsVisibleDeep(window);
    WindowGoing(window);
    window = FromHandle(handle);
    if (!window) return TRUE;
    window->style &= ~WS_VISIBLE;
    if (wasVisible && !IsTopLevel(window) && window->parent) {
      Invalidate(window->parent, &window->rect, true);
    }
    if (IsTopLevel(window)) taviro::drivers::CurrentDriver().WindowChanged(window);
  } else {
    WindowGoing(window);
  }
  SendDestroy(handle);
  SendNcDestroyAndFree(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  return FromHandle(handle) != nullptr;
}

BOOL IsChild(HWND parentHandle, HWND handle) {
  Window* parent = FromHandle(parentHandle);
  Window* window = FromHandle(handle);
  if (!parent || !window) return FALSE;
  // Ends at the first window without WS_CHILD, so a popup is not traced up to the desktop.
  for (Window* w = window; w && (w->style & WS_CHILD); w = w->parent)
    if (w->parent == parent) return TRUE;
  return FALSE;
}

HWND GetDesktopWindow(void) {
  return Desktop()->handle;
}

// Relations between windows, window longs, texts and properties.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace taviro::user;

namespace {

// Answers questions about window relations and reads or changes the data kept per window. Handles
// go through FromHandle or IsWindow first, and an unknown one yields null, zero or FALSE. In the
// window long functions, the GWL indexes select fields of Window, while other indexes are byte
// offsets into extraBytes, checked against its size. Enumerations copy the handles before calling
// out, because a callback may create or destroy windows. Text is set and fetched by message, so
// the window procedure has the last word.
LONG_PTR ReadExtra(Window* window, int index) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size()) {
    // Short extra areas are read as far as they go, as 32-bit longs.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= window->extraBytes.size()) {
      LONG value;
      std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
      return value;
    }
    return 0;
  }
  LONG_PTR value;
  std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
  return value;
}

// Writes the full size or nothing. In an extra area of 8 bytes, index 4 accepts a 4-byte LONG but
// refuses an 8-byte value.
bool WriteExtra(Window* window, int index, LONG_PTR value, size_t size) {
  if (index < 0 || static_cast<size_t>(index) + size > window->extraBytes.size()) return false;
  if (size == sizeof(LONG)) {
    // Narrowed by value first, so the low 32 bits are stored whatever the byte order.
    LONG narrow = static_cast<LONG>(value);
    std::memcpy(window->extraBytes.data() + index, &narrow, size);
  } else {
    std::memcpy(window->extraBytes.data() + index, &value, size);
  }
  return true;
}

LONG_PTR SetLong(HWND handle, int index, LONG_PTR value, size_t size) {
  Window* window = FromHandle(handle);
  if (!window) return 0;
  // Read before the change, as it is the return value. A result of 0 is ambiguous: the old value
  // may have been 0, or the call may have failed.
  LONG_PTR old = GetWindowLongPtr(handle, index);
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure is ignored and the present one stays.
      if (value) window->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_HINSTANCE:
      window->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWL_ID:
      window->id = value;
      break;
    case GWL_USERDATA:
      window->userData = value;
      break;
    case GWL_STYLE: {
      // These bits reflect the window's actual state, so the caller's values for them are dropped:
      // passing a style without WS_VISIBLE does not hide the window.
      DWORD keep = window->style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
      window->style =
          (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE)) | keep;
      // Keeps the flags in step with the style bits. Unlike ShowBar, this does not have the frame
      // recalculated.
      window->hbar.shown = (window->style & WS_HSCROLL) != 0;
      window->vbar.shown = (window->style & WS_VSCROLL) != 0;
      break;
    }
    case GWL_EXSTYLE:
      window->exStyle = static_cast<DWORD>(value);
      break;
    case GWL_HWNDPARENT:
      // Changes the owner, not the parent, and leaves child windows untouched. TopLevelOf lets the
      // caller name a child of the intended owner.
      if (IsTopLevel(window)) window->owner = TopLevelOf(FromHandle(reinterpret_cast<HWND>(value)));
      break;
    default:
      if (!WriteExtra(window, index, value, size)) return 0;
  }
  return old;
}

// Searches direct children; with duplicate ids the first in list order wins.
Window* ChildById(Window* parent, int id) {
  for (Window* child : parent->children)
    if (static_cast<int>(child->id) == id) return child;
  return nullptr;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
  Window* parent = FromHandle(dialog);
  if (!parent) return nullptr;
  Window* child = ChildById(parent, id);
  return child ? child->handle : nullptr;
}

int GetDlgCtrlID(HWND handle) {
  Window* window = FromHandle(handle);
  // For windows without WS_CHILD the result is 0, whatever id they hold.
  return window && (window->style & WS_CHILD) ? static_cast<int>(window->id) : 0;
}

HWND GetParent(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return nullptr;
  // The answer depends on the style: a child gives its parent, a popup its owner, and an owned
  // window with neither style gives null.
  if (window->style & WS_CHILD) return window->parent ? window->parent->handle : nullptr;
  if ((window->style & WS_POPUP) && window->owner) return window->owner->handle;
  return nullptr;
}

HWND GetAncestor(HWND handle, UINT flags) {
  Window* window = FromHandle(handle);
  if (!window || window == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // The real parent, with no fallback to the owner as in GetParent.
      return window->parent ? window->parent->handle : nullptr;
    case GA_ROOT:
      return TopLevelOf(window)->handle;
    case GA_ROOTOWNER: {
      // Climbs to the top-level window, then along its owners: a dialog owned by a dialog of the
      // main window yields the main window.
      Window* top = TopLevelOf(window);
      while (top->owner) top = top->owner;
      return top->handle;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND handle, UINT relation) {
  Window* window = FromHandle(handle);
  if (!window) return nullptr;
  // Children and owner are answered before the parent check, so they also work for a window
  // without a parent.
  if (relation == GW_CHILD)
    return window->children.empty() ? nullptr : window->children.front()->handle;
  if (relation == GW_OWNER) return window->owner ? window->owner->handle : nullptr;
  if (!window->parent) return nullptr;
  auto& siblings = window->parent->children;
  // Relies on the window being listed among its parent's children. The front of that list is the
  // top of the stacking order.
  auto it = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front()->handle;
    case GW_HWNDLAST:
      return siblings.back()->handle;
    case GW_HWNDNEXT:
      return it + 1 < siblings.end() ? (*(it + 1))->handle : nullptr;
    case GW_HWNDPREV:
      return it > siblings.begin() ? (*(it - 1))->handle : nullptr;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND handle) {
  return GetWindow(handle ? handle : GetDesktopWindow(), GW_CHILD);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  for (Window* window : TopLevelWindows()) {
    // A null class or title matches everything. Class names are compared without regard to case,
    // titles exactly.
    if (className && strcasecmp(window->cls->name.c_str(), className) != 0) continue;
    if (windowName && window->text != windowName) continue;
    return window->handle;
  }
  return nullptr;
}

namespace {

// Walks depth first, visiting a window before its descendants. One false from the callback unwinds
// through the recursion and ends the whole walk.
bool EnumTree(Window* parent, WNDENUMPROC callback, LPARAM param) {
  std::vector<HWND> children;
  for (Window* child : parent->children) children.push_back(child->handle);
  for (HWND child : children) {
    // An earlier callback may have destroyed this window since its handle was copied.
    if (!IsWindow(child)) continue;
    if (!callback(child, param)) return false;
    // Looked up after the callback, which may have destroyed the very window it was given.
    Window* c = FromHandle(child);
    if (c && !EnumTree(c, callback, param)) return false;
  }
  return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parentHandle, WNDENUMPROC callback, LPARAM param) {
  Window* parent = FromHandle(parentHandle);
  if (!parent || !callback) return FALSE;
  // The result is dropped on purpose of the interface: stopping early still returns TRUE.
  EnumTree(parent, callback, param);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> windows;
  for (Window* window : TopLevelWindows()) windows.push_back(window->handle);
  // Visits top-level windows without descending into them.
  for (HWND window : windows)
    if (IsWindow(window) && !callback(window, param)) break;
  return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND handle, int index) {
  Window* window = FromHandle(handle);
  if (!window) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window->instance);
    case GWL_HWNDPARENT:
      // Goes through GetParent, so a child reports its parent and a popup its owner.
      return reinterpret_cast<LONG_PTR>(GetParent(handle));
    case GWL_ID:
      return window->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(window->exStyle);
    case GWL_USERDATA:
      return window->userData;
    default:
      return ReadExtra(window, index);
  }
}

LONG_PTR SetWindowLongPtr(HWND handle, int index, LONG_PTR value) {
  return SetLong(handle, index, value, sizeof(LONG_PTR));
}

LONG GetWindowLong(HWND handle, int index) {
  // Keeps the low 32 bits, so pointers on a 64-bit build need GetWindowLongPtr.
  return static_cast<LONG>(GetWindowLongPtr(handle, index));
}

LONG SetWindowLong(HWND handle, int index, LONG value) {
  // The size limits writes to the extra area to 4 bytes; the GWL fields receive the value
  // sign-extended.
  return static_cast<LONG>(SetLong(handle, index, value, sizeof(LONG)));
}

ULONG_PTR GetClassLongPtr(HWND handle, int index) {
  Window* window = FromHandle(handle);
  if (!window) return 0;
  WindowClass* cls = window->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(cls->background);
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCLP_HICON:
      return reinterpret_cast<ULONG_PTR>(cls->icon);
    case GCLP_WNDPROC:
      // The class's procedure, which differs from the window's own once GWL_WNDPROC has been
      // replaced.
      return reinterpret_cast<ULONG_PTR>(cls->proc);
    case GCL_STYLE:
      return cls->style;
    case GCL_MENUNAME:
      return reinterpret_cast<ULONG_PTR>(cls->menuName);
    default:
      return 0;
  }
}

BOOL SetWindowText(HWND handle, LPCSTR text) {
  if (!IsWindow(handle)) return FALSE;
  // Null text is sent as an empty string, so handlers get a valid pointer.
  return SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND handle, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  // Terminated up front, so the caller has an empty string even if the handle is dead or the
  // handler writes nothing.
  buffer[0] = '\0';
  if (!IsWindow(handle)) return 0;
  return static_cast<int>(SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND handle) {
  if (!IsWindow(handle)) return 0;
  return static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

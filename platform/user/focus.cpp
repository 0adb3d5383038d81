// Keyboard focus, the active window and enabling: WM_SETFOCUS / WM_KILLFOCUS, WM_NCACTIVATE,
// WM_ACTIVATE, WM_QUERYNEWPALETTE, WM_ENABLE, and what happens when a window goes away.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"
#include "platform/user/dialog_internal.h"

#include <algorithm>

namespace taviro::user {

namespace {

// Both are kept as handles, not pointers, because a window procedure can destroy either window
// during a message; FromHandle then gives null for the stale value.
HWND focusHandle = nullptr;
HWND activeHandle = nullptr;

// Follows parent links, not owners, so root counts as within itself but a popup it owns does not.
bool Within(Window* window, Window* root) {
  for (Window* w = window; w; w = w->parent)
    if (w == root) return true;
  return false;
}

// Raises a top-level window and the windows it owns to the top of the z-order.
void Raise(Window* top) {
  auto& order = Desktop()->children;
  // Collected before the list is touched, since the erasing and inserting below would invalidate
  // this walk.
  std::vector<Window*> owned;
  for (Window* other : order)
    for (Window* o = other->owner; o; o = o->owner)
      if (o == top) {
        owned.push_back(other);
        break;
      }
  order.erase(std::remove(order.begin(), order.end(), top), order.end());
  order.insert(order.begin(), top);
  // Going backwards keeps the owned windows in their own order above top: [A, P1, T, P2] with P1
  // and P2 owned by T becomes [P1, P2, T, A].
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    order.erase(std::remove(order.begin(), order.end(), *it), order.end());
    order.insert(order.begin(), *it);
  }
}

void ChangeFocus(HWND to) {
  HWND from = focusHandle;
  if (from == to) return;
  // Set before either message goes out, so handlers already see the new focus. If the WM_KILLFOCUS
  // handler moves the focus again, the comparison below fails and the outdated WM_SETFOCUS is
  // skipped.
  focusHandle = to;
  if (from && IsWindow(from)) SendMessage(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
  if (to && IsWindow(to) && focusHandle == to) {
    SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    // A dialog's default frame follows the focus whatever the control's class (list boxes
    // and the program's own classes included), not only for the controls that report it.
    if (IsWindow(to) && focusHandle == to) taviro::dlg::NoteControlFocus(to);
  }
}

// The window to activate when the active one goes: its owner when that can take it, otherwise
// the topmost other visible, enabled top-level window.
Window* Successor(Window* going) {
  Window* owner = going->owner;
  if (owner && IsVisibleDeep(owner) && !(owner->style & WS_DISABLED) && !owner->destroying)
    return owner;
  for (Window* other : TopLevelWindows()) {
    if (other == going || other->destroying || !IsVisibleDeep(other)) continue;
    if (other->style & WS_DISABLED) continue;
    bool ownedByGoing = false;
    // Walks the whole owner chain, so a window owned by the one going, even indirectly, is passed
    // over.
    for (Window* o = other->owner; o; o = o->owner) ownedByGoing |= o == going;
    if (!ownedByGoing) return other;
  }
  return nullptr;
}

}  // namespace

Window* ActiveWindow() {
  return FromHandle(activeHandle);
}

Window* FocusWindow() {
  return FromHandle(focusHandle);
}

// Tells the old window first, then the new one. A Send may destroy either of them, so both are
// looked up again by handle before further use.
void Activate(Window* window, int how) {
  Window* old = ActiveWindow();
  if (window && (window->style & WS_DISABLED)) return;
  if (window == old) {
    // There is nothing to announce when the window is already active, but it may have sunk in the
    // z-order.
    if (window) Raise(window);
    return;
  }
  HWND newHandle = window ? window->handle : nullptr;
  HWND oldHandle = old ? old->handle : nullptr;
  if (old) {
    Window* focus = FocusWindow();
    // Recorded before the messages go out, as their handlers may move the focus.
    if (focus && Within(focus, old)) old->lastFocus = focus->handle;
    Send(old, WM_NCACTIVATE, FALSE, 0);
    if ((old = FromHandle(oldHandle)))
      Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (old->style & WS_MINIMIZE) ? 1 : 0),
           reinterpret_cast<LPARAM>(newHandle));
    if ((old = FromHandle(oldHandle))) {
      old->needNcPaint = IsVisibleDeep(old);
      drivers::CurrentDriver().WindowChanged(old);
    }
  }
  // Switched after the old window has had its messages, so its handlers still find it active, and
  // before the new window gets any.
  activeHandle = newHandle;
  window = FromHandle(newHandle);
  // Reached for a plain deactivation and also when the new window died while the old one was being
  // told. A focus still inside the old window is dropped.
  if (!window) {
    Window* focus = FocusWindow();
    if (focus && old && Within(focus, FromHandle(oldHandle))) ChangeFocus(nullptr);
    if (!newHandle && focusHandle && !IsWindow(focusHandle)) focusHandle = nullptr;
    return;
  }
  Raise(window);
  Send(window, WM_QUERYNEWPALETTE, 0, 0);
  if ((window = FromHandle(newHandle))) Send(window, WM_NCACTIVATE, TRUE, 0);
  if ((window = FromHandle(newHandle)))
    Send(window, WM_ACTIVATE, MAKEWPARAM(how, (window->style & WS_MINIMIZE) ? 1 : 0),
         reinterpret_cast<LPARAM>(oldHandle));
  if ((window = FromHandle(newHandle))) {
    // Focus left in the old window's tree goes when nothing in the new one took it.
    Window* focus = FocusWindow();
    if (focus && !Within(focus, window)) ChangeFocus(nullptr);
    window->needNcPaint = IsVisibleDeep(window);
    drivers::CurrentDriver().WindowChanged(window);
  }
}

// Takes away the capture, then the focus, then the activation of a window about to be hidden,
// minimised or destroyed. The window is looked up again between these steps because the messages
// they send may destroy it.
void WindowGoing(Window* window) {
  HWND handle = window->handle;
  if (Window* capture = FromHandle(GetCapture()); capture && Within(capture, window))
    ReleaseCapture();
  window = FromHandle(handle);
  if (!window) return;
  Window* focus = FocusWindow();
  if (focus && Within(focus, window)) {
    if (window->destroying) {
      // Cleared directly rather than through ChangeFocus, so no WM_KILLFOCUS goes out during
      // destruction.
      focusHandle = nullptr;
    } else {
      ChangeFocus(nullptr);
    }
  }
  window = FromHandle(handle);
  if (!window) return;
  if (activeHandle == handle) {
    Window* next = Successor(window);
    if (window->destroying) {
      // With this cleared, Activate finds no old window and skips its deactivation half.
      activeHandle = nullptr;  // a window being destroyed gets no more activation messages
      if (next) Activate(next, WA_ACTIVE);
    } else {
      if (next) {
        Activate(next, WA_ACTIVE);
      } else {
        Activate(nullptr, WA_INACTIVE);
      }
    }
  }
}

}  // namespace taviro::user

using namespace taviro::user;

HWND SetFocus(HWND handle) {
  HWND old = focusHandle && IsWindow(focusHandle) ? focusHandle : nullptr;
  if (!handle) {
    ChangeFocus(nullptr);
    return old;
  }
  Window* window = FromHandle(handle);
  if (!window || !IsEnabledDeep(window)) return nullptr;
  Window* top = TopLevelOf(window);
  // Activation comes first because Activate clears a focus lying outside the newly active window.
  // The return value was read before this, so handlers that move the focus meanwhile do not alter
  // it.
  if (top && top != ActiveWindow()) {
    if (top->style & WS_DISABLED) return nullptr;
    Activate(top, WA_ACTIVE);
    if (!IsWindow(handle)) return nullptr;
  }
  ChangeFocus(handle);
  return old;
}

HWND GetFocus(void) {
  return FocusWindow() ? focusHandle : nullptr;
}

HWND SetActiveWindow(HWND handle) {
  HWND old = ActiveWindow() ? activeHandle : nullptr;
  Window* window = FromHandle(handle);
  if (handle && !window) return nullptr;
  // A child stands for its top-level window; a null handle gives a null top and leaves no window
  // active.
  Window* top = window ? TopLevelOf(window) : nullptr;
  if (top && (top->style & WS_DISABLED)) return nullptr;
  Activate(top, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow(void) {
  return ActiveWindow() ? activeHandle : nullptr;
}

BOOL SetForegroundWindow(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  Window* top = TopLevelOf(window);
  if (!top || (top->style & WS_DISABLED)) return FALSE;
  Activate(top, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow(void) {
  return GetActiveWindow();
}

BOOL BringWindowToTop(HWND handle) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  // A top-level window is activated as well as raised, while a child just moves to the front of
  // its siblings.
  if (IsTopLevel(window)) return SetForegroundWindow(handle);
  SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = FromHandle(handle);
  if (!window) return FALSE;
  bool wasDisabled = (window->style & WS_DISABLED) != 0;
  // The result is the earlier disabled state, not success. Enabling an enabled window compares
  // false with false and returns here without a message.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    // Set before WM_CANCELMODE so that handlers already see the window as disabled. Focus or
    // capture still in its tree afterwards is taken away before WM_ENABLE is sent.
    window->style |= WS_DISABLED;
    Send(window, WM_CANCELMODE, 0, 0);
    if (!(window = FromHandle(handle))) return wasDisabled;
    Window* focus = FocusWindow();
    if (focus && Within(focus, window)) ChangeFocus(nullptr);
    if (Window* capture = FromHandle(GetCapture()); capture && Within(capture, window))
      ReleaseCapture();
  }
  if ((window = FromHandle(handle))) Send(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if ((window = FromHandle(handle)) && IsTopLevel(window)) {
    window->needNcPaint = IsVisibleDeep(window);
    taviro::drivers::CurrentDriver().WindowChanged(window);
  }
  return wasDisabled;
}

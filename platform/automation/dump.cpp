// Finding the windows a script names, and the window dump.
#include "platform/automation/automation.h"
#include "platform/automation/script.h"

#include "platform/user/window.h"

#include <strings.h>

namespace taviro::automation {

namespace {

using user::Window;

// Depth first: a child is tested before its own descendants, and those before its next sibling, so
// the first match in that order wins when an id or class occurs twice.
Window* Below(Window* parent, const Target& target) {
  for (Window* child : parent->children) {
    if (target.hasId && static_cast<int>(child->id) == target.id) return child;
    if (!target.className.empty() &&
        strcasecmp(child->cls->name.c_str(), target.className.c_str()) == 0)
      return child;
    if (Window* found = Below(child, target)) return found;
  }
  return nullptr;
}

void DumpTree(Window* window, int depth, std::string* out) {
  HWND handle = window->handle;
  WindowFacts facts;
  facts.depth = depth;
  facts.className = window->cls->name;
  // Windows without WS_CHILD are written with id 0.
  facts.id = (window->style & WS_CHILD) ? static_cast<long long>(window->id) : 0;
  facts.text = window->text;
  facts.rect = user::ScreenRect(window);
  facts.client = user::ScreenClient(window);
  facts.visible = IsWindowVisible(handle) != FALSE;
  facts.enabled = IsWindowEnabled(handle) != FALSE;
  facts.checked = strcasecmp(window->cls->name.c_str(), "BUTTON") == 0 &&
                  SendMessage(handle, BM_GETCHECK, 0, 0) != 0;
  facts.focus = GetFocus() == handle;
  facts.active = GetActiveWindow() == handle;
  *out += DumpLine(facts);
  // For a button, the SendMessage above runs its window procedure, which may destroy it; the
  // pointer is looked up again before the children are read.
  window = user::FromHandle(handle);
  if (!window) return;
  // Handles are kept instead of pointers, because dumping one child may destroy another; a handle
  // that no longer resolves is skipped.
  std::vector<HWND> children;
  for (Window* child : window->children) children.push_back(child->handle);
  for (HWND child : children)
    if (Window* c = user::FromHandle(child)) DumpTree(c, depth + 1, out);
}

}  // namespace

HWND FindTarget(const Target& target) {
  for (Window* top : user::TopLevelWindows()) {
    // The title must match exactly, case included, unlike the class name in Below.
    if (!(top->style & WS_VISIBLE) || top->destroying || top->text != target.title) continue;
    if (!target.hasId && target.className.empty()) return top->handle;
    Window* found = Below(top, target);
    // A window with the right title but without the wanted control is passed over, and the search
    // goes on to the next one.
    if (found) return found->handle;
  }
  return nullptr;
}

std::string DumpWindows() {
  std::string out;
  std::vector<HWND> tops;
  for (Window* top : user::TopLevelWindows()) tops.push_back(top->handle);
  for (HWND top : tops)
    if (Window* w = user::FromHandle(top)) DumpTree(w, 0, &out);
  user::AppendMenuDump(&out);
  out += std::string("cursor: ") + user::CursorName(GetCursor()) + "\n";
  return out;
}

}  // namespace taviro::automation

// A user looks before acting: a click goes where the pointer is over the window meant, in a
// window that takes input; keys go once the focus is in the window that is active. Another
// process's windows come, go and take the activation on their own time (Wine's X events
// included), so the runner waits for that state as well as for idle before each act.
#include "platform/automation/win32/runner.h"

#include <utility>

namespace taviro::automation::win32 {

namespace {

constexpr DWORD kReadyWait = 5000;  // milliseconds, then the command fails

bool OwnedBy(HWND window, HWND owner) {
  for (HWND w = GetWindow(window, GW_OWNER); w; w = GetWindow(w, GW_OWNER))
    if (w == owner) return true;
  return false;
}

bool Ours(const Subject& subject, HWND window) {
  DWORD owner = 0;
  if (window) GetWindowThreadProcessId(window, &owner);
  return window && owner == subject.processId;
}

// Popup menus and a combo box's drop-down list take clicks without the activation.
bool IsPopupList(HWND window) {
  std::string cls = ClassOf(window);
  return cls == "#32768" || cls == "COMBOLBOX";
}

// A group box lets the mouse through to the controls it frames, but a look from another
// process may still find it at their place.
bool IsGroupBox(HWND window) {
  return ClassOf(window) == "BUTTON" && (GetWindowLong(window, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
}

bool Contains(HWND window, POINT p) {
  RECT r;
  return GetWindowRect(window, &r) && PtInRect(&r, p);
}

// The state of the program's GUI thread (its windows all belong to the one thread).
GUITHREADINFO ProgramThreadState(const Subject& subject) {
  std::vector<HWND> windows = TopLevelWindows(subject);
  return ThreadState(windows.empty() ? nullptr : windows.front());
}

// Gives the reason why the program is not ready yet.
bool Refused(std::string* why, std::string reason) {
  *why = std::move(reason);
  return false;
}

std::string Describe(HWND window) {
  if (!window) return "no window";
  return "class " + ClassOf(window) + " id " + std::to_string(GetDlgCtrlID(window)) + " text \"" +
         EscapeText(TextOf(window)) + "\"";
}

bool Clickable(const Subject& subject, HWND target, POINT p, std::string* why) {
  HWND under = WindowFromPoint(p);
  if (!Ours(subject, under)) return Refused(why, "the point lies on no window of the program");
  HWND root = GetAncestor(under, GA_ROOT);
  if (target && GetAncestor(target, GA_ROOT) != root)
    return Refused(why, "another window lies over the point: " + Describe(root));
  if (target && under != target && !IsChild(target, under) && !IsChild(under, target) &&
      !(IsGroupBox(under) && Contains(target, p)))
    return Refused(why, "the point lies on " + Describe(under));
  if (!IsWindowVisible(root) || !IsWindowEnabled(root))
    return Refused(why, "the window is hidden or disabled: " + Describe(root));
  if (IsPopupList(root)) return true;
  HWND foreground = GetForegroundWindow();
  if (!Ours(subject, foreground) || !IsWindowEnabled(foreground))
    return Refused(why, "the program has no enabled foreground window");
  // Two windows of the program that stand side by side, neither owning the other (the main
  // window and the help), take a click as a user gives it: it brings the one behind forward.
  bool sideBySide =
      GetWindow(root, GW_OWNER) == nullptr && GetWindow(foreground, GW_OWNER) == nullptr;
  if (foreground != root && !OwnedBy(root, foreground) && !OwnedBy(foreground, root) && !sideBySide)
    return Refused(why, "the foreground window is " + Describe(foreground));
  return true;
}

bool Typeable(const Subject& subject, std::string* why) {
  GUITHREADINFO state = ProgramThreadState(subject);
  HWND active = state.hwndActive;
  if (!active || !IsWindowVisible(active) || !IsWindowEnabled(active))
    return Refused(
        why, "the active window is " + Describe(active) + (active ? " (hidden or disabled)" : ""));
  if (GetForegroundWindow() != active)
    return Refused(why, "the foreground window is not the active one, " + Describe(active));
  // A minimised active window keeps no focus; keys still reach it.
  if (!state.hwndFocus && IsIconic(active)) return true;
  if (state.hwndFocus != active && !IsChild(active, state.hwndFocus))
    return Refused(why, "the focus is on " + Describe(state.hwndFocus) + ", outside the active " +
                            Describe(active));
  return true;
}

// The runner has just waited for idle before the command, so the first look comes at once.
template <typename Check>
bool Await(const Subject& subject, std::string* why, Check check) {
  DWORD start = GetTickCount();
  for (;;) {
    KeepForeground(subject);
    if (check(why)) return true;
    if (GetTickCount() - start > kReadyWait) return false;
    Sleep(20);
    if (!WaitIdle(subject)) return Refused(why, "the program ended");
  }
}

}  // namespace

bool AwaitClickable(const Subject& subject, HWND target, POINT screen, std::string* why) {
  return Await(subject, why,
               [&](std::string* reason) { return Clickable(subject, target, screen, reason); });
}

bool AwaitTypeable(const Subject& subject, std::string* why) {
  return Await(subject, why, [&](std::string* reason) { return Typeable(subject, reason); });
}

}  // namespace taviro::automation::win32

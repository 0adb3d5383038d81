// The dialog keyboard: Tab and Shift+Tab over the tab stops, arrows within a group, Enter for the
// default button, Escape for Cancel and "&" mnemonics (IsDialogMessage).
#include "platform/user/dialog_internal.h"
#include "platform/win32.h"

#include <strings.h>
#include <cctype>
#include <vector>

namespace taviro::dlg {

namespace {

// Turns keyboard messages into dialog actions. IsDialogMessage asks the control with WM_GETDLGCODE
// which keys it keeps, and uses the others to move the focus, click a button or send WM_COMMAND;
// whatever remains is translated and dispatched. Tab, arrow and mnemonic searches each take a
// fresh list of the direct children in sibling order, so that order decides where the focus goes.
// Focus moves pass through SetDialogFocus, which also records the control for later activation.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

bool Usable(HWND window) {
  return IsWindowVisible(window) && IsWindowEnabled(window);
}

LONG StyleOf(HWND window) {
  return GetWindowLong(window, GWL_STYLE);
}

// With a message, the control can answer for that particular key; with null it only reports its
// general kind.
LRESULT CodeOf(HWND window, MSG* msg) {
  return SendMessage(window, WM_GETDLGCODE, msg ? msg->wParam : 0, (LPARAM)msg);
}

// The control that owns the focus within the dialog (a child of the dialog), or none.
HWND FocusedChild(HWND dialog) {
  // The focus may sit deeper, as in the edit field inside a combo box, so the walk climbs to the
  // direct child. It ends at null when the focus is outside the dialog.
  HWND focus = GetFocus();
  while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
  return focus;
}

// Whether text carries the mnemonic ch ("&x"; "&&" is a plain ampersand).
bool HasMnemonic(const char* text, unsigned char ch) {
  // The first single "&" decides: "R&&D &Save" answers to S, and a later "&" in the same text is
  // not looked at.
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    ++p;
    if (*p == '\0') break;
    if (*p == '&') continue;
    return tolower((unsigned char)*p) == tolower(ch);
  }
  return false;
}

bool IsButtonClass(HWND window) {
  char name[16] = "";
  GetClassName(window, name, sizeof name);
  return strcasecmp(name, "BUTTON") == 0;
}

// The control a mnemonic names: statics and group boxes hand it on to the next control.
bool Mnemonic(HWND dialog, unsigned char ch) {
  std::vector<HWND> children = Children(dialog);
  // A result of true means the character is used up, even if nothing was activated. Space and
  // control characters are never mnemonics here.
  if (children.empty() || ch <= ' ') return false;
  HWND focus = FocusedChild(dialog);
  // The search starts after the focused child and wraps, so repeated presses cycle through
  // controls that share a letter. With five children and the focus on index 3 it visits 4, 0, 1,
  // 2, 3.
  size_t start = 0;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] == focus) start = i + 1;
  for (size_t n = 0; n < children.size(); ++n) {
    size_t i = (start + n) % children.size();
    HWND child = children[i];
    if (!(StyleOf(child) & WS_VISIBLE)) continue;
    LRESULT code = CodeOf(child, nullptr);
    char name[16] = "";
    GetClassName(child, name, sizeof name);
    bool isStatic = (code & DLGC_STATIC) != 0;
    // The class is checked as well because a group box also reports DLGC_STATIC, and its style
    // bits are button styles, not SS_ values.
    if (isStatic && strcasecmp(name, "STATIC") == 0 && (StyleOf(child) & SS_NOPREFIX)) continue;
    if (!isStatic && !IsButtonClass(child)) continue;  // only labels and buttons carry one
    char text[256] = "";
    GetWindowText(child, text, sizeof text);
    if (!HasMnemonic(text, ch)) continue;
    HWND target = child;
    if (isStatic) {
      target = nullptr;
      // The search for the labelled control runs forward only and does not wrap; a label with no
      // usable control after it just uses up the key.
      for (size_t k = i + 1; k < children.size(); ++k) {
        if (Usable(children[k]) && !(CodeOf(children[k], nullptr) & DLGC_STATIC)) {
          target = children[k];
          break;
        }
      }
      if (!target) return true;
    }
    if (!IsWindowEnabled(target)) return true;
    LRESULT targetCode = CodeOf(target, nullptr);
    // Push buttons are clicked without moving the focus here; check boxes and radio buttons take
    // it first.
    if (targetCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(target, BM_CLICK, 0, 0);
    } else if (targetCode & DLGC_BUTTON) {
      SetDialogFocus(dialog, target, true);
      if (IsWindow(target)) SendMessage(target, BM_CLICK, 0, 0);
    } else {
      SetDialogFocus(dialog, target, true);
    }
    return true;
  }
  return false;
}

void PressDefault(HWND dialog, HWND focus, LRESULT focusCode) {
  int id;
  // A focused push button takes precedence over the dialog's default button.
  if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) &&
      IsWindowEnabled(focus)) {
    id = GetDlgCtrlID(focus);
  } else {
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  }
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  // Sent even when no control has this id, with a null handle, so a dialog without an OK button
  // can still react to Enter.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

void PressCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  // A dialog without a Cancel button still gets IDCANCEL, so Escape works there too.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
}

// Arrow keys: the next control of the group; an automatic radio button is selected on the way.
void MoveInGroup(HWND dialog, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next || next == focus) return;
  SetDialogFocus(dialog, next, true);
  // The focus change can run code that destroys the control, hence the check before it is queried
  // and clicked.
  if (IsWindow(next) && (CodeOf(next, nullptr) & DLGC_RADIOBUTTON) &&
      (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    SendMessage(next, BM_CLICK, 0, 0);
}

}  // namespace

void SetDialogFocus(HWND dialog, HWND control, bool keyboard) {
  if (!control) return;
  if (keyboard && (CodeOf(control, nullptr) & DLGC_HASSETSEL))
    SendMessage(control, EM_SETSEL, 0, (LPARAM)-1);
  // Recorded before SetFocus, whose messages may run code that destroys the dialog and its record.
  if (Dialog* d = FindDialog(dialog)) d->savedFocus = control;
  SetFocus(control);
}

}  // namespace taviro::dlg

using namespace taviro::dlg;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = Children(dialog);
  if (children.empty()) return nullptr;
  int count = (int)children.size();
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (children[i] == control) at = i;
  // Without a known control, the start is chosen so that the first step lands on the first child
  // going forward, or the last going back.
  int start = at >= 0 ? at : (previous ? 0 : count - 1);
  for (int n = 1; n <= count; ++n) {
    // The second modulo repairs negative remainders: with four children, one step back from 0
    // gives -1, then 3.
    int i = ((previous ? start - n : start + n) % count + count) % count;
    HWND child = children[i];
    if ((StyleOf(child) & WS_TABSTOP) && Usable(child)) return child;
  }
  return at >= 0 ? control : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = Children(dialog);
  int count = (int)children.size();
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (children[i] == control) at = i;
  if (at < 0) return count ? children[0] : nullptr;
  // A group runs from a child with WS_GROUP up to the one before the next such child. With the
  // style on indexes 0 and 3, a control at 1 belongs to 0 through 2.
  int first = at;
  while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < count && !(StyleOf(children[last + 1]) & WS_GROUP)) ++last;
  int size = last - first + 1;
  for (int n = 1; n < size; ++n) {
    // Offsets wrap inside the group: going back from 1 in a group of three visits 0, then 2.
    int offset = ((at - first) + (previous ? -n : n)) % size;
    if (offset < 0) offset += size;
    HWND child = children[first + offset];
    if (Usable(child)) return child;
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = FocusedChild(dialog);
  switch (msg->message) {
    case WM_KEYDOWN: {
      LRESULT code = CodeOf(msg->hwnd, msg);
      // Leaving the switch leads to the dispatch at the end, so the control receives the key
      // itself.
      if (code & DLGC_WANTALLKEYS) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          {
            HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
            if (next) SetDialogFocus(dialog, next, true);
          }
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          if (focus) MoveInGroup(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          return TRUE;
        case VK_RETURN:
          // Asks the dialog's direct child, not the window the key was sent to, which may lie
          // inside it.
          PressDefault(dialog, focus, focus ? CodeOf(focus, nullptr) : 0);
          return TRUE;
        case VK_ESCAPE:
          PressCancel(dialog);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CHAR: {
      LRESULT code = CodeOf(msg->hwnd, msg);
      unsigned char ch = (unsigned char)msg->wParam;
      // Tab, Enter and Escape were handled as keys; their characters are dropped.
      if ((ch == '\t' || ch == '\r' || ch == 0x1B) && !(code & DLGC_WANTALLKEYS)) return TRUE;
      // An edit field asks for characters and keeps its letters; on a button a plain letter works
      // as a mnemonic without Alt.
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && Mnemonic(dialog, ch)) return TRUE;
      break;
    }
    // With Alt held, mnemonics work whatever the focused control asks for.
    case WM_SYSCHAR:
      if (Mnemonic(dialog, (unsigned char)msg->wParam)) return TRUE;
      break;
    default:
      break;
  }
  // The message is dispatched here, so a caller that gets TRUE must not dispatch it again.
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// The window procedure of the dialog class: it hands each message to the dialog procedure and
// does the default dialog processing for what that procedure leaves (DefDlgProc).
#include "platform/user/dialog_internal.h"
#include "platform/win32.h"

#include <strings.h>
#include <memory>
#include <unordered_map>

namespace taviro::dlg {

namespace {

std::unordered_map<HWND, std::unique_ptr<Dialog>>& Dialogs() {
  // Never destroyed, so what is still open at exit stays reachable.
  static auto* dialogs = new std::unordered_map<HWND, std::unique_ptr<Dialog>>;
  return *dialogs;
}

// Messages whose dialog procedure result is the message's own result, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

bool IsPushButton(HWND control) {
  char name[16] = "";
  GetClassName(control, name, sizeof name);
  if (strcasecmp(name, "BUTTON") != 0) return false;
  LONG type = GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void SetPushStyle(HWND button, LONG type) {
  LONG style = GetWindowLong(button, GWL_STYLE);
  if ((style & BS_TYPEMASK) == type) return;
  SendMessage(button, BM_SETSTYLE, (WPARAM)((style & 0xFFFF & ~BS_TYPEMASK) | type), TRUE);
}

// Only `framed` shows the default frame among the dialog's push buttons.
void ShowDefaultFrameOn(HWND dialog, HWND framed) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsPushButton(child))
      SetPushStyle(child, child == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

LRESULT DefaultColours(HDC dc, UINT message) {
  bool edit = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  return (LRESULT)GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE);
}

void RestoreFocus(HWND dialog, Dialog& d) {
  HWND target = d.savedFocus;
  if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowEnabled(target) ||
      !(GetWindowLong(target, GWL_STYLE) & WS_VISIBLE))
    target = FirstTabStop(dialog);
  // Coming back to a dialog selects the text of the edit field that gets the focus again.
  if (target) SetDialogFocus(dialog, target, true);
}

LRESULT DefaultProcessing(HWND dialog, Dialog* d, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = (HDC)wParam;
      HBRUSH brush = (HBRUSH)SendMessage(dialog, WM_CTLCOLORDLG, wParam, (LPARAM)dialog);
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return DefaultColours((HDC)wParam, message);
    case WM_CLOSE: {
      // The close box and Alt+F4 act as the Cancel button, unless it is disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
      return 0;
    }
    case WM_SETFOCUS:
      if (d) RestoreFocus(dialog, *d);
      return 0;
    case WM_ACTIVATE: {
      if (!d) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) d->savedFocus = focus;
        return 0;
      }
      LRESULT result = DefWindowProc(dialog, message, wParam, lParam);
      d = FindDialog(dialog);
      HWND focus = GetFocus();
      if (d && (!focus || !IsChild(dialog, focus))) RestoreFocus(dialog, *d);
      return result;
    }
    case DM_GETDEFID:
      if (d && d->defId) return MAKELONG(d->defId, DC_HASDEFID);
      return 0;
    case DM_SETDEFID: {
      if (!d) return FALSE;
      d->defId = (WORD)wParam;
      HWND focus = GetFocus();
      if (!(focus && IsChild(dialog, focus) && IsPushButton(focus)))
        ShowDefaultFrameOn(dialog, GetDlgItem(dialog, (int)wParam));
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND target;
      if (LOWORD(lParam))
        target = (HWND)wParam;
      else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) SetDialogFocus(dialog, target, LOWORD(lParam) == 0);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace

Dialog* FindDialog(HWND window) {
  auto it = Dialogs().find(window);
  return it == Dialogs().end() ? nullptr : it->second.get();
}

void NoteControlFocus(HWND control) {
  HWND dialog = GetParent(control);
  Dialog* d = dialog ? FindDialog(dialog) : nullptr;
  if (!d) return;
  d->savedFocus = control;
  // As on Windows: a push button with the focus is the one Enter presses, so it shows the
  // default frame; elsewhere the frame goes back to the dialog's default button.
  if (IsPushButton(control))
    ShowDefaultFrameOn(dialog, control);
  else
    ShowDefaultFrameOn(dialog, d->defId ? GetDlgItem(dialog, d->defId) : nullptr);
}

LRESULT CALLBACK DialogWndProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const CREATESTRUCT* cs = (const CREATESTRUCT*)lParam;
    const DialogSetup* setup = cs ? (const DialogSetup*)cs->lpCreateParams : nullptr;
    auto d = std::make_unique<Dialog>();
    if (setup) {
      d->font = setup->font;
      d->ownsFont = setup->ownsFont;
      FontBaseUnits(d->font, &d->baseX, &d->baseY);
    }
    Dialogs()[dialog] = std::move(d);
  }
  Dialog* d = FindDialog(dialog);
  if (message == WM_NCDESTROY) {
    if (d && d->ownsFont && d->font) DeleteObject(d->font);
    Dialogs().erase(dialog);
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  if (message == WM_DESTROY && d) {
    // A modal loop must not wait for a window that is gone.
    d->ended = true;
    if (d->doneFlag) *d->doneFlag = true;
  }
  if (d && d->proc) {
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = d->proc(dialog, message, wParam, lParam);
    if (handled) {
      if (ReturnsDirectly(message)) return handled;
      return IsWindow(dialog) ? GetWindowLongPtr(dialog, DWLP_MSGRESULT) : 0;
    }
    d = FindDialog(dialog);  // the procedure may have destroyed the dialog
    if (!d && !IsWindow(dialog)) return 0;
  }
  return DefaultProcessing(dialog, d, message, wParam, lParam);
}

HWND CreateDialogWindow(const DialogSetup& setup) {
  const RECT& r = setup.windowRect;
  HWND dialog = CreateWindowEx(setup.exStyle, WC_DIALOG, setup.caption, setup.style & ~WS_VISIBLE,
                               r.left, r.top, r.right - r.left, r.bottom - r.top, setup.owner,
                               nullptr, setup.instance, (LPVOID)&setup);
  if (!dialog) {
    if (setup.ownsFont && setup.font) DeleteObject(setup.font);
    return nullptr;
  }
  Dialog* d = FindDialog(dialog);
  if (d) {
    d->proc = setup.proc;
    SetWindowLongPtr(dialog, DWLP_DLGPROC, (LONG_PTR)setup.proc);
  }
  return dialog;
}

}  // namespace taviro::dlg

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return taviro::dlg::DialogWndProc(dialog, message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  taviro::dlg::Dialog* d = taviro::dlg::FindDialog(dialog);
  if (!d) return FALSE;
  d->result = result;
  d->ended = true;
  if (d->resultOut) *d->resultOut = result;
  if (d->doneFlag) *d->doneFlag = true;
  // The owner comes back first, so that hiding the dialog activates it again.
  for (HWND window : d->disabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  d->disabled.clear();
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

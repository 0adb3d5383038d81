// Dialogs from templates: the dialog font and its base units, the layout in dialog units,
// WM_INITDIALOG and the first focus, and the modal loop of DialogBox.
#include "platform/resources/resources.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace taviro::dlg {

namespace {

// Turns a dialog template into a live window and, for a modal dialog, runs it until it ends. Both
// entry points look the template up and pass it to CreateFromTemplate, which measures the font,
// sizes the frame, makes the controls and sends WM_INITDIALOG. RunModalDialog then disables other
// windows and pumps messages until EndDialog or WM_DESTROY sets the flag it shares through the
// Dialog record. Dialog procedures can destroy their window during these steps, so handles are
// checked with IsWindow and records looked up again.
const res::DialogTemplate* FindTemplate(LPCSTR name) {
  if (!name) return nullptr;
  int id;
  if (IS_INTRESOURCE(name))
    id = (int)(WORD)(ULONG_PTR)name;
  else if (name[0] == '#')
    id = atoi(name + 1);
  else
    return nullptr;
  const res::Resource* found = res::FindResource(res::kDialog, id);
  return found ? static_cast<const res::DialogTemplate*>(found->data) : nullptr;
}

bool IsClass(const char* className, const char* name) {
  return className && strcasecmp(className, name) == 0;
}

HWND CreateFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc,
                        LPARAM param, bool modal) {
  bool ownsFont = false;
  HFONT font = CreateDialogFont(t.fontFace, t.fontPoints, &ownsFont);
  int bx, by;
  FontBaseUnits(font, &bx, &by);
  // Integer division drops the fraction: with base units 6 and 13, a 50 by 14 button becomes 75 by
  // 22 pixels.
  auto px = [bx](int units) { return units * bx / 4; };
  auto py = [by](int units) { return units * by / 8; };

  DWORD style = t.style;
  DWORD exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  // The template gives the client size; the frame and caption are added around it, which can make
  // left and top negative, so the size is taken as a difference.
  RECT frame = {0, 0, px(t.cx), py(t.cy)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  POINT at = {px(t.x), py(t.y)};
  if (style & DS_CENTER) {
    at = {(screenW - width) / 2, (screenH - height) / 2};
  } else if (!(style & DS_ABSALIGN) && owner) {
    ClientToScreen(owner, &at);  // template positions count from the owner's client area
  }
  // Keep the whole dialog on the screen, as Windows does.
  if (at.x + width > screenW) at.x = screenW - width;
  if (at.y + height > screenH) at.y = screenH - height;
  // Left and top are clamped last, so a dialog larger than the screen keeps its top left corner in
  // view: width 1000 on a screen of 800 gives -200, then 0.
  if (at.x < 0) at.x = 0;
  if (at.y < 0) at.y = 0;

  DialogSetup setup;
  setup.style = style;
  setup.exStyle = exStyle;
  setup.windowRect = {at.x, at.y, at.x + width, at.y + height};
  setup.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  setup.instance = instance;
  setup.caption = t.caption ? t.caption : "";
  setup.font = font;
  // Responsibility for deleting the font goes over with the setup, so no path below deletes it.
  setup.ownsFont = ownsFont;
  setup.proc = proc;
  HWND dialog = CreateDialogWindow(setup);
  if (!dialog) return nullptr;
  Dialog* d = FindDialog(dialog);
  if (d) d->modal = modal;
  // The dialog procedure is already installed here, so it can receive this WM_SETFONT before
  // WM_INITDIALOG.
  if (t.fontFace) SendMessage(dialog, WM_SETFONT, (WPARAM)font, FALSE);

  for (int i = 0; i < t.controlCount && IsWindow(dialog); ++i) {
    const res::DialogControl& c = t.controls[i];
    DWORD controlStyle = (c.style | WS_CHILD) & ~WS_POPUP;
    DWORD controlExStyle = c.exStyle;
    // The 3-D look: a bordered edit field of a dialog gets the sunken client edge instead.
    if (IsClass(c.className, "EDIT") && (controlStyle & WS_BORDER)) {
      controlStyle &= ~WS_BORDER;
      controlExStyle |= WS_EX_CLIENTEDGE;
    }
    // Template ids are 16-bit: IDC_STATIC (-1) reads back as 65535, as on Windows.
    WORD id = (WORD)c.id;
    // Edges mapped one by one, as MapDialogRect maps them, so that controls that meet in the
    // template meet on the screen too.
    int left = px(c.x), top = py(c.y);
    // With a base width of 6, a control at x 5 and 5 units wide has its edges at 7 and 15, so it
    // is 8 pixels wide; px(5) alone would give 7 and leave a gap.
    HWND control = CreateWindowEx(controlExStyle, c.className, c.text ? c.text : "", controlStyle,
                                  left, top, px(c.x + c.cx) - left, py(c.y + c.cy) - top, dialog,
                                  (HMENU)(INT_PTR)id, instance, nullptr);
    if (!control) continue;  // an unknown class leaves its place empty
    SendMessage(control, WM_SETFONT, (WPARAM)font, FALSE);
    d = FindDialog(dialog);
    // The first default push button in template order wins; later ones leave defId alone.
    if (d && !d->defId && IsClass(c.className, "BUTTON") &&
        (controlStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      d->defId = id;
  }
  if (!IsWindow(dialog)) return nullptr;

  HWND first = FirstTabStop(dialog);
  LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, (WPARAM)first, param);
  if (!IsWindow(dialog)) return nullptr;
  // A nonzero answer to WM_INITDIALOG asks for the default focus; zero means the procedure has set
  // it.
  if (setFocus && first) {
    SetDialogFocus(dialog, first, true);
  } else if (HWND focus = GetFocus(); focus && IsChild(dialog, focus)) {
    // The procedure chose the first focus itself: an edit field there still opens with its
    // whole text selected, so that typing replaces it.
    SetDialogFocus(dialog, focus, true);
  }
  d = FindDialog(dialog);
  // EndDialog may already have been called during WM_INITDIALOG; showing the dialog then would
  // undo its hiding.
  if ((style & WS_VISIBLE) && !(d && d->ended)) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

struct ModalContext {
  HWND dialog;
};

// True means IsDialogMessage has already dispatched the message or used it up as a dialog key, so
// it must not be dispatched again.
bool ModalFilter(MSG* msg, void* context) {
  HWND dialog = static_cast<ModalContext*>(context)->dialog;
  return IsWindow(dialog) && IsDialogMessage(dialog, msg);
}

}  // namespace

HFONT CreateDialogFont(const char* face, int points, bool* owned) {
  *owned = false;
  if (!face || !face[0] || points <= 0) return (HFONT)GetStockObject(SYSTEM_FONT);
  LOGFONT lf = {};
  // A negative height asks for the character height without internal leading. 8 points give (768 +
  // 36) / 72 = 11, so -11.
  lf.lfHeight = -((points * 96 + 36) / 72);  // points at 96 dots per inch, rounded
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The last byte stays zero from the initialiser, so a face name that is too long is cut but
  // still terminated.
  strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirect(&lf);
  if (!font) return (HFONT)GetStockObject(SYSTEM_FONT);
  *owned = true;
  return font;
}

// The preset 6 and 13 remain wherever the device context or a measurement fails, so callers get
// positive units.
void FontBaseUnits(HFONT font, int* baseX, int* baseY) {
  *baseX = 6;
  *baseY = 13;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRIC tm;
  SIZE size;
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) *baseY = tm.tmHeight;
  // A total width of 338 gives 13, then (13 + 1) / 2 = 7, which is 6.5 rounded up.
  if (GetTextExtentPoint32(dc, kAlphabet, 52, &size) && size.cx > 0)
    *baseX = (size.cx / 26 + 1) / 2;  // the width of the 52 letters over 52, rounded
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
}

// Windows that are already disabled are left out, because RunModalDialog enables everything on its
// list afterwards. Otherwise an inner dialog would wake a window that an outer one still holds
// disabled.
std::vector<HWND> WindowsToDisable(HWND owner, bool taskModal, HWND except) {
  std::vector<HWND> windows;
  if (taskModal) {
    for (taviro::user::Window* w : taviro::user::TopLevelWindows())
      if (w->handle != except && IsWindowEnabled(w->handle)) windows.push_back(w->handle);
    return windows;
  }
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  if (top && top != except && IsWindowEnabled(top)) windows.push_back(top);
  return windows;
}

INT_PTR RunModalDialog(HWND dialog, const std::vector<HWND>& disabled, HWND activateAfter) {
  Dialog* d = FindDialog(dialog);
  if (!d) return -1;
  // Starting from the record's values covers an EndDialog during WM_INITDIALOG: the loop is
  // skipped and its result still returned.
  bool done = d->ended;
  INT_PTR result = d->result;
  d->modal = true;
  d->doneFlag = &done;
  d->resultOut = &result;
  for (HWND window : disabled) EnableWindow(window, FALSE);
  // The record keeps the list so that EndDialog can enable these windows before it hides the
  // dialog.
  d->disabled = disabled;
  // DialogBox shows the dialog whether or not its template or procedure did.
  if (!done && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  ModalContext context = {dialog};
  if (!done) taviro::user::RunModalLoop(&done, ModalFilter, &context);
  d = FindDialog(dialog);
  if (d) {
    // These point at locals of this call and must be cleared before it returns; DestroyWindow
    // below would also write through doneFlag.
    d->doneFlag = nullptr;
    d->resultOut = nullptr;
    for (HWND window : d->disabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    d->disabled.clear();
  } else {
    // The record went with the dialog, so the caller's list serves instead.
    for (HWND window : disabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  // Activation comes after the windows are enabled and before the dialog is destroyed, so the
  // focus does not pass to some other window in between.
  if (activateAfter && IsWindow(activateAfter) && IsWindowVisible(activateAfter) &&
      IsWindowEnabled(activateAfter))
    SetActiveWindow(activateAfter);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

HWND FirstTabStop(HWND dialog) {
  // With no control given, the search begins at the dialog's first child.
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (first && (GetWindowLong(first, GWL_STYLE) & WS_TABSTOP)) return first;
  return nullptr;
}

}  // namespace taviro::dlg

using namespace taviro::dlg;

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  const taviro::res::DialogTemplate* t = FindTemplate(templateName);
  if (!t) return -1;
  // Read before the dialog exists, since creating it can change the active window.
  HWND previous = GetActiveWindow();
  HWND dialog = CreateFromTemplate(instance, *t, owner, proc, param, true);
  if (!dialog) return -1;
  HWND after = owner ? GetAncestor(owner, GA_ROOT) : previous;
  return RunModalDialog(dialog, WindowsToDisable(owner, false, dialog), after);
}

// Modeless: it returns at once and disables no windows, so the program's own message loop must
// call IsDialogMessage for the dialog keys to work.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  const taviro::res::DialogTemplate* t = FindTemplate(templateName);
  if (!t) return nullptr;
  return CreateFromTemplate(instance, *t, owner, proc, param, false);
}

// Uses the base units measured from the same font at creation, so the results match the layout of
// the template's controls.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  Dialog* d = FindDialog(dialog);
  if (!d || !rect) return FALSE;
  rect->left = rect->left * d->baseX / 4;
  rect->right = rect->right * d->baseX / 4;
  rect->top = rect->top * d->baseY / 8;
  rect->bottom = rect->bottom * d->baseY / 8;
  return TRUE;
}

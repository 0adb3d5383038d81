/*
 * Creates a dialog from its template, measures the text of its static children with DrawText and
 * records each one that needs more room than its client area. One Measuring travels through the
 * enumeration's LPARAM to Measure, which counts and collects. Counts and misfits are added to what
 * the caller already has, so calls for several dialogs accumulate.
 */
#include "static_fit.h"

#include "resources/resource.h"

#include <cctype>

const int kProgramDialogs[] = {IDD_TOOLDIALOG, IDD_OPTIONS, IDD_ABOUT,
                               IDD_JUMP,       IDD_EXPORT,  IDD_CREATELIST};
const int kProgramDialogCount = sizeof kProgramDialogs / sizeof kProgramDialogs[0];

namespace {

struct Measuring {
  int dialogId;
  std::vector<StaticMisfit>* misfits;
  int measured;
};

// Ignores case, and both names must end together: "Static" matches, "stat" does not.
bool IsStaticClass(const char* name) {
  const char* expected = "static";
  for (; *name != '\0' && *expected != '\0'; ++name, ++expected)
    if (std::tolower(static_cast<unsigned char>(*name)) != *expected) return false;
  return *name == '\0' && *expected == '\0';
}

INT_PTR CALLBACK QuietDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

void Measure(HWND control, Measuring* m) {
  char className[32] = "";
  GetClassName(control, className, sizeof className);
  if (!IsStaticClass(className)) return;
  LONG style = GetWindowLong(control, GWL_STYLE);
  LONG type = style & SS_TYPEMASK;
  bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  if (!wraps && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) return;  // icons, frames
  char text[256] = "";
  GetWindowText(control, text, sizeof text);
  if (text[0] == '\0') return;
  RECT client;
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  // A null result means that the control uses the system font, so the device context keeps its
  // own.
  HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
  HGDIOBJ kept = font != nullptr ? SelectObject(dc, font) : nullptr;
  // DT_CALCRECT draws nothing and only adjusts this rectangle. Wrapped text keeps the client width
  // and grows downwards: two lines of 13 in a control 16 high give a bottom of 26, a misfit. A
  // single line grows to the right instead.
  RECT need = {0, 0, client.right, 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
  // Without this flag an ampersand marks the next letter and takes no width of its own.
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  DrawText(dc, text, -1, &need, format);
  // The control's font must be out of the device context before it is released.
  if (kept != nullptr) SelectObject(dc, kept);
  ReleaseDC(control, dc);
  ++m->measured;
  if (need.right > client.right || need.bottom > client.bottom)
    m->misfits->push_back(StaticMisfit{m->dialogId, GetDlgCtrlID(control), text, need.right,
                                       need.bottom, client.right, client.bottom});
}

BOOL CALLBACK MeasureChild(HWND child, LPARAM param) {
  Measure(child, reinterpret_cast<Measuring*>(param));
  return TRUE;
}

}  // namespace

bool MeasureStaticTexts(HINSTANCE instance, int id, HWND owner, std::vector<StaticMisfit>* misfits,
                        int* measured) {
  HWND dialog = CreateDialogParam(instance, MAKEINTRESOURCE(id), owner, QuietDialog, 0);
  if (dialog == nullptr) return false;
  Measuring m{id, misfits, 0};
  EnumChildWindows(dialog, MeasureChild, reinterpret_cast<LPARAM>(&m));
  DestroyWindow(dialog);
  *measured += m.measured;
  return true;
}

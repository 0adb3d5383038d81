// MessageBox: a modal dialog made in code, with the text wrapped to fit, an icon, the buttons of
// its type, centred on the screen.
#include "platform/user/dialog_internal.h"
#include "platform/user/messagebox_internal.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <algorithm>
#include <vector>

namespace taviro::dlg {

namespace {

// Builds a modal dialog in code and returns the id that ended it. MessageBox turns the type bits
// into a Box on its own stack, measures the text to size the window, creates the window without
// WS_VISIBLE, adds the text and buttons, and shows it before RunModalDialog takes over.
// MessageBoxProc works from the same Box, reached through DWLP_USER, so the Box must live as long
// as the window handles messages. Only the icon is painted by the procedure; the text and the
// buttons are child controls.
struct BoxButton {
  int id;
  const char* text;
};

// The list order is both the left-to-right order on screen and the index that the default-button
// bits select. A type outside the cases gets a lone OK.
std::vector<BoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

struct Box {
  UINT type = 0;
  UINT icon = 0;
  POINT iconAt = {0, 0};
  std::vector<BoxButton> buttons;
};

bool HasButton(const Box& box, int id) {
  for (const BoxButton& b : box.buttons)
    if (b.id == id) return true;
  return false;
}

INT_PTR CALLBACK MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = (Box*)GetWindowLongPtr(window, DWLP_USER);
  // Messages that arrive during creation find no Box yet, since DWLP_USER is filled after
  // CreateDialogWindow returns; FALSE leaves them unhandled here.
  if (!box) return FALSE;
  switch (message) {
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      if (HasButton(*box, id)) {
        EndDialog(window, id);
      } else if (id == IDCANCEL && (box->type & MB_TYPEMASK) == MB_OK) {
        EndDialog(window, IDOK);  // Escape and the close box answer a lone OK button
      }
      return TRUE;  // without a Cancel button, Escape and the close box do nothing
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (dc && box->icon) DrawMessageIcon(dc, box->iconAt.x, box->iconAt.y, box->icon);
      EndPaint(window, &ps);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Pixel sizes of the layout, from the dialog units of the message font.
struct Layout {
  int margin, gap, buttonWidth, buttonHeight, buttonGap;
};

}  // namespace

}  // namespace taviro::dlg

using namespace taviro::dlg;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "Error";
  Box box;
  box.type = type;
  box.icon = type & MB_ICONMASK;
  // An unknown icon value becomes 0, so the layout reserves no space and WM_PAINT draws nothing.
  if (box.icon != MB_ICONHAND && box.icon != MB_ICONQUESTION && box.icon != MB_ICONEXCLAMATION &&
      box.icon != MB_ICONASTERISK)
    box.icon = 0;
  box.buttons = ButtonsOf(type);
  // MB_DEFBUTTON2 is 0x100, giving index 1. MB_YESNO with MB_DEFBUTTON3 gives 2, past its two
  // buttons, and falls back to the first.
  size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex >= box.buttons.size()) defaultIndex = 0;

  bool ownsFont = false;
  HFONT font = CreateDialogFont("MS Sans Serif", 8, &ownsFont);
  int bx, by;
  FontBaseUnits(font, &bx, &by);
  // Four horizontal units make bx and eight vertical ones make by. With bx = 6 and by = 13 the
  // margin is 12, the gap 13, a button 75 x 22 and the space between buttons 6.
  Layout l = {by * 7 / 8 + 1, by, 50 * bx / 4, 14 * by / 8, 4 * bx / 4};

  // The text, wrapped to at most three fifths of the screen's width.
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  RECT textRect = {0, 0, std::max(100, screenW * 3 / 5), 0};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  // DT_CALCRECT draws nothing: it only sets textRect to the size of the wrapped text. The font has
  // to be selected first, or the size would be that of another font.
  DrawText(dc, text, -1, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  int textW = textRect.right - textRect.left, textH = textRect.bottom - textRect.top;
  // Empty text still takes up one line.
  if (textH < by) textH = by;

  int iconSpace = box.icon ? kIconSize + l.margin : 0;
  int contentH = std::max(textH, box.icon ? kIconSize : 0);
  int count = (int)box.buttons.size();
  int buttonsW = count * l.buttonWidth + (count - 1) * l.buttonGap;
  // The wider of the text row and the button row decides. Three 75-pixel buttons 6 apart need 237
  // pixels plus both margins, even under a short text.
  int clientW = std::max(l.margin + iconSpace + textW + l.margin, buttonsW + 2 * l.margin);
  int clientH = l.margin + contentH + l.gap + l.buttonHeight + l.margin * 3 / 4;
  box.iconAt = {l.margin, l.margin + (contentH - kIconSize) / 2};
  int textX = l.margin + iconSpace, textY = l.margin + (contentH - textH) / 2;

  DialogSetup setup;
  setup.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  setup.exStyle = WS_EX_DLGMODALFRAME;
  RECT frame = {0, 0, clientW, clientH};
  AdjustWindowRectEx(&frame, setup.style, FALSE, setup.exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = std::max(0, (screenW - width) / 2), y = std::max(0, (screenH - height) / 2);
  setup.windowRect = {x, y, x + width, y + height};
  setup.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  setup.caption = caption;
  setup.font = font;
  setup.ownsFont = ownsFont;
  setup.proc = MessageBoxProc;
  // Read before the new window exists, as showing it can change the active window.
  HWND previous = GetActiveWindow();
  HWND window = CreateDialogWindow(setup);
  if (!window) return 0;
  SetWindowLongPtr(window, DWLP_USER, (LONG_PTR)&box);
  SendMessage(window, WM_SETFONT, (WPARAM)font, FALSE);

  HWND label = CreateWindowEx(
      0, "STATIC", text, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, textX, textY,
      textW + 1, textH, window, (HMENU)(INT_PTR)kMessageTextId, nullptr, nullptr);
  if (label) SendMessage(label, WM_SETFONT, (WPARAM)font, FALSE);
  int buttonX = (clientW - buttonsW) / 2, buttonY = l.margin + contentH + l.gap;
  HWND focus = nullptr;
  for (int i = 0; i < count; ++i) {
    // WS_GROUP on the first button alone puts the buttons in one group, separate from the text,
    // for arrow-key movement.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  ((size_t)i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button =
        CreateWindowEx(0, "BUTTON", box.buttons[i].text, style,
                       buttonX + i * (l.buttonWidth + l.buttonGap), buttonY, l.buttonWidth,
                       l.buttonHeight, window, (HMENU)(INT_PTR)box.buttons[i].id, nullptr, nullptr);
    if (!button) continue;
    SendMessage(button, WM_SETFONT, (WPARAM)font, FALSE);
    if ((size_t)i == defaultIndex) focus = button;
  }
  if (Dialog* d = FindDialog(window)) {
    d->defId = (WORD)box.buttons[defaultIndex].id;
    d->savedFocus = focus;
  }
  MessageBeep(type & MB_ICONMASK);
  if (auto* record = taviro::user::FromHandle(window); record && !setup.owner && previous)
    record->hostOwner = GetAncestor(previous, GA_ROOT);
  ShowWindow(window, SW_SHOWNORMAL);
  // ShowWindow can run handlers that destroy the button, hence the second look at the handle.
  if (focus && IsWindow(focus)) SetDialogFocus(window, focus, false);
  bool taskModal = (type & MB_MODEMASK) != MB_APPLMODAL;  // task and system modal alike
  INT_PTR result = RunModalDialog(window, WindowsToDisable(owner, taskModal, window),
                                  setup.owner ? setup.owner : previous);
  return (int)result;
}

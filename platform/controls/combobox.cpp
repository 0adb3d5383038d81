// The "COMBOBOX" class in its drop-down list form (CBS_DROPDOWNLIST): a sunken field with the
// chosen text and a drop button; the list drops on a click, F4 or Alt+Down, in a popup list box
// that a modal loop tracks until a choice, Escape or a click elsewhere.
#include "platform/controls/controls_internal.h"
#include "platform/controls/draw3d.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <algorithm>
#include <string>

namespace taviro::ctl {

namespace {

// Shows a choice in a field and lets the user change it, by key in the closed field or through a
// popup list. Strings, item data and selection live in that list box; the CB_ messages for them
// are passed on as LB_ messages, and Refresh brings the field into line. Drop shows the list and
// stays in a modal loop whose messages pass through DroppedFilter, until CloseUp sets closed. A
// choice by the user reaches the parent as CBN_SELCHANGE, while CB_SETCURSEL and CB_SELECTSTRING
// send none.
struct Combo {
  HWND list = nullptr;
  HWND notify = nullptr;
  HFONT font = nullptr;
  int dropHeight = 100;
  bool focused = false;
  bool dropped = false;
  // The modal loop watches this flag through a pointer, so whatever ends the drop has to set it.
  bool closed = false;
  int before = -1;  // the selection when the list dropped
};

struct Tracked {
  HWND combo;
  Combo* data;
};

int ItemHeight(const Combo& combo) {
  return combo.list ? int(SendMessage(combo.list, LB_GETITEMHEIGHT, 0, 0)) : 13;
}

int FieldHeight(const Combo& combo) {
  return ItemHeight(combo) + 8;
}

void Notify(HWND window, const Combo& combo, int code) {
  if (combo.notify)
    SendMessage(combo.notify, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), (LPARAM)window);
}

int Selection(const Combo& combo) {
  return combo.list ? int(SendMessage(combo.list, LB_GETCURSEL, 0, 0)) : -1;
}

std::string SelectedText(const Combo& combo) {
  int index = Selection(combo);
  if (index < 0) return std::string();
  int length = int(SendMessage(combo.list, LB_GETTEXTLEN, index, 0));
  if (length < 0) return std::string();
  // One more char than the text, because LB_GETTEXT writes a terminating null; the resize
  // afterwards takes it off again.
  std::string text(size_t(length) + 1, '\0');
  SendMessage(combo.list, LB_GETTEXT, index, (LPARAM)text.data());
  text.resize(size_t(length));
  return text;
}

// Repaints the field; the window text follows the choice, for dumps that read it.
void Refresh(HWND window, Combo& combo) {
  std::string text = SelectedText(combo);
  DefWindowProc(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateRect(window, nullptr, TRUE);
}

void DrawArrow(HDC dc, int cx, int cy, COLORREF colour) {
  // Four rows of 7, 5, 3 and 1 pixels make a triangle pointing down.
  for (int row = 0; row < 4; ++row)
    FillSolid(dc, cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row, colour);
}

void Paint(HWND window, Combo& combo) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORLISTBOX);
  COLORREF textColour = GetTextColor(dc);
  FillRect(dc, &client, brush);
  DrawSunkenEdge(dc, client);
  int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT button = {client.right - 2 - buttonWidth, client.top + 2, client.right - 2,
                 client.bottom - 2};
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  int shift = combo.dropped ? 1 : 0;
  if (combo.dropped)
    DrawPressedEdge(dc, button);
  else
    DrawRaisedEdge(dc, button);
  bool enabled = IsWindowEnabled(window);
  DrawArrow(dc, (button.left + button.right) / 2 + shift, (button.top + button.bottom) / 2 + shift,
            GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT field = {client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
  HGDIOBJ oldFont = SelectObject(dc, combo.font ? combo.font : GetStockObject(DEFAULT_GUI_FONT));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  bool highlight = combo.focused && !combo.dropped;
  if (highlight) FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, !enabled    ? GetSysColor(COLOR_GRAYTEXT)
                   : highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                               : textColour);
  RECT text = field;
  text.left += 2;
  std::string shown = SelectedText(combo);
  DrawText(dc, shown.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  if (highlight) DrawFocusRect(dc, &field);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

void CloseUp(HWND window, Combo& combo, bool accept) {
  // dropped goes off before any message is sent, so a handler that closes the list again from a
  // notification gets no second round.
  if (!combo.dropped) return;
  combo.dropped = false;
  combo.closed = true;
  ShowWindow(combo.list, SW_HIDE);
  // Moving through the list has already changed its selection; a cancel puts the old one back
  // before Refresh reads it. A value of -1 selects nothing.
  if (!accept) SendMessage(combo.list, LB_SETCURSEL, combo.before, 0);
  Refresh(window, combo);
  Notify(window, combo, CBN_CLOSEUP);
  Notify(window, combo, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // Moves inside the dropped list were not reported, so one message covers the difference between
  // start and end.
  if (accept && Selection(combo) != combo.before) Notify(window, combo, CBN_SELCHANGE);
}

POINT ScreenPointOf(const MSG& msg) {
  POINT point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // Non-client mouse messages and the wheel already carry screen coordinates; the others are
  // relative to the client area of their window.
  if (!(msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONDBLCLK) &&
      msg.message != WM_MOUSEWHEEL)
    ClientToScreen(msg.hwnd, &point);
  return point;
}

// Sees the messages of the modal loop first. True means the message is used up, false lets it go
// on to its window. Keys are sent to the list by hand, because the focus stays with the field.
bool DroppedFilter(MSG* msg, void* context) {
  Tracked* tracked = static_cast<Tracked*>(context);
  Combo& combo = *tracked->data;
  HWND window = tracked->combo;
  if (!IsWindow(window)) {
    combo.closed = true;
    return false;
  }
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (msg->wParam) {
        case VK_ESCAPE:
          CloseUp(window, combo, false);
          break;
        case VK_RETURN:
        case VK_F4:
        case VK_TAB:
          CloseUp(window, combo, true);
          break;
        case VK_UP:
        case VK_DOWN:
          // Alt with an arrow comes as WM_SYSKEYDOWN and closes the list with the choice kept; a
          // plain arrow moves the selection.
          if (msg->message == WM_SYSKEYDOWN)
            CloseUp(window, combo, true);
          else
            SendMessage(combo.list, WM_KEYDOWN, msg->wParam, 0);
          break;
        default:
          SendMessage(combo.list, WM_KEYDOWN, msg->wParam, 0);
          break;
      }
      return true;
    case WM_CHAR:
      SendMessage(combo.list, WM_CHAR, msg->wParam, 0);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return true;
    default:
      break;
  }
  bool mouse = (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) ||
               (msg->message >= WM_NCMOUSEMOVE && msg->message <= WM_NCRBUTTONDBLCLK);
  if (!mouse) return false;
  if (msg->hwnd == combo.list) {
    // The list selects on the press (and its scroll bar works); the release chooses.
    if (msg->message == WM_LBUTTONUP) {
      CloseUp(window, combo, true);
      return true;
    }
    return false;
  }
  bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN ||
               msg->message == WM_NCLBUTTONDOWN || msg->message == WM_NCRBUTTONDOWN ||
               msg->message == WM_LBUTTONDBLCLK;
  if (press) {
    RECT own;
    GetWindowRect(window, &own);
    POINT point = ScreenPointOf(*msg);
    CloseUp(window, combo, PtInRect(&own, point) != 0);  // a click on the field keeps the choice
  }
  // The press that closed the list is used up here too, so a click on the field does not drop the
  // list again.
  return true;
}

void Drop(HWND window, Combo& combo) {
  if (combo.dropped || combo.list == nullptr) return;
  // Sent before the items are counted, so the parent can still fill the list in its handler.
  Notify(window, combo, CBN_DROPDOWN);
  RECT own;
  GetWindowRect(window, &own);
  int count = int(SendMessage(combo.list, LB_GETCOUNT, 0, 0));
  // Rows that fit: with a drop height of 100 and rows of 13 the field takes 21, which leaves (100
  // - 21) / 13 = 6. Three items then give 3 rows and a height of 3 * 13 + 2 = 41, the 2 being the
  // borders; an empty list still gets one row.
  int fits = std::max(1, (combo.dropHeight - FieldHeight(combo)) / ItemHeight(combo));
  int rows = std::max(1, std::min(count, fits));
  int height = rows * ItemHeight(combo) + 2;
  int top = own.bottom;
  // With no room below, the list goes above the field: on a screen 600 high, a field from 559 to
  // 580 and a list height of 41 give 518. The result is kept from going below 0.
  if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = std::max(0, int(own.top - height));
  SetWindowPos(combo.list, HWND_TOPMOST, own.left, top, own.right - own.left, height,
               SWP_NOACTIVATE);
  combo.before = Selection(combo);
  if (combo.before >= 0) SendMessage(combo.list, LB_SETCURSEL, combo.before, 0);
  ShowWindow(combo.list, SW_SHOWNA);
  combo.dropped = true;
  // Must be reset before the loop starts, since a true value left from the last drop would end it
  // at once.
  combo.closed = false;
  Refresh(window, combo);
  Tracked tracked = {window, &combo};
  taviro::user::RunModalLoop(&combo.closed, DroppedFilter, &tracked);
  // The loop may end for another reason with the list still down, which counts as a cancel.
  // IsWindow comes first, as combo is not to be read once the window is gone.
  if (IsWindow(window) && combo.dropped) CloseUp(window, combo, false);
}

// Moves the selection of the closed list as the user did.
void Choose(HWND window, Combo& combo, int index) {
  int count = int(SendMessage(combo.list, LB_GETCOUNT, 0, 0));
  if (count == 0) return;
  // Callers may pass an index out of range: the End key passes 1 << 30 and, with 5 items, lands on
  // 4.
  index = std::max(0, std::min(index, count - 1));
  if (index == Selection(combo)) return;
  SendMessage(combo.list, LB_SETCURSEL, index, 0);
  Refresh(window, combo);
  Notify(window, combo, CBN_SELCHANGE);
}

LRESULT Forward(const Combo& combo, UINT message, WPARAM wParam, LPARAM lParam) {
  return combo.list ? SendMessage(combo.list, message, wParam, lParam) : CB_ERR;
}

}  // namespace

LRESULT CALLBACK ComboWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Combo* combo = ControlStateFor<Combo>(window, message);
  if (combo == nullptr) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      const CREATESTRUCT* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      combo->notify = create->hwndParent;
      // The full height, field included, is kept now, because WM_CREATE shrinks the window to the
      // field height.
      combo->dropHeight = create->cy;
      // WS_VSCROLL is meant for the dropped list: the field itself has no scroll bar.
      if (create->style & WS_VSCROLL)
        SetWindowLong(window, GWL_STYLE, create->style & ~LONG(WS_VSCROLL | WS_HSCROLL));
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_CREATE: {
      const CREATESTRUCT* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      DWORD sort = (create->style & CBS_SORT) ? LBS_SORT : 0;
      // The combo box is passed as the popup's owner, so the list reports its selection changes
      // here, in WM_COMMAND.
      combo->list =
          CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "LISTBOX", "",
                         WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | sort, 0, 0, create->cx,
                         combo->dropHeight, window, nullptr, nullptr, nullptr);
      if (combo->list == nullptr) return -1;
      SetWindowPos(window, nullptr, 0, 0, create->cx, FieldHeight(*combo),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      return 0;
    }
    case WM_DESTROY:
      if (combo->list && IsWindow(combo->list)) DestroyWindow(combo->list);
      combo->list = nullptr;
      combo->dropped = false;
      // Ends a modal loop that is still running for this window.
      combo->closed = true;
      return 0;
    case WM_SETFONT: {
      combo->font = (HFONT)wParam;
      // The list gets the font first: FieldHeight below measures its rows.
      Forward(*combo, WM_SETFONT, wParam, 0);
      RECT own;
      GetWindowRect(window, &own);
      SetWindowPos(window, nullptr, 0, 0, own.right - own.left, FieldHeight(*combo),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (LOWORD(lParam)) Refresh(window, *combo);
      return 0;
    }
    case WM_GETFONT:
      return (LRESULT)combo->font;
    case WM_GETDLGCODE:
      // Asks a dialog to leave arrows and characters to this control, which uses them to change
      // the choice.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXT: {
      // A size of 0 must stop here, as size_t(wParam) - 1 would wrap to a huge number. With room
      // for 5, "Monday" gives "Mond" and the result 4.
      if (wParam == 0 || lParam == 0) return 0;
      std::string text = SelectedText(*combo);
      size_t n = std::min(text.size(), size_t(wParam) - 1);
      text.copy(reinterpret_cast<char*>(lParam), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(SelectedText(*combo).size());
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window, *combo);
      return 0;
    case WM_ENABLE:
      Refresh(window, *combo);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      combo->focused = message == WM_SETFOCUS;
      Refresh(window, *combo);
      Notify(window, *combo, combo->focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != window) SetFocus(window);
      Drop(window, *combo);
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_F4:
          Drop(window, *combo);
          return 0;
        case VK_UP:
        case VK_LEFT:
          // With nothing selected, Selection is -1 and both directions pick the first item: max(0,
          // -2) and -1 + 1 are both 0.
          Choose(window, *combo, std::max(0, Selection(*combo) - 1));
          return 0;
        case VK_DOWN:
        case VK_RIGHT:
          Choose(window, *combo, Selection(*combo) + 1);
          return 0;
        case VK_HOME:
          Choose(window, *combo, 0);
          return 0;
        case VK_END:
          Choose(window, *combo, 1 << 30);
          return 0;
        default:
          return 0;
      }
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        Drop(window, *combo);
        return 0;
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_CHAR: {
      char prefix[2] = {char(wParam), 0};
      // The cast keeps bytes from 128 up, negative in a signed char, from being taken for control
      // characters.
      if (static_cast<unsigned char>(prefix[0]) < ' ') return 0;
      // LB_FINDSTRING starts after the given index and wraps around, so typing the same letter
      // again goes to the next match.
      int found = int(SendMessage(combo->list, LB_FINDSTRING, Selection(*combo), (LPARAM)prefix));
      if (found >= 0) Choose(window, *combo, found);
      return 0;
    }
    case WM_COMMAND:  // from the dropped list
      // The field follows the moving selection in the open list, while the parent hears of the
      // change from CloseUp.
      if ((HWND)lParam == combo->list) Refresh(window, *combo);
      return 0;
    case CB_ADDSTRING:
      return Forward(*combo, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
      return Forward(*combo, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
      return Forward(*combo, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
      Forward(*combo, LB_RESETCONTENT, 0, 0);
      Refresh(window, *combo);
      return CB_OKAY;
    case CB_GETCOUNT:
      return Forward(*combo, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
      return Forward(*combo, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      LRESULT result = Forward(*combo, LB_SETCURSEL, wParam, 0);
      Refresh(window, *combo);
      return result;
    }
    case CB_GETLBTEXT:
      return Forward(*combo, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return Forward(*combo, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING:
      return Forward(*combo, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return Forward(*combo, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      LRESULT result = Forward(*combo, LB_SELECTSTRING, wParam, lParam);
      Refresh(window, *combo);
      return result;
    }
    case CB_GETITEMDATA:
      return Forward(*combo, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA:
      return Forward(*combo, LB_SETITEMDATA, wParam, lParam);
    case CB_SHOWDROPDOWN:
      // Drop runs the modal loop, so this message returns to its sender after the list has closed
      // again.
      if (wParam)
        Drop(window, *combo);
      else
        CloseUp(window, *combo, true);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return combo->dropped;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace taviro::ctl

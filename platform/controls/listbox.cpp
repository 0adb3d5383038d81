// The "LISTBOX" class: a single-selection list of texts in a white field with a vertical scroll
// bar, sorted on request, with the keyboard, first-letter search and the LBN_ notifications.
// The "COMBOBOX" drop-down list uses one of these as its dropped part.
#include "platform/controls/controls_internal.h"
#include "platform/controls/draw3d.h"
#include "platform/user/window.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace taviro::ctl {

namespace {

// Keeps the rows of one list in a record per window and turns messages into changes of that
// record. A click on a row, a movement key or a typed letter that finds a row ends in UserSelect,
// which clamps, scrolls and notifies; the LB_ messages work on the same record without notifying.
// Code that alters the rows, the selection or the first row shown calls Changed afterwards, which
// brings the first row back into range and asks for a repaint. The row height is measured from the
// font each time, so a new font leaves no stale value behind.
struct Item {
  std::string text;
  LPARAM data = 0;
};

struct ListBox {
  std::vector<Item> items;
  int selected = -1;
  int top = 0;
  HFONT font = nullptr;
  bool focused = false;
  HWND notify = nullptr;  // parent or, for a dropped list, the combo box
  bool scrolls = false;   // created with WS_VSCROLL (the bar's style bit comes and goes)
  int wheel = 0;          // wheel delta not yet worth a whole line (fine-grained wheels)
};

DWORD Style(HWND window) {
  return DWORD(GetWindowLong(window, GWL_STYLE));
}

HFONT FontOf(const ListBox& box) {
  return box.font ? box.font : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

// The fallback of 13 also keeps the result above zero, which matters because callers divide by it.
int ItemHeight(HWND window, const ListBox& box) {
  HDC dc = GetDC(window);
  if (dc == nullptr) return 13;
  HGDIOBJ old = SelectObject(dc, FontOf(box));
  TEXTMETRIC metrics = {};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmHeight > 0 ? int(metrics.tmHeight) : 13;
}

// Counts whole rows only, and at least one: a client area 100 pixels high with rows of 13 gives 7,
// though Paint also draws the part of an eighth.
int Visible(HWND window, const ListBox& box) {
  RECT client;
  GetClientRect(window, &client);
  return std::max(1, int(client.bottom - client.top) / ItemHeight(window, box));
}

// SendMessage returns only after the receiver has handled the notification, so the record must
// already hold the new state when this is called.
void Notify(HWND window, ListBox& box, int code) {
  if (!(Style(window) & LBS_NOTIFY) || box.notify == nullptr) return;
  SendMessage(box.notify, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), (LPARAM)window);
}

void UpdateScroll(HWND window, ListBox& box) {
  int visible = Visible(window, box);
  int count = int(box.items.size());
  // Callers may leave top out of range. With 20 items and 7 visible it ends within 0 to 13; with
  // fewer items than rows the inner result is negative and 0 wins. This happens even for a list
  // without a scroll bar.
  box.top = std::max(0, std::min(box.top, count - visible));
  if (!box.scrolls) return;
  if (count <= visible) {
    // An empty range makes the scroll bar disappear.
    SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    return;
  }
  // The range ends at the last index, not at the last top row: the bar itself takes off the page,
  // so 20 items with a page of 7 stop at 19 - 7 + 1 = 13, the same bound as above.
  SCROLLINFO info = {
      sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, UINT(visible), box.top, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void Changed(HWND window, ListBox& box) {
  UpdateScroll(window, box);
  InvalidateRect(window, nullptr, TRUE);
}

// Moves top by the least that shows the row: with 7 visible and top 0, index 9 gives top 3. It
// neither repaints nor moves the bar, so Changed has to follow.
void EnsureVisible(HWND window, ListBox& box, int index) {
  if (index < 0) return;
  int visible = Visible(window, box);
  if (index < box.top) box.top = index;
  if (index >= box.top + visible) box.top = index - visible + 1;
}

// Selects index (clamped) as the user did: scrolls it into view and notifies a change.
void UserSelect(HWND window, ListBox& box, int index) {
  int count = int(box.items.size());
  if (count == 0) return;
  // Clamping lets callers pass current + 1 or a page beyond the end; at the last row the index
  // stays the same and no LBN_SELCHANGE goes out.
  index = std::max(0, std::min(index, count - 1));
  EnsureVisible(window, box, index);
  bool change = index != box.selected;
  box.selected = index;
  Changed(window, box);
  if (change) Notify(window, box, LBN_SELCHANGE);
}

// Searches from the item after the given one, wraps round and tries the given one last: with 5
// items and after 3 the order is 4, 0, 1, 2, 3. An index out of range starts at the first item.
// Case is ignored, and without exact the text need only be a prefix.
int Find(const ListBox& box, int after, const char* text, bool exact) {
  if (text == nullptr) return LB_ERR;
  int count = int(box.items.size());
  size_t length = std::strlen(text);
  int start = (after < -1 || after >= count) ? -1 : after;
  for (int n = 1; n <= count; ++n) {
    int i = (start + n) % count;
    const std::string& item = box.items[i].text;
    if (exact ? strcasecmp(item.c_str(), text) == 0 : strncasecmp(item.c_str(), text, length) == 0)
      return i;
  }
  return LB_ERR;
}

int Insert(HWND window, ListBox& box, int index, const char* text) {
  Item item;
  item.text = text ? text : "";
  // Any index out of range means the end. It has to be settled before the selection is compared
  // with it below.
  if (index < 0 || index > int(box.items.size())) index = int(box.items.size());
  box.items.insert(box.items.begin() + index, std::move(item));
  // Keeps the same item selected when it moves down: selected 2 becomes 3 after an insertion at 1.
  // No selection (-1) is below every index and stays.
  if (box.selected >= index) ++box.selected;
  Changed(window, box);
  return index;
}

// A binary search, so it relies on the items already being in case-insensitive order. upper_bound
// puts a text after those equal to it, which keeps equal texts in order of arrival.
int SortedPosition(const ListBox& box, const char* text) {
  auto at = std::upper_bound(box.items.begin(), box.items.end(), std::string(text ? text : ""),
                             [](const std::string& value, const Item& item) {
                               return strcasecmp(value.c_str(), item.text.c_str()) < 0;
                             });
  return int(at - box.items.begin());
}

void Paint(HWND window, ListBox& box) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // This may set the DC's text colour as well as give the brush, so the colour is read after it
  // and kept for the rows that are neither selected nor disabled.
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORLISTBOX);
  COLORREF text = GetTextColor(dc);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(box));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  int height = ItemHeight(window, box);
  bool enabled = IsWindowEnabled(window);
  for (int i = box.top; i < int(box.items.size()); ++i) {
    int y = (i - box.top) * height;
    // Stops at the first row that starts below the client area; a row cut by the lower edge is
    // still drawn.
    if (y >= client.bottom) break;
    RECT row = {client.left, y, client.right, y + height};
    bool selected = i == box.selected;
    if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, !enabled   ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : text);
    RECT line = {row.left + 2, row.top, row.right - 1, row.bottom};
    DrawText(dc, box.items[i].text.c_str(), -1, &line,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (selected && box.focused) DrawFocusRect(dc, &row);
  }
  if (box.focused && box.selected < 0) {  // the caret of an empty selection
    RECT row = {client.left, 0, client.right, height};
    DrawFocusRect(dc, &row);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// Moves the view and leaves the selection alone. The cases may overshoot, as Changed clamps top:
// SB_BOTTOM sets it to count and ends at the last full page.
void Scroll(HWND window, ListBox& box, int code) {
  int visible = Visible(window, box);
  int count = int(box.items.size());
  switch (code) {
    case SB_LINEUP:
      box.top -= 1;
      break;
    case SB_LINEDOWN:
      box.top += 1;
      break;
    case SB_PAGEUP:
      box.top -= visible;
      break;
    case SB_PAGEDOWN:
      box.top += visible;
      break;
    case SB_TOP:
      box.top = 0;
      break;
    case SB_BOTTOM:
      box.top = count;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked of the bar, since the one packed into the message has only 16 bits.
      SCROLLINFO info = {sizeof(info), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
      GetScrollInfo(window, SB_VERT, &info);
      box.top = code == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
      break;
    }
    default:
      return;
  }
  Changed(window, box);
}

void Key(HWND window, ListBox& box, int vk) {
  int visible = Visible(window, box);
  int count = int(box.items.size());
  if (count == 0) return;
  int current = box.selected;
  switch (vk) {
    case VK_UP:
      UserSelect(window, box, current < 0 ? 0 : current - 1);
      break;
    case VK_DOWN:
      UserSelect(window, box, current + 1);
      break;
    case VK_PRIOR:
      // A page is one row less than what is visible, so one row stays in view as a link: with 7
      // visible, top 0 and row 2 selected, Page Down selects row 8 and row 2 becomes the top one.
      UserSelect(window, box, (current < 0 ? 0 : current) - (visible - 1));
      break;
    case VK_NEXT:
      UserSelect(window, box, (current < 0 ? 0 : current) + (visible - 1));
      break;
    case VK_HOME:
      UserSelect(window, box, 0);
      break;
    case VK_END:
      UserSelect(window, box, count - 1);
      break;
    default:
      break;
  }
}

// The index is unsigned, so -1 arrives as a huge value and is refused. The buffer must hold the
// text and its NUL, one byte more than the length returned here and by LB_GETTEXTLEN.
LRESULT CopyText(const ListBox& box, WPARAM index, LPARAM buffer) {
  if (index >= box.items.size()) return LB_ERR;
  const std::string& text = box.items[index].text;
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return LRESULT(text.size());
}

}  // namespace

LRESULT CALLBACK ListBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBox* box = ControlStateFor<ListBox>(window, message);
  if (box == nullptr) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      const CREATESTRUCT* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      box->notify = create->hwndParent;
      box->scrolls = (create->style & WS_VSCROLL) != 0;
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_CREATE:
      UpdateScroll(window, *box);
      return 0;
    case WM_SIZE:
      UpdateScroll(window, *box);
      return 0;
    case WM_SETFONT:
      box->font = (HFONT)wParam;
      // The low word says whether to redraw; the scroll state is recomputed either way, as the row
      // height may have changed.
      if (LOWORD(lParam))
        Changed(window, *box);
      else
        UpdateScroll(window, *box);
      return 0;
    case WM_GETFONT:
      return (LRESULT)box->font;
    case WM_GETDLGCODE:
      // Without these flags a dialog would take the arrow keys for moving between controls, and
      // letters would not reach the search.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Claims the background as erased, because Paint fills the whole client area itself; erasing
    // first would only flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window, *box);
      return 0;
    case WM_SETFOCUS:
      box->focused = true;
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, *box, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      box->focused = false;
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, *box, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A list that is not a child window, such as a popup, leaves the focus where it is.
      if (GetFocus() != window && (Style(window) & WS_CHILD)) SetFocus(window);
      int index = box->top + GET_Y_LPARAM(lParam) / ItemHeight(window, *box);
      // The sign is tested on the coordinate, as division rounds towards zero: y = -5 would
      // otherwise count as the top row. A click below the last item selects nothing.
      if (GET_Y_LPARAM(lParam) >= 0 && index < int(box->items.size())) {
        UserSelect(window, *box, index);
        if (message == WM_LBUTTONDBLCLK) Notify(window, *box, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // As many lines a notch as the system says (three by default), a page for
      // WHEEL_PAGESCROLL.
      UINT lines = 3;
      if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
      // Small deltas add up until they make a notch: with WHEEL_DELTA 120, three turns of 50 give
      // 150, which scrolls one notch and keeps 30. Negative deltas work the same way.
      box->wheel += GET_WHEEL_DELTA_WPARAM(wParam);
      int notches = box->wheel / WHEEL_DELTA;
      box->wheel -= notches * WHEEL_DELTA;
      for (int n = notches; n != 0; n += n > 0 ? -1 : 1) {
        // Must be tested before the line loop, since WHEEL_PAGESCROLL is the largest UINT and
        // would be taken as a number of lines.
        if (lines == WHEEL_PAGESCROLL) {
          Scroll(window, *box, n > 0 ? SB_PAGEUP : SB_PAGEDOWN);
          continue;
        }
        for (UINT line = 0; line < lines; ++line)
          Scroll(window, *box, n > 0 ? SB_LINEUP : SB_LINEDOWN);
      }
      return 0;
    }
    case WM_VSCROLL:
      Scroll(window, *box, LOWORD(wParam));
      return 0;
    case WM_KEYDOWN:
      Key(window, *box, int(wParam));
      return 0;
    case WM_CHAR: {
      // First-letter search: the next item after the selection that starts with the letter.
      char prefix[2] = {char(wParam), 0};
      // Control characters such as Enter and Escape are no search. The cast keeps characters above
      // 127 from counting as negative.
      if (static_cast<unsigned char>(prefix[0]) < ' ') return 0;
      int found = Find(*box, box->selected, prefix, false);
      if (found >= 0) UserSelect(window, *box, found);
      return 0;
    }
    case LB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      int at = (Style(window) & LBS_SORT) ? SortedPosition(*box, text) : int(box->items.size());
      return Insert(window, *box, at, text);
    }
    case LB_INSERTSTRING:
      // An index equal to the count is allowed, and -1 passes as a negative int; Insert appends in
      // both cases. LBS_SORT is not consulted here.
      if (int(wParam) > int(box->items.size())) return LB_ERR;
      return Insert(window, *box, int(wParam), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: {
      if (wParam >= box->items.size()) return LB_ERR;
      box->items.erase(box->items.begin() + int(wParam));
      // The selection follows its item: selected 4 becomes 3 when item 1 goes, and deleting the
      // selected item leaves none.
      if (box->selected == int(wParam))
        box->selected = -1;
      else if (box->selected > int(wParam))
        --box->selected;
      Changed(window, *box);
      return LRESULT(box->items.size());
    }
    case LB_RESETCONTENT:
      box->items.clear();
      box->selected = -1;
      box->top = 0;
      Changed(window, *box);
      return 0;
    case LB_GETCOUNT:
      return LRESULT(box->items.size());
    case LB_GETCURSEL:
      return box->selected;
    case LB_SETCURSEL: {
      int index = int(wParam);
      if (index < 0 || index >= int(box->items.size())) {
        box->selected = -1;
        Changed(window, *box);
        return LB_ERR;  // also for -1, which clears the selection, as Windows answers
      }
      box->selected = index;
      // Comes before Changed, which passes the new top on to the scroll bar.
      EnsureVisible(window, *box, index);
      Changed(window, *box);
      return index;
    }
    case LB_GETTEXT:
      return CopyText(*box, wParam, lParam);
    case LB_GETTEXTLEN:
      return wParam < box->items.size() ? LRESULT(box->items[wParam].text.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(*box, int(wParam), reinterpret_cast<const char*>(lParam),
                  message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int found = Find(*box, int(wParam), reinterpret_cast<const char*>(lParam), false);
      if (found < 0) return LB_ERR;
      // Goes through LB_SETCURSEL so that selecting and scrolling stay in one place; the answer is
      // the index found.
      return SendMessage(window, LB_SETCURSEL, found, 0);
    }
    case LB_GETTOPINDEX:
      return box->top;
    case LB_SETTOPINDEX:
      // An empty list accepts any index, as the clamp in UpdateScroll turns it into 0.
      if (wParam >= box->items.size() && !box->items.empty()) return LB_ERR;
      box->top = int(wParam);
      Changed(window, *box);
      return 0;
    case LB_GETITEMDATA:
      return wParam < box->items.size() ? box->items[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
      if (wParam >= box->items.size()) return LB_ERR;
      box->items[wParam].data = lParam;
      return 0;
    case LB_GETITEMHEIGHT:
      return ItemHeight(window, *box);
    case LB_GETITEMRECT: {
      if (wParam >= box->items.size() || lParam == 0) return LB_ERR;
      RECT client;
      GetClientRect(window, &client);
      int height = ItemHeight(window, *box);
      // Rows above the top one get negative coordinates: index 1 with top 3 and height 13 starts
      // at -26.
      int y = (int(wParam) - box->top) * height;
      *reinterpret_cast<RECT*>(lParam) = RECT{client.left, y, client.right, y + height};
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace taviro::ctl

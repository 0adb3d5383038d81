// The "EDIT" class, single line: caret, selection by mouse and keyboard, clipboard, the limit and
// the modified flag. The text rules live in edit_text.cpp; this file is the window around them.
#include "platform/controls/controls_internal.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/edit_text.h"
#include "platform/user/dialog_internal.h"
#include "platform/win32.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace taviro::ctl {

namespace {

constexpr int kMargin = 1;  // pixels between the frame and the text

// One field's state, held by the window's control data and gone when the window is destroyed.
// Pointers to it must be looked up again after any call that lets the parent run code.
struct Edit {
  EditText model;
  int scroll = 0;  // pixels of text scrolled out at the left
  // Null leaves the DC's own font in place. The field selects this font but does not delete it.
  HFONT font = nullptr;
  bool selecting = false;  // the mouse is captured for a selection
};

// Null once the window or its record is gone, which is how code here checks that the field
// survived a notification.
Edit* Find(HWND window) {
  return ControlState<Edit>(window);
}

LONG Style(HWND window) {
  return GetWindowLong(window, GWL_STYLE);
}

bool HasFrame(HWND window) {
  return (Style(window) & WS_BORDER) || (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

// The frame is drawn inside the client area unless the window core already keeps a border
// outside it.
int FrameInset(HWND window) {
  if (!HasFrame(window)) return 0;
  RECT w, c;
  GetWindowRect(window, &w);
  GetClientRect(window, &c);
  // The client rectangle starts at 0, 0, so its right and bottom are its size. A window 100 wide
  // with a client 98 wide already has a border and gets inset 0; equal sizes give 2, the thickness
  // of DrawSunkenEdge.
  bool coreBorder = (w.right - w.left) > c.right || (w.bottom - w.top) > c.bottom;
  return coreBorder ? 0 : 2;
}

// Where text may be drawn, in client coordinates.
RECT TextArea(HWND window) {
  RECT c;
  GetClientRect(window, &c);
  int inset = FrameInset(window);
  return {c.left + inset + kMargin, c.top + inset, c.right - inset - kMargin, c.bottom - inset};
}

// The masked string has as many bytes as the text, so caret and selection positions in the model
// also fit what is shown.
std::string Displayed(HWND window, const std::string& text) {
  if (Style(window) & ES_PASSWORD) return std::string(text.size(), '*');
  return text;
}

// A screen DC of the field with its font, for measuring.
class MeasureDC {
 public:
  MeasureDC(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
    if (dc_ && font) old_ = SelectObject(dc_, font);
  }
  // The previous font is selected back before the DC is released, so the field's font is not left
  // selected in it.
  ~MeasureDC() {
    if (!dc_) return;
    if (old_) SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// Width of the first count bytes. Without a DC it is 0, so a failed GetDC makes measurements zero
// instead of stopping the caller.
int Width(HDC dc, const std::string& text, size_t count) {
  if (!dc || count == 0) return 0;
  SIZE size = {0, 0};
  GetTextExtentPoint32(dc, text.c_str(), (int)count, &size);
  return size.cx;
}

int TextWidthOf(HWND window, Edit& e, const std::string& text) {
  MeasureDC dc(window, e.font);
  std::string shown = Displayed(window, text);
  return Width(dc.get(), shown, shown.size());
}

// The character boundary nearest to x (client coordinates).
size_t HitTest(HWND window, Edit& e, int x) {
  RECT area = TextArea(window);
  MeasureDC dc(window, e.font);
  std::string shown = Displayed(window, e.model.text);
  // Turns the window coordinate into a distance from the start of the text, adding what is
  // scrolled out at the left.
  int target = x - area.left + e.scroll;
  int previous = 0;
  for (size_t i = 1; i <= shown.size(); ++i) {
    int w = Width(dc.get(), shown, i);
    // The border between two positions is the middle of the character. With characters 10 wide and
    // target 14, i = 1 compares with 5 and goes on, i = 2 compares with 15 and returns 1.
    if (target < (previous + w) / 2) return i - 1;
    previous = w;
  }
  return shown.size();
}

// Keeps the caret inside the visible part; without ES_AUTOHSCROLL the text never scrolls.
void ShowCaretPosition(HWND window, Edit& e) {
  if (!(Style(window) & ES_AUTOHSCROLL)) {
    e.scroll = 0;
    return;
  }
  RECT area = TextArea(window);
  int visible = area.right - area.left;
  if (visible <= 1) return;
  MeasureDC dc(window, e.font);
  std::string shown = Displayed(window, e.model.text);
  int caretX = Width(dc.get(), shown, e.model.caret);
  // A caret beyond the right edge is brought back with a quarter of the width to spare. With
  // visible 100, caretX 150 and scroll 0, scroll becomes 76 and the caret shows at 74.
  if (caretX - e.scroll > visible - 1) e.scroll = caretX - visible + 1 + visible / 4;
  if (caretX < e.scroll) e.scroll = caretX - visible / 4;
  int total = Width(dc.get(), shown, shown.size());
  // Limits the blank space after the text: if the total width is also 150, the 76 above drops to
  // 51 and the caret shows at 99. For short text this limit is negative, so the clamp to zero has
  // to come last.
  if (e.scroll > total - visible + 1) e.scroll = total - visible + 1;
  if (e.scroll < 0) e.scroll = 0;
}

// SendMessage returns after the parent has handled the code, and the parent may destroy the field
// meanwhile. Callers that still need the field afterwards must call Find.
void Notify(HWND window, WORD code) {
  HWND parent = GetParent(window);
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), (LPARAM)window);
}

// Keeps the window core's copy of the text (what GetWindowText of the core and window dumps
// read without a message) equal to the field's own.
void SyncCoreText(HWND window, Edit& e) {
  // Calls DefWindowProc directly; sending WM_SETTEXT would come back to EditWndProc, whose handler
  // calls Changed and so this function again.
  DefWindowProc(window, WM_SETTEXT, 0, (LPARAM)e.model.text.c_str());
}

// Follows each edit of the text. The core's copy, the scroll and the repaint request are settled
// before the parent hears of it, so a handler that reads the field sees the new text. EN_CHANGE is
// skipped if the EN_UPDATE handler destroyed the window.
void Changed(HWND window, Edit& e) {
  SyncCoreText(window, e);
  ShowCaretPosition(window, e);
  InvalidateRect(window, nullptr, FALSE);
  Notify(window, EN_UPDATE);
  if (Find(window)) Notify(window, EN_CHANGE);
}

// For a new caret, selection or width with the same text: scrolls and repaints, but sends the
// parent nothing.
void Moved(HWND window, Edit& e) {
  ShowCaretPosition(window, e);
  InvalidateRect(window, nullptr, FALSE);
}

// A user's insertion: obeys the limit and, without ES_AUTOHSCROLL, the visible width.
void Insert(HWND window, Edit& e, std::string insert) {
  LONG style = Style(window);
  if (style & ES_READONLY) return;
  if (style & ES_NUMBER) {
    // One character that is no digit rejects the whole insertion, so pasting "12a" inserts
    // nothing.
    for (char c : insert)
      if (c < '0' || c > '9') return;
  }
  if (style & ES_UPPERCASE)
    for (char& c : insert) c = (char)toupper((unsigned char)c);
  if (style & ES_LOWERCASE)
    for (char& c : insert) c = (char)tolower((unsigned char)c);
  // The edit is tried on a copy, so the field keeps its text and selection if the result cannot be
  // used.
  EditText trial = e.model;
  EditChange change = ReplaceSelection(trial, insert, true);
  if (!(style & ES_AUTOHSCROLL)) {
    RECT area = TextArea(window);
    int room = area.right - area.left - 1;
    size_t keep = insert.size();
    // Drops bytes from the end of the insertion until the result fits. Each round starts again
    // from the untouched model, because the previous attempt has already replaced the selection in
    // trial. If "abcd" is pasted where "ab" just fits, keep ends at 2.
    while (TextWidthOf(window, e, trial.text) > room && keep > 0) {
      --keep;
      trial = e.model;
      change = ReplaceSelection(trial, std::string_view(insert).substr(0, keep), true);
      change.truncated = true;
    }
    // The text can be too wide even with nothing inserted, since WM_SETTEXT does not check the
    // width; the field then stays as it was.
    if (TextWidthOf(window, e, trial.text) > room) return;
  }
  if (!change.changed) {
    if (change.truncated) Notify(window, EN_MAXTEXT);
    return;
  }
  e.model = trial;
  Changed(window, e);
  // EN_MAXTEXT comes after EN_UPDATE and EN_CHANGE, and goes out only if the field outlived them.
  if (change.truncated && Find(window)) Notify(window, EN_MAXTEXT);
}

void Erase(HWND window, Edit& e, bool forward) {
  if (Style(window) & ES_READONLY) return;
  if (DeleteCharacter(e.model, forward).changed) Changed(window, e);
}

void Copy(HWND window, Edit& e) {
  if (Style(window) & ES_PASSWORD) return;
  if (HasSelection(e.model)) SetClipboardText(SelectedText(e.model));
}

void Cut(HWND window, Edit& e) {
  if (Style(window) & ES_READONLY) return;
  Copy(window, e);
  // Copying has to come first, as Erase changes the text that is copied. The check matters because
  // Erase without a selection acts as Backspace and would remove a character.
  if (HasSelection(e.model)) Erase(window, e, false);
}

void Paste(HWND window, Edit& e) {
  Insert(window, e, GetClipboardText());
}

void KeyDown(HWND window, Edit& e, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  EditText& m = e.model;
  switch (key) {
    case VK_LEFT: {
      // Control takes precedence over the selection. With 2 to 5 selected, plain Left goes to 2,
      // whichever end the caret is at. The test for zero keeps the unsigned position from
      // wrapping.
      size_t to = control                       ? WordLeft(m, m.caret)
                  : (!shift && HasSelection(m)) ? SelectionStart(m)
                  : m.caret > 0                 ? m.caret - 1
                                                : 0;
      MoveCaret(m, to, shift);
      Moved(window, e);
      break;
    }
    case VK_RIGHT: {
      // The mirror of Left: plain Right with 2 to 5 selected goes to 5, not one past the caret.
      size_t to = control                       ? WordRight(m, m.caret)
                  : (!shift && HasSelection(m)) ? SelectionEnd(m)
                                                : m.caret + 1;
      MoveCaret(m, to, shift);
      Moved(window, e);
      break;
    }
    case VK_HOME:
      MoveCaret(m, 0, shift);
      Moved(window, e);
      break;
    case VK_END:
      MoveCaret(m, m.text.size(), shift);
      Moved(window, e);
      break;
    case VK_DELETE:
      if (shift)
        Cut(window, e);
      else
        Erase(window, e, true);
      break;
    case VK_INSERT:
      if (shift)
        Paste(window, e);
      else if (control)
        Copy(window, e);
      break;
    default:
      // Letters without Control are left to WM_CHAR, which does the inserting.
      if (!control) break;
      if (key == 'A') {
        SelectAll(m);
        Moved(window, e);
      } else if (key == 'C') {
        Copy(window, e);
      } else if (key == 'X') {
        Cut(window, e);
      } else if (key == 'V') {
        Paste(window, e);
      }
      break;
  }
}

void Paint(HWND window, Edit& e, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  bool disabled = !IsWindowEnabled(window);
  bool readOnly = (Style(window) & ES_READONLY) != 0;
  // Font, colours, background mode and clipping all change below; the RestoreDC at the end undoes
  // them together.
  int saved = SaveDC(dc);
  if (e.font) SelectObject(dc, e.font);
  // Windows asks for static colours for fields the user cannot change.
  HBRUSH brush =
      ControlColourBrush(window, dc, disabled || readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &client, brush);
  // Drawn before the clipping is narrowed to the text area, which would cut the frame off.
  if (FrameInset(window)) DrawSunkenEdge(dc, client);
  RECT area = TextArea(window);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // Centres the line: an area of 20 from y 2 with text 16 high gives y 4. Text taller than the
  // area starts at its top and loses its lower part to the clipping.
  int y = area.top + (area.bottom - area.top - tm.tmHeight) / 2;
  if (y < area.top) y = area.top;
  std::string shown = Displayed(window, e.model.text);
  int x0 = area.left - e.scroll;
  size_t s = SelectionStart(e.model), t = SelectionEnd(e.model);
  bool focused = GetFocus() == window;
  bool showSelection = s != t && (focused || (Style(window) & ES_NOHIDESEL));
  // Set after ControlColourBrush, so grey overrides the text colour chosen by the parent.
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  if (!showSelection) {
    TextOut(dc, x0, y, shown.c_str(), (int)shown.size());
  } else {
    // With a selection the text is drawn in three runs. Both borders are measured from the start
    // of the text, and the highlight is filled before the selected run goes over it.
    int xs = x0 + Width(dc, shown, s), xt = x0 + Width(dc, shown, t);
    TextOut(dc, x0, y, shown.c_str(), (int)s);
    FillSolid(dc, xs, y, xt, y + tm.tmHeight, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF normal = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(dc, xs, y, shown.c_str() + s, (int)(t - s));
    SetTextColor(dc, normal);
    TextOut(dc, xt, y, shown.c_str() + t, (int)(shown.size() - t));
  }
  // The caret is a painted one-pixel line, not a system caret, so moving it takes a repaint of the
  // field. At the right edge it is pulled in by one pixel to stay inside the clipping.
  if (focused && !disabled) {
    int cx = x0 + Width(dc, shown, e.model.caret);
    if (cx >= area.right) cx = area.right - 1;
    FillSolid(dc, cx, y, cx + 1, y + tm.tmHeight, GetSysColor(COLOR_WINDOWTEXT));
  }
  RestoreDC(dc, saved);
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Edit* e = ControlStateFor<Edit>(window, message);
  if (!e) return DefWindowProc(window, message, wParam, lParam);
  EditText& m = e->model;
  switch (message) {
    case WM_NCCREATE: {
      const CREATESTRUCT* cs = (const CREATESTRUCT*)lParam;
      // A name that is a resource id is no pointer to text and is skipped. The first text is set
      // without Changed, so the parent gets no notification during creation.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetEditText(m, cs->lpszName);
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_PAINT:
      return PaintControl(window, [&](HDC dc) { Paint(window, *e, dc); });
    case WM_ERASEBKGND:
      // Claims the background as erased: Paint fills the whole client area itself, and erasing
      // first would only add flicker.
      return 1;
    case WM_SIZE:
      Moved(window, *e);
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      e->font = (HFONT)wParam;
      ShowCaretPosition(window, *e);
      if (lParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return (LRESULT)e->font;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const char* text = (const char*)lParam;
      SetEditText(m, text ? text : "");
      // Lets the new text show from its start unless the caret position then requires scrolling.
      e->scroll = 0;
      Changed(window, *e);
      // The notifications in Changed may have destroyed the field, so it is looked up again. A
      // text set by the program ends up not counting as modified.
      if (Find(window)) Find(window)->model.modified = false;
      return TRUE;
    }
    case WM_GETTEXT: {
      // wParam is the buffer size including the final zero, and a size of 0 would wrap in wParam -
      // 1 below. A text of 10 bytes with size 5 copies 4 and returns 4.
      if (wParam == 0 || !lParam) return 0;
      size_t count = m.text.size() < wParam - 1 ? m.text.size() : wParam - 1;
      memcpy((char*)lParam, m.text.data(), count);
      ((char*)lParam)[count] = '\0';
      return (LRESULT)count;
    }
    case WM_GETTEXTLENGTH:
      return (LRESULT)m.text.size();
    case WM_SETFOCUS:
      taviro::dlg::NoteControlFocus(window);
      Moved(window, *e);
      Notify(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (e->selecting) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this procedure.
        e->selecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != window) SetFocus(window);
      // SetFocus leads to EN_SETFOCUS, and the parent may destroy the field there. From here on
      // the code uses e and not m, which could refer to a released record.
      e = Find(window);
      if (!e) return 0;
      size_t pos = HitTest(window, *e, MouseX(lParam));
      MoveCaret(e->model, pos, (wParam & MK_SHIFT) != 0);
      e->selecting = true;
      // Capture keeps mouse messages coming when the drag leaves the field; positions to its left
      // then arrive as negative coordinates.
      SetCapture(window);
      Moved(window, *e);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      size_t pos = HitTest(window, *e, MouseX(lParam));
      // Starts one past the clicked position, so a double click on the first letter of a word
      // finds that word and not the one before.
      size_t start = WordLeft(m, pos < m.text.size() ? pos + 1 : pos);
      // Blanks that WordRight passed over are taken off again: for "one two", an end of 4 goes
      // back to 3.
      size_t end = WordRight(m, start);
      while (end > start && (m.text[end - 1] == ' ' || m.text[end - 1] == '\t')) --end;
      m.anchor = start;
      m.caret = end;
      Moved(window, *e);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->selecting) {
        MoveCaret(m, HitTest(window, *e, MouseX(lParam)), true);
        Moved(window, *e);
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->selecting) {
        e->selecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    // Capture has gone to another window or been released, so the drag is over and there is
    // nothing left to release here.
    case WM_CAPTURECHANGED:
      e->selecting = false;
      return 0;
    case WM_KEYDOWN:
      KeyDown(window, *e, wParam);
      return 0;
    case WM_CHAR: {
      // Backspace is handled here, while Delete comes through WM_KEYDOWN. 0x7F, which
      // Ctrl+Backspace produces, is kept out of the text.
      unsigned char c = (unsigned char)wParam;
      if (c == '\b') {
        Erase(window, *e, false);
      } else if (c >= 0x20 && c != 0x7F) {
        Insert(window, *e, std::string(1, (char)c));
      }
      return 0;  // other control characters (Ctrl+A, Ctrl+C ... Tab, Enter) insert nothing
    }
    case WM_CUT:
      Cut(window, *e);
      return 0;
    case WM_COPY:
      Copy(window, *e);
      return 0;
    case WM_PASTE:
      Paste(window, *e);
      return 0;
    case WM_CLEAR:
      // Without a selection, Erase would remove the character before the caret.
      if (HasSelection(m)) Erase(window, *e, false);
      return 0;
    case EM_GETSEL: {
      DWORD start = (DWORD)SelectionStart(m), end = (DWORD)SelectionEnd(m);
      if (wParam) *(DWORD*)wParam = start;
      if (lParam) *(DWORD*)lParam = end;
      // The packed result has 16 bits for each end and caps them at 0xFFFF; the pointers receive
      // the full values. For 10 to 70000 the high word is 0xFFFF. The DWORD cast prevents sign
      // extension in a 64-bit result.
      return (LRESULT)(DWORD)MAKELONG(start > 0xFFFF ? 0xFFFF : start, end > 0xFFFF ? 0xFFFF : end);
    }
    case EM_SETSEL:
      // The casts through int keep -1 negative even if it arrives as 0xFFFFFFFF in a 64-bit
      // parameter.
      SetSelection(m, (long)(int)wParam, (long)(int)lParam);
      Moved(window, *e);
      return 0;
    case EM_REPLACESEL: {
      const char* text = (const char*)lParam;
      // Goes straight to the model and not through Insert, so the read-only, digit, case and width
      // rules for user input do not apply here.
      EditChange change = ReplaceSelection(m, text ? text : "", true);
      if (change.changed) Changed(window, *e);
      return 0;
    }
    case EM_GETMODIFY:
      return m.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      m.modified = wParam != 0;
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already in the field is not shortened.
      m.limit = wParam == 0 ? kMaxEditLimit : (size_t)wParam;
      return 0;
    case EM_GETLIMITTEXT:
      return (LRESULT)m.limit;
    case EM_LINELENGTH:
      return (LRESULT)m.text.size();
    case EM_GETLINECOUNT:
      return 1;
    case EM_SCROLLCARET:
      Moved(window, *e);
      return TRUE;
    case EM_CANUNDO:
      return FALSE;
    case EM_SETREADONLY: {
      LONG style = Style(window);
      // The style bit is the only record of this state. Insert, Erase and Paint read it afresh, so
      // a repaint is enough to bring the colours into line.
      SetWindowLong(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace taviro::ctl

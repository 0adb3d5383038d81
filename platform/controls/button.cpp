// The "BUTTON" class: push buttons, default push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons, drawn in the classic 3-D look.
#include "platform/controls/controls_internal.h"
#include "platform/controls/draw3d.h"
#include "platform/user/dialog_internal.h"
#include "platform/win32.h"

#include <strings.h>
#include <memory>

namespace taviro::ctl {

namespace {

// Runs the button controls: it keeps a small state per window, turns mouse and key messages into
// clicks, and paints by the type bits of the window style. A mouse press sets pushed and captures
// the mouse, moves switch pushed off and on, and a release over the button calls Click, which
// updates the auto types and sends WM_COMMAND to the parent. SetPushed and SetCheck store the new
// value before they ask for a repaint, since painting reads it. The type is read from the style
// for each message, so BM_SETSTYLE takes effect at once.
struct Button {
  UINT check = BST_UNCHECKED;
  bool pushed = false;     // drawn pressed (mouse held inside, Space held, BM_SETSTATE)
  bool tracking = false;   // the mouse is captured after a press
  bool spaceDown = false;  // Space went down on this button
  HFONT font = nullptr;
};

// Asked again after calls that can run other handlers, since a pointer fetched earlier may no
// longer be valid if the window was destroyed there.
Button* Find(HWND window) {
  return ControlState<Button>(window);
}

UINT TypeOf(HWND window) {
  return (UINT)(GetWindowLong(window, GWL_STYLE) & BS_TYPEMASK);
}

bool IsCheckType(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}
bool IsRadioType(UINT type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The device context with the button's font selected; restores the DC's state on release.
class FontScope {
 public:
  // SaveDC runs before the font is selected, so RestoreDC brings back the old font as well as the
  // colours the painting changed. A null font leaves the DC's own font in use.
  FontScope(HDC dc, HFONT font) : dc_(dc), saved_(SaveDC(dc)) {
    if (font) SelectObject(dc, font);
  }
  ~FontScope() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

void PaintPush(HWND window, Button& b, HDC dc, const RECT& client) {
  ControlColourBrush(window, dc, WM_CTLCOLORBTN);  // the parent may set the text colour
  bool focused = GetFocus() == window;
  bool disabled = !IsWindowEnabled(window);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT r = client;
  if (TypeOf(window) == BS_DEFPUSHBUTTON) {
    DrawFrame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    // The default button's dark frame takes one pixel on each side, so the 3-D edge is drawn
    // inside it.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (b.pushed)
    DrawPressedEdge(dc, r);
  else
    DrawRaisedEdge(dc, r);
  char text[256];
  ReadWindowText(window, text, sizeof text);
  RECT textRect = {client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  if (b.pushed) OffsetRect(&textRect, 1, 1);
  if (!disabled) SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawControlText(dc, text, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, disabled);
  if (focused) {
    RECT focus = {client.left + 4, client.top + 4, client.right - 4, client.bottom - 4};
    DrawFocusRect(dc, &focus);
  }
}

void PaintCheckOrRadio(HWND window, Button& b, HDC dc, const RECT& client, bool radio) {
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  bool disabled = !IsWindowEnabled(window);
  bool leftText = (GetWindowLong(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
  int glyph = radio ? 12 : 13;
  int glyphX = leftText ? client.right - glyph : client.left;
  // Centred in height: a client area 20 high with a 13 pixel glyph puts it 3 pixels below the top.
  int glyphY = client.top + (client.bottom - client.top - glyph) / 2;
  bool faceInside = b.pushed || disabled;
  // An indeterminate box is drawn as marked but with the disabled look, which tells it from a
  // checked one; a radio button shows any nonzero check as marked.
  if (radio)
    DrawRadioGlyph(dc, glyphX, glyphY, b.check != BST_UNCHECKED, faceInside, disabled);
  else
    DrawCheckBoxGlyph(dc, glyphX, glyphY, b.check != BST_UNCHECKED, faceInside,
                      disabled || b.check == BST_INDETERMINATE);
  char text[256];
  ReadWindowText(window, text, sizeof text);
  RECT textRect = client;
  if (leftText)
    textRect.right = glyphX - 4;
  else
    textRect.left = glyphX + glyph + 4;
  DrawControlText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, disabled);
  if (GetFocus() == window && text[0]) {
    RECT extent = textRect;
    // DT_CALCRECT measures without drawing and leaves the rectangle at the top, so the centred
    // position is worked out here. With 20 pixels of room and text 13 high, the text starts at 3
    // and the focus frame runs from 2 to 17.
    DrawText(dc, text, -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    int height = extent.bottom - extent.top;
    int top = textRect.top + (textRect.bottom - textRect.top - height) / 2;
    RECT focus = {extent.left - 1, top - 1, extent.right + 1, top + height + 1};
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(dc, &focus);
  }
}

void PaintGroupBox(HWND window, HDC dc, const RECT& client) {
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORSTATIC);
  bool disabled = !IsWindowEnabled(window);
  char text[256];
  ReadWindowText(window, text, sizeof text);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The window core keeps a parent's painting out of its children, so the box paints its own
  // inside; the controls within it lie above it and paint after it.
  FillRect(dc, &client, brush);
  RECT frame = client;
  // The top line runs through the middle of the caption: a 13 pixel font lowers it by 6.
  frame.top += tm.tmHeight / 2;
  DrawEtchedFrame(dc, frame);
  if (!text[0]) return;
  RECT extent = {client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
  DrawText(dc, text, -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // Clears the frame line behind the caption with two pixels to spare on each side; this must
  // follow the frame and precede the text.
  RECT behind = {extent.left - 2, client.top, extent.right + 2, client.top + tm.tmHeight};
  FillRect(dc, &behind, brush);
  DrawControlText(dc, text, extent, DT_LEFT | DT_SINGLELINE, disabled);
}

void PaintOwnerDrawn(HWND window, Button& b, HDC dc, const RECT& client, UINT action) {
  HBRUSH brush = ControlColourBrush(window, dc, WM_CTLCOLORBTN);
  // For a focus or select action the earlier picture stays, so the parent can redraw just what
  // changed.
  if (action == ODA_DRAWENTIRE) FillRect(dc, &client, brush);
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.CtlID = (UINT)GetDlgCtrlID(window);
  item.itemAction = action;
  if (b.pushed) item.itemState |= ODS_SELECTED;
  if (!IsWindowEnabled(window)) item.itemState |= ODS_DISABLED;
  if (GetFocus() == window) item.itemState |= ODS_FOCUS;
  item.hwndItem = window;
  item.hDC = dc;
  item.rcItem = client;
  HWND parent = GetParent(window);
  if (parent) SendMessage(parent, WM_DRAWITEM, (WPARAM)item.CtlID, (LPARAM)&item);
}

void Paint(HWND window, Button& b, HDC dc, UINT action) {
  RECT client;
  GetClientRect(window, &client);
  FontScope scope(dc, b.font);
  UINT type = TypeOf(window);
  if (type == BS_OWNERDRAW)
    PaintOwnerDrawn(window, b, dc, client, action);
  else if (type == BS_GROUPBOX)
    PaintGroupBox(window, dc, client);
  else if (IsCheckType(type))
    PaintCheckOrRadio(window, b, dc, client, false);
  else if (IsRadioType(type))
    PaintCheckOrRadio(window, b, dc, client, true);
  else
    PaintPush(window, b, dc, client);
}

// A change of the pressed or focus state: owner-drawn buttons get WM_DRAWITEM at once with
// that action, as Windows does; the others repaint with the next WM_PAINT.
void Redraw(HWND window, Button& b, UINT action) {
  if (TypeOf(window) == BS_OWNERDRAW && IsWindowVisible(window)) {
    HDC dc = GetDC(window);
    if (dc) {
      Paint(window, b, dc, action);
      ReleaseDC(window, dc);
    }
    return;
  }
  InvalidateRect(window, nullptr, FALSE);
}

void SetPushed(HWND window, Button& b, bool pushed) {
  // Mouse moves and repeated Space presses call this again and again; equal values stop here
  // without a redraw.
  if (b.pushed == pushed) return;
  b.pushed = pushed;
  Redraw(window, b, ODA_SELECT);
}

// The first and the last sibling of the group that window belongs to (WS_GROUP starts one).
void GroupBounds(HWND window, HWND* first, HWND* last) {
  HWND start = window;
  // Walks back to the nearest sibling with WS_GROUP, window itself included, or else to the first
  // sibling. With A, B, C, D where A and D carry the style, C gives A to C.
  while (!(GetWindowLong(start, GWL_STYLE) & WS_GROUP)) {
    HWND previous = GetWindow(start, GW_HWNDPREV);
    if (!previous) break;
    start = previous;
  }
  HWND end = window;
  for (HWND next = GetWindow(end, GW_HWNDNEXT);
       next && !(GetWindowLong(next, GWL_STYLE) & WS_GROUP); next = GetWindow(next, GW_HWNDNEXT))
    end = next;
  *first = start;
  *last = end;
}

void SetCheck(HWND window, Button& b, UINT check) {
  // The parent is not told here, so BM_SETCHECK from a program causes no BN_CLICKED.
  if (b.check == check) return;
  b.check = check;
  InvalidateRect(window, nullptr, FALSE);
}

// What a completed click does: auto buttons change their mark, then the parent hears of it.
void Click(HWND window) {
  Button* b = Find(window);
  if (!b) return;
  UINT type = TypeOf(window);
  if (type == BS_AUTOCHECKBOX) {
    SetCheck(window, *b, b->check ? BST_UNCHECKED : BST_CHECKED);
  } else if (type == BS_AUTO3STATE) {
    // Unchecked is 0, checked 1, indeterminate 2, and (2 + 1) % 3 is 0 again.
    SetCheck(window, *b, (b->check + 1) % 3);
  } else if (type == BS_AUTORADIOBUTTON) {
    HWND first, last;
    GroupBounds(window, &first, &last);
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
      // The low style bits mean something else in other classes, so an equal number does not prove
      // a radio button; the class name decides.
      if (w != window && TypeOf(w) == BS_AUTORADIOBUTTON) {
        char name[16] = "";
        GetClassName(w, name, sizeof name);
        if (strcasecmp(name, "BUTTON") == 0) SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      if (w == last) break;
    }
    SetCheck(window, *b, BST_CHECKED);
  }
  // Sent last: the mark is already new when the parent reads it, and nothing here touches the
  // state afterwards, as the handler may destroy the button.
  HWND parent = GetParent(window);
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED), (LPARAM)window);
}

// Tells the dialog manager how to treat the control: which push button is the default, which
// buttons are radio buttons, and that a group box is mere decoration.
LRESULT DialogCode(UINT type) {
  switch (type) {
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Button* b = ControlStateFor<Button>(window, message);
  if (!b) return DefWindowProc(window, message, wParam, lParam);
  UINT type = TypeOf(window);
  switch (message) {
    case WM_PAINT:
      return PaintControl(window, [&](HDC dc) { Paint(window, *b, dc, ODA_DRAWENTIRE); });
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole button
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      b->font = (HFONT)wParam;
      if (lParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return (LRESULT)b->font;
    case WM_GETDLGCODE:
      return DialogCode(type);
    case WM_NCHITTEST:
      // A group box only frames the controls inside it: the mouse goes to the window below.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
      taviro::dlg::NoteControlFocus(window);
      Redraw(window, *b, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (b->tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here; with tracking
        // off that handler does nothing.
        b->tracking = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      b->spaceDown = false;
      // Set directly, not through SetPushed, so that one redraw with ODA_FOCUS serves both
      // changes. With spaceDown cleared, a later release of Space makes no click.
      b->pushed = false;
      Redraw(window, *b, ODA_FOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Radio and owner-drawn buttons report the second click of a double click as such;
      // the others take it as one more click.
      if (type == BS_OWNERDRAW || IsRadioType(type)) {
        if (HWND parent = GetParent(window))
          SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_DBLCLK),
                      (LPARAM)window);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      if (GetFocus() != window) SetFocus(window);
      // SetFocus runs focus handlers that may destroy this window; b must not be used then.
      if (!Find(window)) return 0;
      SetCapture(window);
      b->tracking = true;
      SetPushed(window, *b, true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking) {
        RECT client;
        GetClientRect(window, &client);
        POINT p = {MouseX(lParam), MouseY(lParam)};
        SetPushed(window, *b, PtInRect(&client, p) != 0);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        b->tracking = false;
        // Read before SetPushed clears it: a release outside the button ends the press with no
        // click.
        bool inside = b->pushed;
        SetPushed(window, *b, false);
        if (GetCapture() == window) ReleaseCapture();
        if (inside) Click(window);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture: the press is dropped without a click.
      if (b->tracking && (HWND)lParam != window) {
        b->tracking = false;
        SetPushed(window, *b, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Space is ignored during a mouse press, so the two ways of pressing do not mix.
      if (wParam == VK_SPACE && type != BS_GROUPBOX && !b->tracking) {
        b->spaceDown = true;
        SetPushed(window, *b, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b->spaceDown) {
        b->spaceDown = false;
        bool wasPushed = b->pushed;
        SetPushed(window, *b, false);
        if (wasPushed) Click(window);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == ' ') return 0;
      break;
    case BM_GETCHECK:
      // A style change can leave an old mark in check, so types without a mark report unchecked.
      return IsCheckType(type) || IsRadioType(type) ? b->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (IsCheckType(type) || IsRadioType(type)) {
        UINT check = (UINT)wParam;
        // Values above 2 count as checked, 7 becoming 1; the next test turns 2 into 1 for types
        // with two states.
        if (check > BST_INDETERMINATE) check = BST_CHECKED;
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
          check = BST_CHECKED;
        SetCheck(window, *b, check);
      }
      return 0;
    case BM_GETSTATE:
      return (LRESULT)(b->check | (b->pushed ? BST_PUSHED : 0) |
                       (GetFocus() == window ? BST_FOCUS : 0));
    case BM_SETSTATE:
      SetPushed(window, *b, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLong(window, GWL_STYLE);
      // Replaces the 16 button style bits and keeps the window bits above them: 0x50010000 with
      // wParam 1 becomes 0x50010001.
      SetWindowLong(window, GWL_STYLE, (LONG)((style & ~0xFFFF) | (wParam & 0xFFFF)));
      if (lParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(window)) Click(window);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace taviro::ctl

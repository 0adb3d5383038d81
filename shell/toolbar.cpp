/*
 * Builds the tool bar's controls and keeps them in step with the current list entry. Clicks reach
 * ToolWndProc as WM_COMMAND: a navigation button becomes a command for DispatchCommand, and a tag
 * box goes to ToggleCurrentTag, which changes the entry and then sets the boxes from it. The boxes
 * of the tool bar and the tool dialog thus follow the entry, while the comment field holds typed
 * text of its own until StoreComment writes it back. The glyph bitmap and the face brush are made
 * in WM_CREATE and freed in WM_DESTROY.
 */
#include "shell/toolbar.h"
#include "shell/edges.h"

#include "list/picture_list.h"
#include "resources/resource.h"
#include "shell/shell.h"
#include "shell/statusbar.h"

#include <cstdio>

// The order of the rows matters: the first four are indexed by control id minus IDC_TB_FIRST and
// pick their glyphs by the same number, and the tag boxes follow from row 4. A tag box has command
// 0 because its click never goes through DispatchCommand.
ToolButton toolButtons[kToolButtonCount] = {
    {BS_OWNERDRAW, IDC_TB_FIRST, IDM_FIRSTPICTURE, nullptr},
    {BS_OWNERDRAW, IDC_TB_PREVIOUS, IDM_PREVIOUSPICTURE, nullptr},
    {BS_OWNERDRAW, IDC_TB_NEXT, IDM_NEXTPICTURE, nullptr},
    {BS_OWNERDRAW, IDC_TB_LAST, IDM_LASTPICTURE, nullptr},
    {BS_AUTOCHECKBOX, IDC_TAG0, 0, nullptr},
    {BS_AUTOCHECKBOX, IDC_TAG1, 0, nullptr},
    {BS_AUTOCHECKBOX, IDC_TAG2, 0, nullptr},
    {BS_AUTOCHECKBOX, IDC_TAG3, 0, nullptr},
};
HBITMAP glyphBitmap = nullptr;
HBRUSH faceBrush = nullptr;

constexpr int kCommentRead = kCommentMax + 1;  // the field's text is read into 80 characters

// Returns 0, with no control made, when the glyph bitmap cannot be loaded. Sizes are taken once,
// from the client area as it is now.
int CreateToolControls(HWND toolBar, HINSTANCE instance) {
  glyphBitmap = LoadBitmap(instance, MAKEINTRESOURCE(IDB_TOOLBAR));
  if (glyphBitmap == nullptr) return 0;
  RECT client;
  GetClientRect(toolBar, &client);
  int cw = client.right - client.left;
  int ch = client.bottom - client.top;
  for (int k = 0; k < 4; ++k) {
    ToolButton& row = toolButtons[k];
    row.window = CreateWindow(
        "BUTTON", "", row.style | WS_CHILD | WS_VISIBLE, 20 * k, 0, 20, ch, toolBar,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.controlId)), instance, nullptr);
  }
  // The boxes start at 92, 132, 172 and 212; the last ends at 252, where the comment field begins.
  for (int t = 0; t < 4; ++t) {
    ToolButton& row = toolButtons[4 + t];
    char caption[8];
    if (t == 0) {
      std::snprintf(caption, sizeof caption, "V");
    } else {
      std::snprintf(caption, sizeof caption, "%i", t);
    }
    row.window = CreateWindow(
        "BUTTON", caption, row.style | WS_CHILD | WS_VISIBLE, 92 + 40 * t, 2, 40, ch - 4, toolBar,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.controlId)), instance, nullptr);
  }
  // Wider than the bar on purpose: the bar clips it at its right edge.
  CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 252, 2, cw - 4, ch - 4, toolBar,
               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_TB_COMMENT)), instance, nullptr);
  return 1;
}

void DrawToolButton(HDC dc, HBITMAP glyphs, int index, const DRAWITEMSTRUCT* item) {
  RECT r = item->rcItem;
  // The face has to be painted before the glyph: SRCAND combines the glyph with what is already
  // there, so the last state's pixels would show through.
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (face != nullptr) {
    FillRect(dc, &r, face);
    DeleteObject(face);
  }
  bool pressed = (item->itemState & ODS_SELECTED) != 0;
  // Each button has two 16-pixel cells side by side in the bitmap, enabled and then disabled:
  // button 2 disabled is cut from x = (2 * 2 + 1) * 16 = 80.
  int column = (item->itemState & ODS_DISABLED) != 0 ? 1 : 0;
  COLORREF bottomRight = GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  COLORREF topLeft = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  DrawEdgeLines(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom - 1, r.left - 2,
                r.bottom - 1);
  DrawEdgeLines(dc, topLeft, r.right - 1, r.top, r.left, r.top, r.left, r.bottom);
  if (glyphs == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, glyphs);
  int shift = pressed ? 1 : 0;
  // The white ground of a glyph keeps the face; its black and grey pixels darken it.
  BitBlt(dc, (r.left + r.right) / 2 - 8 + shift, (r.top + r.bottom) / 2 - 8 + shift, 16, 16, memory,
         (2 * index + column) * 16, 0, SRCAND);
  // The shared bitmap has to leave this DC, or it could not be selected at the next draw nor
  // deleted in WM_DESTROY.
  SelectObject(memory, old);
  DeleteDC(memory);
}

// first and last are rows of toolButtons, both included and cut to the table's ends. Rows without
// a window, as before WM_CREATE and after WM_DESTROY, are passed over.
void EnableNavigation(int first, int last, BOOL enable) {
  if (first < 0) first = 0;
  if (last >= kToolButtonCount) last = kToolButtonCount - 1;
  for (int i = first; i <= last; ++i) {
    if (toolButtons[i].window != nullptr) EnableWindow(toolButtons[i].window, enable);
  }
}

// index names the entry the typed text belongs to. Call this before ShowComment fills the field
// for another entry, since that replaces the text and clears the modified flag tested here.
void StoreComment(HWND toolBar, int index) {
  HWND field = GetDlgItem(toolBar, IDC_TB_COMMENT);
  if (field == nullptr) return;
  if (!SendMessage(field, EM_GETMODIFY, 0, 0)) return;
  char text[kCommentRead];
  text[0] = '\0';
  GetWindowText(field, text, sizeof text);
  // When SetComment fails the modified flag stays set, so a later call tries again.
  if (text[0] == '\0' || !SetComment(index, text)) return;
  // A comment typed is a change to the list like a tag set; once stored it is not stored again.
  pictureList.dirty = true;
  SendMessage(field, EM_SETMODIFY, FALSE, 0);
}

// The order of the tests guards the indexing: current is used only once it is known to lie in the
// list. A slot inside the list may still be empty.
static bool HasCurrentEntry(void) {
  return pictureList.entries != nullptr && pictureList.current >= 0 &&
         pictureList.current < pictureList.count &&
         pictureList.entries[pictureList.current] != nullptr;
}

// The tag boxes of the tool bar or the tool dialog: the current entry's tags, all clear without
// one.
static void ShowTagBoxes(HWND window) {
  const ListEntry* slot = HasCurrentEntry() ? &pictureList.entries[pictureList.current] : nullptr;
  for (int t = 0; t < kTagCount; ++t) {
    // Setting a mark from here sends no click back, so this cannot run into ToggleCurrentTag
    // again.
    bool on = slot != nullptr && GetTag(slot, t) == 1;
    CheckDlgButton(window, IDC_TAG0 + t, on ? BST_CHECKED : BST_UNCHECKED);
  }
}

static void ShowComment(HWND toolBar) {
  const char* comment = HasCurrentEntry() ? GetComment(pictureList.current) : nullptr;
  SetDlgItemText(toolBar, IDC_TB_COMMENT, comment != nullptr ? comment : "");
  // Setting the text clears the modified flag; said once more for any edit control.
  SendDlgItemMessage(toolBar, IDC_TB_COMMENT, EM_SETMODIFY, FALSE, 0);
}

static void PositionText(char* text, size_t size) {
  if (HasCurrentEntry()) {
    // current counts from 0 and the text from 1: entry 0 of 7 reads "1 of 7".
    std::snprintf(text, size, "%i of %i", pictureList.current + 1, pictureList.count);
  } else {
    text[0] = '\0';
  }
}

// dialogFlag 1 means window is the tool dialog, which shows the position; otherwise it is the tool
// bar, which shows the comment. Without a current entry everything stays as it was, pane 2
// included; ShowNewListState does the clearing.
void RefreshToolDialog(HWND window, int dialogFlag) {
  if (!HasCurrentEntry()) return;
  ShowTagBoxes(window);
  char position[32];
  PositionText(position, sizeof position);
  if (dialogFlag == 1) {
    SetDlgItemText(window, IDC_TD_POSITION, position);
  } else {
    ShowComment(window);
  }
  SetPaneText(2, position);
}

void ShowNewListState(void) {
  // The whole table, so the tag boxes are greyed along with the navigation buttons when there is
  // no list. The comment field is not in the table and stays as it is.
  EnableNavigation(0, kToolButtonCount - 1, pictureList.entries != nullptr ? TRUE : FALSE);
  if (toolBarWindow != nullptr) {
    ShowTagBoxes(toolBarWindow);
    ShowComment(toolBarWindow);
  }
  if (toolDialogWindow != nullptr) {
    ShowTagBoxes(toolDialogWindow);
    char position[32];
    PositionText(position, sizeof position);
    SetDlgItemText(toolDialogWindow, IDC_TD_POSITION, position);
  }
  // Nothing of the new list is on show yet.
  SetPaneText(2, "");
  if (pictureList.entries != nullptr && pictureList.fileName[0] != '\0') {
    SetStatusFileName(3, pictureList.fileName);
  } else {
    SetPaneText(3, "");
  }
}

void ToggleCurrentTag(int tag) {
  if (HasCurrentEntry()) {
    ListEntry* slot = &pictureList.entries[pictureList.current];
    // tag is 0 to 3 from ToolWndProc and is not checked here.
    SetTag(slot, tag, GetTag(slot, tag) == 0 ? 1 : 0);  // marks the list dirty
  }
  // The box clicked has toggled its own mark; both windows' boxes show the entry's tags (all
  // clear without one).
  if (toolBarWindow != nullptr) ShowTagBoxes(toolBarWindow);
  if (toolDialogWindow != nullptr) ShowTagBoxes(toolDialogWindow);
}

LRESULT CALLBACK ToolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const CREATESTRUCT* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      CreateToolControls(window, create->hInstance);
      faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
      break;
    }
    case WM_DESTROY:
      // The child controls still exist at this point. With the handles set to null, a late draw
      // leaves out the glyph and a colour request goes to DefWindowProc, so neither uses a deleted
      // object.
      if (glyphBitmap != nullptr) DeleteObject(glyphBitmap);
      if (faceBrush != nullptr) DeleteObject(faceBrush);
      glyphBitmap = nullptr;
      faceBrush = nullptr;
      for (ToolButton& row : toolButtons) row.window = nullptr;
      break;
    case WM_SYSCOLORCHANGE:
      // The controls' face follows the new button colour.
      if (faceBrush != nullptr) DeleteObject(faceBrush);
      // The old brush holds the old colour for good, so a new one is needed; the repaint then
      // makes the controls ask for it.
      faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_ERASEBKGND:
      FillButtonFace(window, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item != nullptr && item->hDC != nullptr) {
        // Only the four navigation buttons are drawn here; any other control id falls outside 0 to
        // 3.
        int index = static_cast<int>(item->CtlID) - IDC_TB_FIRST;
        if (index >= 0 && index < 4) DrawToolButton(item->hDC, glyphBitmap, index, item);
      }
      break;
    }
    case WM_COMMAND:
      // The whole parameter is compared: only clicks (notification code 0) count.
      if (wParam >= IDC_TAG0 && wParam <= IDC_TAG3) {
        // Taken even without a list: the box has already ticked itself, and ToggleCurrentTag is
        // what clears it again.
        ToggleCurrentTag(static_cast<int>(wParam) - IDC_TAG0);
      } else if (wParam >= IDC_TB_FIRST && wParam <= IDC_TB_LAST &&
                 pictureList.entries != nullptr) {
        // The id picks the row and the row the command: IDC_TB_NEXT is row 2 and sends
        // IDM_NEXTPICTURE.
        DispatchCommand(toolButtons[wParam - IDC_TB_FIRST].command, window, nullptr);
      }
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // The control paints its ground with this brush but does not own it; it stays ours to
      // delete.
      if (faceBrush != nullptr) return reinterpret_cast<LRESULT>(faceBrush);
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

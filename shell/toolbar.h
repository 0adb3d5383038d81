// The tool bar: four owner-drawn navigation buttons, four tag check boxes and the comment field;
// RefreshToolDialog brings it, or the tool dialog, up to date with the current entry.
#pragma once

#include "platform/win32.h"

constexpr int kToolButtonCount = 8;

struct ToolButton {
  DWORD style;
  DWORD controlId;
  WORD command;  // dispatcher command of the navigation buttons (rows 0 to 3)
  HWND window;
};

extern ToolButton toolButtons[kToolButtonCount];
extern HBITMAP glyphBitmap;
extern HBRUSH faceBrush;

LRESULT CALLBACK ToolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the controls were made, 0 when the glyph bitmap cannot be loaded (then none is made).
int CreateToolControls(HWND toolBar, HINSTANCE instance);
// Draws navigation button index (0 to 3) with its glyph.
void DrawToolButton(HDC dc, HBITMAP glyphs, int index, const DRAWITEMSTRUCT* item);
// Enables or disables the controls of rows first to last (0 to 7), both included.
void EnableNavigation(int first, int last, BOOL enable);
// Keeps an edited, non-empty comment field as the comment of entry index; a comment stored marks
// the list dirty and clears the field's modified flag.
void StoreComment(HWND toolBar, int index);
// dialogFlag 1: window is the tool dialog (position into 207); 0: the tool bar (comment into 200).
void RefreshToolDialog(HWND window, int dialogFlag);
// After a list was made, loaded or released: the tool bar's controls are enabled while there is
// a list, its boxes and comment field and the tool dialog's boxes and position show the current
// entry (all clear without a list), pane 2 is cleared and pane 3 names the list's file (blank for
// a list without one).
void ShowNewListState(void);
// Inverts tag (0 to 3) of the current entry, if there is one, and shows the entry's tags in the
// tool bar and the tool dialog (a box clicked without an entry goes back to clear).
void ToggleCurrentTag(int tag);

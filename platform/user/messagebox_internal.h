// Pieces of the message box that its sources share.
#pragma once

#include "platform/types.h"

namespace taviro::dlg {

constexpr int kMessageTextId = 0xFFFF;  // the id of a message box's text, as on Windows
constexpr int kIconSize = 32;

// Draws the icon of MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK with
// its upper left corner at (x, y); other values draw nothing.
void DrawMessageIcon(HDC dc, int x, int y, UINT icon);

}  // namespace taviro::dlg

#include "shell/view_turn.h"

#include "decode/formats.h"
#include "decode/orientation.h"
#include "resources/resource.h"
#include "shell/statusbar.h"
#include "shell/view.h"

#include <cstdio>

namespace {

// The stored orientation whose upright turn is the command's turn.
int OrientationOf(int command) {
  switch (command) {
    case IDM_ROTATERIGHT:
      return 6;  // stored a quarter turn anticlockwise: turned clockwise
    case IDM_ROTATELEFT:
      return 8;
    case IDM_FLIPHORIZONTAL:
      return 2;
    case IDM_FLIPVERTICAL:
      return 4;
    default:
      return 1;
  }
}

}  // namespace

void TurnView(HWND view, Picture* picture, int command) {
  int orientation = OrientationOf(command);
  if (picture->bitmap == nullptr || picture->pixels == nullptr || orientation == 1) return;
  Picture turned = *picture;
  // The turn works on its own record: the display objects stay with the picture on show until
  // the turned bitmap replaces them.
  if (TurnPictureUpright(&turned, orientation) != kLoadOk) {
    char text[160];
    std::snprintf(text, sizeof text, "Cannot turn the picture: %s",
                  DescribeLoadResult(kLoadNoMemory, nullptr));
    SetStatusText(text);
    return;
  }
  *picture = turned;
  HDC dc = GetWindowDC(view);
  int made = CreateDisplayBitmap(picture, dc);
  ReleaseDC(view, dc);
  if (!made) ReleaseDisplayObjects(picture);
  ShowPictureInfo(picture);
  RECT outer{};
  GetWindowRect(view, &outer);
  UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, picture);
  InvalidateRect(view, nullptr, TRUE);
}

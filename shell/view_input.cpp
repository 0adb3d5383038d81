#include "shell/view_input.h"

#include "shell/view.h"
#include "shell/view_zoomed.h"

constexpr int kPixelsPerWheelLine = 16;

namespace {

// Wheel turns below a notch (high-resolution wheels) add up until they make a pixel.
int wheelRest[2] = {0, 0};

// Whether the view had the focus when the main window last went inactive.
bool viewHadFocus = false;

// Ctrl with the wheel: turns below a notch add up until they make one zoom step.
int zoomWheelRest = 0;

// A drag that pans: where the button went down and the bar positions then.
struct Pan {
  bool active = false;
  POINT start{0, 0};
  int x = 0;
  int y = 0;
};
Pan pan;

bool HasBar(HWND view, int bar, int* low, int* high) {
  *low = *high = 0;
  GetScrollRange(view, bar, low, high);
  return *high > *low;
}

// Moves the bar's position by pixels (positive: towards the picture's far edge), as dragging
// its thumb there would.
void ScrollBy(HWND view, int bar, long long pixels, Picture* picture) {
  int low, high;
  if (!HasBar(view, bar, &low, &high)) return;
  int position = -(bar == SB_HORZ ? picture->scrollX : picture->scrollY);
  long long target = position + pixels;
  if (target < low) target = low;
  if (target > high) target = high;
  if (target == position) return;
  ScrollView(view, bar, SB_THUMBPOSITION, static_cast<int>(target), picture);
}

void ScrollCode(HWND view, int bar, int code, Picture* picture) {
  int low, high;
  if (HasBar(view, bar, &low, &high)) ScrollView(view, bar, code, 0, picture);
}

}  // namespace

int WheelStep(HWND view) {
  UINT lines = 3;
  if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
  RECT client;
  GetClientRect(view, &client);
  int page = client.bottom - client.top;
  if (lines == WHEEL_PAGESCROLL || static_cast<long long>(lines) * kPixelsPerWheelLine > page)
    return page > 0 ? page : 1;
  return lines > 0 ? static_cast<int>(lines) * kPixelsPerWheelLine : 1;
}

void WheelView(HWND view, WPARAM wParam, LPARAM lParam, Picture* picture) {
  if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
    // Away from the user zooms in, about the point under the pointer.
    int total = zoomWheelRest + GET_WHEEL_DELTA_WPARAM(wParam);
    int steps = total / WHEEL_DELTA;
    zoomWheelRest = total % WHEEL_DELTA;
    POINT anchor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(view, &anchor);
    for (; steps > 0; --steps) ZoomView(view, picture, 1, anchor);
    for (; steps < 0; ++steps) ZoomView(view, picture, -1, anchor);
    return;
  }
  int bar = (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) ? SB_HORZ : SB_VERT;
  int low, high;
  int& rest = wheelRest[bar == SB_HORZ ? 0 : 1];
  if (!HasBar(view, bar, &low, &high)) {
    rest = 0;
    return;
  }
  // A turn away from the user (a positive delta) goes towards the picture's top or left edge.
  long long total = rest - static_cast<long long>(GET_WHEEL_DELTA_WPARAM(wParam)) * WheelStep(view);
  long long pixels = total / WHEEL_DELTA;
  rest = static_cast<int>(total % WHEEL_DELTA);
  if (pixels != 0) ScrollBy(view, bar, pixels, picture);
}

bool KeyScrollView(HWND view, int key, Picture* picture) {
  switch (key) {
    case VK_UP:
      ScrollBy(view, SB_VERT, -WheelStep(view), picture);
      return true;
    case VK_DOWN:
      ScrollBy(view, SB_VERT, WheelStep(view), picture);
      return true;
    case VK_LEFT:
      ScrollBy(view, SB_HORZ, -WheelStep(view), picture);
      return true;
    case VK_RIGHT:
      ScrollBy(view, SB_HORZ, WheelStep(view), picture);
      return true;
    case VK_PRIOR:
      ScrollCode(view, SB_VERT, SB_PAGEUP, picture);
      return true;
    case VK_NEXT:
      ScrollCode(view, SB_VERT, SB_PAGEDOWN, picture);
      return true;
    case VK_HOME:
      ScrollCode(view, SB_HORZ, SB_TOP, picture);
      ScrollCode(view, SB_VERT, SB_TOP, picture);
      return true;
    case VK_END:
      ScrollCode(view, SB_HORZ, SB_BOTTOM, picture);
      ScrollCode(view, SB_VERT, SB_BOTTOM, picture);
      return true;
    default:
      return false;
  }
}

bool KeepViewFocus(HWND view, WPARAM wParam) {
  if (view == nullptr) return false;
  if (LOWORD(wParam) == WA_INACTIVE) {
    viewHadFocus = GetFocus() == view;
    return false;
  }
  if (!viewHadFocus || HIWORD(wParam) != 0) return false;  // not while minimised
  SetFocus(view);
  return true;
}

bool CanPan(HWND view) {
  int low, high;
  return HasBar(view, SB_HORZ, &low, &high) || HasBar(view, SB_VERT, &low, &high);
}

void BeginPan(HWND view, LPARAM lParam, Picture* picture) {
  if (!CanPan(view)) return;
  pan.active = true;
  pan.start = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  pan.x = -picture->scrollX;
  pan.y = -picture->scrollY;
  SetCapture(view);
}

void PanView(HWND view, LPARAM lParam, Picture* picture) {
  if (!pan.active) return;
  POINT now{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // The picture follows the pointer: the bars move the other way.
  ScrollBy(view, SB_HORZ, pan.x - (now.x - pan.start.x) + picture->scrollX, picture);
  ScrollBy(view, SB_VERT, pan.y - (now.y - pan.start.y) + picture->scrollY, picture);
}

void EndPan(HWND view) {
  if (!pan.active) return;
  pan.active = false;
  if (GetCapture() == view) ReleaseCapture();
}

void PanLost(void) {
  pan.active = false;
}

bool SetViewCursor(HWND view, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT || (!pan.active && !CanPan(view))) return false;
  // Windows 95 and NT 4.0 have no hand: the four-headed arrow says the same there.
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  SetCursor(hand != nullptr ? hand : LoadCursor(nullptr, IDC_SIZEALL));
  return true;
}

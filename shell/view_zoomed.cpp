/*
 * Keeps the zoom step in effect as one value for the whole program and works out from it the size,
 * scroll offsets and painting of the picture. While zoomStep is -1, ShownSize and ShownScale fall
 * back to Fit to Window and then to the picture's own size. ZoomView changes the step, updates the
 * scroll bars and moves the offsets so that the anchor holds; painting follows from the
 * invalidated view. PaintZoomedView stretches the visible part for enlargements and draws a
 * reduced bitmap for smaller steps. The picture's scrollX and scrollY are scroll positions with
 * the sign reversed, hence the negations.
 */
#include "shell/view_zoomed.h"

#include "list/settings.h"
#include "shell/view.h"
#include "shell/view_fit.h"

namespace {

// The zoom step in effect, or -1 for none.
int zoomStep = -1;

void ClientSize(HWND view, int* cw, int* ch) {
  RECT client{};
  GetClientRect(view, &client);
  *cw = client.right - client.left;
  *ch = client.bottom - client.top;
}

// The scale the picture is shown at now (its own size when neither zoomed nor fitted).
ZoomScale CurrentScale(const Picture* picture, int cw, int ch) {
  ZoomScale scale{1, 1};
  ShownScale(picture, cw, ch, &scale);
  return scale;
}

// Enlarged pixel by pixel: only the part in view is stretched.
void PaintEnlarged(HDC dc, HWND view, Picture* picture, ZoomScale scale) {
  int cw, ch;
  ClientSize(view, &cw, &ch);
  ZoomSpan across = EnlargedSpan(picture->width, scale, cw, -picture->scrollX);
  ZoomSpan down = EnlargedSpan(picture->height, scale, ch, -picture->scrollY);
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HPALETTE oldPalette = nullptr;
  if (picture->logicalPalette != nullptr) {
    oldPalette = SelectPalette(dc, picture->logicalPalette, FALSE);
    RealizePalette(dc);
  }
  // A span shorter than the view leaves margins around the centred picture. When both spans cover
  // the view the fill is left out, as the stretch paints over everything.
  if (across.destinationLength < cw || down.destinationLength < ch) {
    HBRUSH background = CreateSolidBrush(picture->backgroundColour);
    if (background != nullptr) {
      RECT client{0, 0, cw, ch};
      FillRect(dc, &client, background);
      DeleteObject(background);
    }
  }
  HGDIOBJ oldBitmap = SelectObject(memory, picture->bitmap);
  // COLORONCOLOR repeats source pixels without blending them, which keeps the edges of an
  // enlargement sharp.
  int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, across.destination, down.destination, across.destinationLength,
             down.destinationLength, memory, across.first, down.first, across.count, down.count,
             SRCCOPY);
  if (oldMode != 0) SetStretchBltMode(dc, oldMode);
  // The bitmap belongs to the picture, so it is taken out of the memory DC before that DC is
  // deleted.
  SelectObject(memory, oldBitmap);
  if (picture->logicalPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
  DeleteDC(memory);
}

}  // namespace

bool ZoomActive(void) {
  return zoomStep >= 0;
}

void ClearZoom(void) {
  zoomStep = -1;
}

// Keep leaves zoomStep as it is, even at -1, so a fitted view stays fitted. Fit and unknown option
// values share the default branch.
void ZoomForNewPicture(void) {
  switch (viewOptions.zoomOnStep) {
    case kZoomOnStepActual:
      zoomStep = kActualSizeStep;
      break;
    case kZoomOnStepKeep:
      break;
    default:
      zoomStep = -1;
      break;
  }
}

SIZE ShownSize(const Picture* picture, int cw, int ch) {
  SIZE size{picture->width, picture->height};
  if (picture->width <= 0 || picture->height <= 0) return size;
  if (ZoomActive()) {
    ZoomScale scale = ZoomStepScale(zoomStep);
    size.cx = ScaledLength(picture->width, scale);
    size.cy = ScaledLength(picture->height, scale);
    return size;
  }
  SIZE fitted;
  if (FitToWindowOn() && FittedSize(picture->width, picture->height, cw, ch, &fitted))
    return fitted;
  return size;
}

bool ShownScale(const Picture* picture, int cw, int ch, ZoomScale* scale) {
  *scale = ZoomScale{1, 1};
  // Also keeps zero out of the denominators below, which are the picture's width or height.
  if (picture->width <= 0 || picture->height <= 0) return false;
  if (ZoomActive()) {
    *scale = ZoomStepScale(zoomStep);
    return true;
  }
  SIZE fitted;
  if (!FitToWindowOn() || !FittedSize(picture->width, picture->height, cw, ch, &fitted))
    return false;
  // The dimension that limits the fit gives the scale: the other one is rounded up to at least
  // a pixel (a 1x5000 picture fitted into 492 rows is 10%, not 100%).
  if (static_cast<long long>(fitted.cx) * picture->height <=
      static_cast<long long>(fitted.cy) * picture->width)
    *scale = ZoomScale{static_cast<int>(fitted.cx), picture->width};
  else
    *scale = ZoomScale{static_cast<int>(fitted.cy), picture->height};
  return true;
}

void ZoomView(HWND view, Picture* picture, int direction, POINT anchor) {
  if (picture->bitmap == nullptr) return;
  int cw, ch;
  ClientSize(view, &cw, &ch);
  // Read before zoomStep changes, because ShownSize depends on it.
  SIZE oldSize = ShownSize(picture, cw, ch);
  int step = kActualSizeStep;
  if (direction != 0) {
    // Steps start from the scale on screen, fitted or zoomed: from a fit of 492/5000, zooming in
    // goes to 1/8 and out to 1/16.
    ZoomScale now = CurrentScale(picture, cw, ch);
    step = direction > 0 ? ZoomStepIn(now) : ZoomStepOut(now);
    if (step < 0) return;  // at the end of the steps
  }
  // These positions belong to the old scale, so they are read before anything below can change the
  // picture.
  int oldX = -picture->scrollX, oldY = -picture->scrollY;
  zoomStep = step;
  // The bars come or go first: the new position is one of the view as it is then.
  RECT outer{};
  GetWindowRect(view, &outer);
  UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, picture);
  int newCw, newCh;
  // The client area shrinks or grows when a scroll bar appears or goes, so it is measured again.
  ClientSize(view, &newCw, &newCh);
  SIZE newSize = ShownSize(picture, newCw, newCh);
  picture->scrollX = -AnchoredPosition(anchor.x, cw, static_cast<int>(oldSize.cx), oldX, newCw,
                                       static_cast<int>(newSize.cx));
  picture->scrollY = -AnchoredPosition(anchor.y, ch, static_cast<int>(oldSize.cy), oldY, newCh,
                                       static_cast<int>(newSize.cy));
  // The offsets were set after the first update, so the ranges are updated again with them in
  // place.
  UpdateScrollRanges(view, newCw, newCh, picture);
  InvalidateRect(view, nullptr, FALSE);
}

void ZoomViewAtCentre(HWND view, Picture* picture, int direction) {
  int cw, ch;
  ClientSize(view, &cw, &ch);
  ZoomView(view, picture, direction, POINT{cw / 2, ch / 2});
}

// False also comes back at 100 % and when no reduced bitmap can be made, with nothing painted in
// either case.
bool PaintZoomedView(HDC dc, HWND view, Picture* picture) {
  if (!ZoomActive()) return false;
  ZoomScale scale = ZoomStepScale(zoomStep);
  if (scale.numerator > scale.denominator) {
    PaintEnlarged(dc, view, picture, scale);
    return true;
  }
  if (scale.numerator == scale.denominator) return false;  // as at its own size
  SIZE size{ScaledLength(picture->width, scale), ScaledLength(picture->height, scale)};
  HPALETTE oldPalette = nullptr;
  if (picture->logicalPalette != nullptr) {
    oldPalette = SelectPalette(dc, picture->logicalPalette, FALSE);
    RealizePalette(dc);
  }
  // ReducedBitmap is given the DC while the picture's palette is still selected in it; the old
  // palette goes back before the result is painted.
  HBITMAP reduced = ReducedBitmap(dc, picture, size);
  if (picture->logicalPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
  if (reduced == nullptr) return false;  // shown at its own size instead
  PaintBitmap(dc, view, picture, reduced, static_cast<int>(size.cx), static_cast<int>(size.cy));
  return true;
}

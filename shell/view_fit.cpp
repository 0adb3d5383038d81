/*
 * Shrinks a picture that is larger than the view to fit inside it, and writes its scale beside its
 * name in pane 0. PaintFittedView takes the size from FittedSize and the pixels from
 * ReducedBitmap, then copies them centred; when it returns false, PaintView draws the bitmap at
 * its own size. One scaled copy is shared between paints and is found again by bitmap handle and
 * size. ReleaseDisplayObjects drops it before deleting the bitmap it was made from.
 */
#include "shell/view_fit.h"

#include "list/settings.h"
#include "shell/statusbar.h"
#include "shell/view.h"
#include "shell/view_zoomed.h"

#include <cstdio>
#include <cstring>

namespace {

// The scaled copy of one display bitmap at one size.
struct FittedBitmap {
  // Only compared, never deleted here. GDI can give a deleted bitmap's handle to a new one, so the
  // copy must be forgotten when its source goes, or it would pass for the new picture's.
  HBITMAP source = nullptr;
  HBITMAP scaled = nullptr;
  SIZE size{0, 0};
};

FittedBitmap fitted;

}  // namespace

HBITMAP ReducedBitmap(HDC dc, const Picture* picture, SIZE size) {
  if (fitted.scaled != nullptr && fitted.source == picture->bitmap && fitted.size.cx == size.cx &&
      fitted.size.cy == size.cy)
    return fitted.scaled;
  // The old copy goes first, so a failure below leaves nothing stored and the next paint tries
  // again.
  ForgetFittedBitmap();
  HBITMAP scaled = CreateCompatibleBitmap(dc, size.cx, size.cy);
  if (scaled == nullptr) return nullptr;
  HDC from = CreateCompatibleDC(dc);
  HDC to = CreateCompatibleDC(dc);
  if (from == nullptr || to == nullptr) {
    if (from != nullptr) DeleteDC(from);
    if (to != nullptr) DeleteDC(to);
    DeleteObject(scaled);
    return nullptr;
  }
  HGDIOBJ oldFrom = SelectObject(from, picture->bitmap);
  HGDIOBJ oldTo = SelectObject(to, scaled);
  HPALETTE oldPalette = nullptr;
  // Selected, not realised again: the view realised it, and the colours map to its entries.
  if (picture->logicalPalette != nullptr)
    oldPalette = SelectPalette(to, picture->logicalPalette, FALSE);
  SetStretchBltMode(to, HALFTONE);
  SetBrushOrgEx(to, 0, 0, nullptr);  // as HALFTONE asks of every caller
  BOOL drawn =
      StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, picture->width, picture->height, SRCCOPY);
  if (picture->logicalPalette != nullptr) SelectPalette(to, oldPalette, TRUE);
  // A bitmap can be selected into only one device context at a time, and PaintFittedView selects
  // the returned copy into its own.
  SelectObject(to, oldTo);
  SelectObject(from, oldFrom);
  DeleteDC(to);
  DeleteDC(from);
  if (!drawn) {
    DeleteObject(scaled);
    return nullptr;
  }
  fitted.source = picture->bitmap;
  fitted.scaled = scaled;
  fitted.size = size;
  return scaled;
}

bool FitToWindowOn(void) {
  return viewOptions.fitToWindow != 0;
}

void ToggleFitToWindow(HWND view, Picture* picture) {
  // From a zoom step the command fits; otherwise it turns the option over.
  viewOptions.fitToWindow = FitToWindowOn() && !ZoomActive() ? 0 : 1;
  // Comes after the test above, which needs to know whether a zoom step was active.
  ClearZoom();
  // As a freshly shown picture: from the outer size, so that the bars go or come as needed.
  RECT outer{};
  GetWindowRect(view, &outer);
  UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, picture);
  InvalidateRect(view, nullptr, TRUE);
}

bool FittedSize(int width, int height, int cw, int ch, SIZE* size) {
  if (cw <= 0 || ch <= 0 || width <= 0 || height <= 0) return false;
  if (width <= cw && height <= ch) return false;
  long long w = width, h = height;
  // Compares the aspect ratios without dividing; the tighter side fills the view and the other is
  // rounded to nearest. For 2000 x 1000 in 800 x 600, 1200000 >= 800000, so the width becomes 800
  // and the height 801000 / 2000 = 400.
  if (w * ch >= h * cw) {
    size->cx = cw;
    size->cy = static_cast<LONG>((h * cw + w / 2) / w);
  } else {
    size->cy = ch;
    size->cx = static_cast<LONG>((w * ch + h / 2) / h);
  }
  // A very thin picture can round to 0: 5000 x 1 in 500 x 400 gives 3000 / 5000 = 0 rows, raised
  // to 1.
  if (size->cx < 1) size->cx = 1;
  if (size->cy < 1) size->cy = 1;
  return true;
}

bool PaintFittedView(HDC dc, HWND view, Picture* picture) {
  if (!FitToWindowOn() || ZoomActive()) return false;
  RECT client;
  GetClientRect(view, &client);
  int cw = client.right - client.left;
  int ch = client.bottom - client.top;
  SIZE size;
  if (!FittedSize(picture->width, picture->height, cw, ch, &size)) return false;
  HPALETTE oldPalette = nullptr;
  if (picture->logicalPalette != nullptr) {
    oldPalette = SelectPalette(dc, picture->logicalPalette, FALSE);
    // Must precede ReducedBitmap, which selects the palette without realising it.
    RealizePalette(dc);
  }
  HBITMAP scaled = ReducedBitmap(dc, picture, size);
  HDC memory = scaled != nullptr ? CreateCompatibleDC(dc) : nullptr;
  if (memory == nullptr) {
    if (picture->logicalPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
    return false;  // painted at its own size instead
  }
  int left = (cw - size.cx) / 2;
  int top = (ch - size.cy) / 2;
  HBRUSH background = CreateSolidBrush(picture->backgroundColour);
  if (background != nullptr) {
    FillRect(dc, &client, background);
    DeleteObject(background);
  }
  HGDIOBJ old = SelectObject(memory, scaled);
  BitBlt(dc, left, top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  if (picture->logicalPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
  return true;
}

void ShowFitScale(HWND view, const Picture* picture) {
  if (picture->bitmap == nullptr || picture->name[0] == '\0') return;
  char name[kPaneTextMax + 1];
  size_t length = strnlen(picture->name, kPaneTextMax);  // as SetPaneText keeps it
  std::memcpy(name, picture->name, length);
  name[length] = '\0';
  const char* shown = statusPanes[0].text;
  // The pane counts as showing the name when it holds it alone or followed by " (", as in "a.bmp
  // (25%)".
  bool showsName = std::strncmp(shown, name, length) == 0 &&
                   (shown[length] == '\0' || std::strncmp(shown + length, " (", 2) == 0);
  if (!showsName) return;
  char text[2 * (kPaneTextMax + 1)];
  std::snprintf(text, sizeof text, "%s", name);
  RECT client;
  GetClientRect(view, &client);
  ZoomScale scale;
  if (ShownScale(picture, client.right - client.left, client.bottom - client.top, &scale)) {
    std::snprintf(text, sizeof text, "%s (%d%%)", name, ZoomPercent(scale));
    // A scale that does not fit is dropped whole rather than cut off.
    if (std::strlen(text) > kPaneTextMax || !PaneTextFits(0, text))
      std::snprintf(text, sizeof text, "%s", name);
  }
  if (std::strcmp(text, shown) != 0) SetPaneText(0, text);
}

void ForgetFittedBitmap(void) {
  if (fitted.scaled != nullptr) DeleteObject(fitted.scaled);
  fitted = FittedBitmap{};
}

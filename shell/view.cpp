#include "shell/view.h"

#include "shell/full_screen.h"
#include "shell/picture_palette.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "shell/view_fit.h"
#include "shell/view_input.h"
#include "shell/view_zoomed.h"

#include <cstring>
#include <vector>

void ReleaseDisplayObjects(Picture* picture) {
  ForgetFittedBitmap();
  if (picture->bitmap != nullptr) DeleteObject(picture->bitmap);
  if (picture->logicalPalette != nullptr) DeleteObject(picture->logicalPalette);
  picture->bitmap = nullptr;
  picture->logicalPalette = nullptr;
}

void ShowPicture(Picture* picture, HWND view) {
  ZoomForNewPicture();
  HDC dc = GetWindowDC(view);
  int made = CreateDisplayBitmap(picture, dc);
  ReleaseDC(view, dc);
  // A bitmap that cannot be made leaves the view black rather than showing the previous
  // picture under the new one's name.
  if (!made) ReleaseDisplayObjects(picture);
  RECT outer{};
  GetWindowRect(view, &outer);
  ShowPictureInfo(picture);
  UpdateScrollRanges(view, outer.right - outer.left, outer.bottom - outer.top, picture);
}

int CreateDisplayBitmap(Picture* picture, HDC dc) {
  picture->coloursUsed = picture->bitsPerPixel <= 8 ? 1 << picture->bitsPerPixel : 0;
  int colours = picture->coloursUsed;
  // Header and colour table in one zero-filled, suitably aligned block.
  std::vector<uint32_t> storage((sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours) / 4 + 1, 0);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(storage.data());
  BITMAPINFOHEADER& header = info->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = picture->width;
  header.biHeight = picture->height;  // positive: bottom row first
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(picture->bitsPerPixel);
  header.biCompression = BI_RGB;
  header.biSizeImage = picture->imageSize;
  header.biClrUsed = colours;
  header.biClrImportant = colours;

  HPALETTE palette = CreatePicturePalette(picture->palette, info->bmiColors, colours);
  HPALETTE previous = nullptr;
  if (palette != nullptr) {
    previous = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  HBITMAP bitmap = CreateDIBitmap(dc, &header, CBM_INIT, picture->pixels, info, DIB_RGB_COLORS);
  if (bitmap != nullptr) {
    ReleaseDisplayObjects(picture);
    picture->logicalPalette = palette;
    picture->bitmap = bitmap;
  }
  if (palette != nullptr) SelectPalette(dc, previous, FALSE);
  if (bitmap == nullptr && palette != nullptr) DeleteObject(palette);
  return bitmap != nullptr;
}

void PaintView(HDC dc, HWND view, Picture* picture) {
  if (PaintZoomedView(dc, view, picture)) return;
  if (PaintFittedView(dc, view, picture)) return;
  PaintBitmap(dc, view, picture, picture->bitmap, picture->width, picture->height);
}

void PaintBitmap(HDC dc, HWND view, const Picture* picture, HBITMAP bitmap, int width, int height) {
  RECT client;
  GetClientRect(view, &client);
  int cw = client.right - client.left;
  int ch = client.bottom - client.top;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HPALETTE oldPalette = nullptr;
  if (picture->logicalPalette != nullptr) {
    oldPalette = SelectPalette(dc, picture->logicalPalette, FALSE);
    RealizePalette(dc);
  }
  int left = 0, w = cw, top = 0, h = ch;
  if (width < cw) {
    left = (cw - width) / 2;
    w = width;
  }
  if (height < ch) {
    top = (ch - height) / 2;
    h = height;
  }
  // The offsets are 0 or negative: the block grows by the scrolled distance and is clipped.
  w -= picture->scrollX;
  h -= picture->scrollY;
  HBRUSH background = nullptr;
  if (left != 0 || top != 0) {
    background = CreateSolidBrush(picture->backgroundColour);
    if (background != nullptr) FillRect(dc, &client, background);
  }
  BitBlt(dc, left, top, w, h, memory, -picture->scrollX, -picture->scrollY, SRCCOPY);
  if (background != nullptr) DeleteObject(background);
  SelectObject(memory, oldBitmap);
  if (picture->logicalPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
  DeleteDC(memory);
}

// Counts the calls of UpdateScrollRanges. Showing or hiding a bar changes the view's client size,
// and the WM_SIZE that follows recomputes every range from the new client size inside the
// SetScrollRange call; the interrupted call must then not overwrite them with its own, stale,
// ranges (the thumb could not reach the far edge of the picture).
static unsigned scrollRangeUpdates = 0;

void UpdateScrollRanges(HWND view, int viewWidth, int viewHeight, Picture* picture) {
  unsigned update = ++scrollRangeUpdates;
  // A fitted picture fits the view: no bars.
  SIZE shown = ShownSize(picture, viewWidth, viewHeight);
  int shownWidth = static_cast<int>(shown.cx), shownHeight = static_cast<int>(shown.cy);
  if (FitToWindowOn() && !ZoomActive()) shownWidth = shownHeight = 0;
  int rangeX = (unsigned)viewWidth < (unsigned)shownWidth ? shownWidth - viewWidth : 0;
  int rangeY = (unsigned)viewHeight < (unsigned)shownHeight ? shownHeight - viewHeight : 0;
  if (rangeX == 0) picture->scrollX = 0;
  if (rangeY == 0) picture->scrollY = 0;
  SetScrollRange(view, SB_HORZ, 0, rangeX, TRUE);
  if (update != scrollRangeUpdates) return;
  SetScrollRange(view, SB_VERT, 0, rangeY, TRUE);
  if (update != scrollRangeUpdates) return;
  // ShowPicture gives the outer size, so that a picture that fits without bars loses them. Where
  // bars stay, the ranges are those of the client area they leave, or a thumb at its end would
  // stop short of the picture's far edge.
  RECT client{};
  // Without a view window (a test, or the program's end) there is no client area to go by.
  if (!GetClientRect(view, &client)) client = RECT{0, 0, viewWidth, viewHeight};
  int clientWidth = client.right - client.left;
  int clientHeight = client.bottom - client.top;
  if (clientWidth != viewWidth || clientHeight != viewHeight) {
    UpdateScrollRanges(view, clientWidth, clientHeight, picture);
    return;
  }
  // An offset from a larger picture or a smaller view would show nothing of this picture (or
  // leave the previous one on screen): it goes to the far edge that the bars allow.
  if (rangeX != 0 && picture->scrollX < -rangeX) picture->scrollX = -rangeX;
  if (rangeY != 0 && picture->scrollY < -rangeY) picture->scrollY = -rangeY;
  SetScrollPos(view, SB_HORZ, -picture->scrollX, TRUE);
  SetScrollPos(view, SB_VERT, -picture->scrollY, TRUE);
  InvalidateRect(view, nullptr, FALSE);
  ShowFitScale(view, picture);
}

void ScrollView(HWND view, int bar, int code, int thumbPosition, Picture* picture) {
  RECT client;
  GetClientRect(view, &client);
  bool horizontal = bar == SB_HORZ;
  int old = horizontal ? picture->scrollX : picture->scrollY;
  int page = horizontal ? client.right - client.left : client.bottom - client.top;
  SIZE shown = ShownSize(picture, client.right - client.left, client.bottom - client.top);
  int lowest = page - static_cast<int>(horizontal ? shown.cx : shown.cy);
  // Offsets never become positive, also for a picture that fits the view.
  if (lowest > 0) lowest = 0;
  int offset = old;
  switch (code) {
    case SB_LINEUP:
      offset = old + 1 > 0 ? 0 : old + 1;
      break;
    case SB_LINEDOWN:
      offset = old - 1 < lowest ? lowest : old - 1;
      break;
    case SB_PAGEUP:
      offset = old + page > 0 ? 0 : old + page;
      break;
    case SB_PAGEDOWN:
      offset = old - page < lowest ? lowest : old - page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      offset = -thumbPosition;
      break;
    case SB_TOP:
      offset = 0;
      break;
    case SB_BOTTOM:
      offset = lowest;
      break;
    default:
      break;
  }
  if (horizontal) {
    picture->scrollX = offset;
    ScrollWindow(view, offset - old, 0, nullptr, nullptr);
  } else {
    picture->scrollY = offset;
    ScrollWindow(view, 0, offset - old, nullptr, nullptr);
  }
  SetScrollPos(view, bar, -offset, TRUE);
  UpdateWindow(view);
}

void DrawErrorText(HWND view, HDC dc) {
  ReleaseDisplayObjects(&currentPicture);
  RECT client;
  GetClientRect(view, &client);
  LOGFONT description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = 24;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = ANSI_CHARSET;
  description.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
  std::strcpy(description.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&description);
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOut(dc, (client.left + client.right) / 2, (client.top + client.bottom) / 2, "ERROR", 5);
  if (font != nullptr) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
}

// Realises the picture's palette in the view; repaints when system colours changed.
static UINT RealizeViewPalette(HWND view, BOOL restoreAsBackground) {
  HDC dc = GetDC(view);
  if (dc == nullptr) return 0;
  HPALETTE previous = SelectPalette(dc, currentPicture.logicalPalette, FALSE);
  UINT changed = RealizePalette(dc);
  if (changed > 0) {
    InvalidateRect(view, nullptr, TRUE);
    UpdateWindow(view);
  }
  if (previous != nullptr) SelectPalette(dc, previous, restoreAsBackground);
  ReleaseDC(view, dc);
  return changed;
}

LRESULT CALLBACK ViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      UpdateScrollRanges(window, LOWORD(lParam), HIWORD(lParam), &currentPicture);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (dc != nullptr) {
        if (currentPicture.bitmap != nullptr) PaintView(dc, window, &currentPicture);
        if (currentPicture.loadResult != 0) DrawErrorText(window, dc);
        EndPaint(window, &paint);
      }
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollView(window, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam),
                 &currentPicture);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);  // for the keys that scroll
      BeginPan(window, lParam, &currentPicture);
      return 0;
    case WM_MOUSEMOVE:
      FullScreenPointerMoved(window);
      PanView(window, lParam, &currentPicture);
      return 0;
    case WM_LBUTTONUP:
      EndPan(window);
      return 0;
    case WM_CAPTURECHANGED:
      PanLost();
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT &&
          FullScreenSetCursor())
        return TRUE;
      if (reinterpret_cast<HWND>(wParam) == window && SetViewCursor(window, lParam)) return TRUE;
      break;
    case WM_TIMER:
      if (FullScreenTimer(window, wParam)) return 0;
      break;
    case WM_MOUSEWHEEL:
      WheelView(window, wParam, lParam, &currentPicture);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && FullScreenOn()) {
        LeaveFullScreen(GetParent(window));
        return 0;
      }
      // The keypad's plus and minus alone zoom here; with Ctrl they are accelerators.
      if (wParam == VK_ADD || wParam == VK_SUBTRACT) {
        ZoomViewAtCentre(window, &currentPicture, wParam == VK_ADD ? 1 : -1);
        return 0;
      }
      if (KeyScrollView(window, static_cast<int>(wParam), &currentPicture)) return 0;
      break;
    case WM_QUERYNEWPALETTE:
      if (currentPicture.logicalPalette == nullptr) return 0;
      return RealizeViewPalette(window, FALSE);
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) == window) return 0;
      if (currentPicture.logicalPalette == nullptr) return 0;
      RealizeViewPalette(window, TRUE);
      return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

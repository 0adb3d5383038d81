/*
 * Keeps the pane texts in one static table and draws the bar from it. The setters all end in
 * SetPaneText, which stores the text, publishes the joined window text and repaints before it
 * returns. While there is no bar the text is only stored, and WM_CREATE publishes what has
 * gathered. Measuring and painting build the same font, so that PaneTextFits answers for what
 * PaintStatusBar will draw.
 */
#include "shell/statusbar.h"
#include "platform/path_separator.h"
#include "shell/edges.h"
#include "shell/pages.h"

#include "shell/shell.h"

#include <cstdio>
#include <cstring>

// The divisors 2, 6, 6 and 6 share out the bar: 602 pixels give panes of 300, 100, 100 and 100.
StatusPane statusPanes[kPaneCount] = {
    {2, 2, 2, "Welcome to TAVIRO!"},
    {2, 2, 6, ""},
    {2, 2, 6, ""},
    {2, 2, 6, ""},
};

// The bar's window text is its four pane texts separated by tabs, so that anything reading
// window texts (the automation among them) sees what the panes show.
static void PublishPaneTexts(HWND bar) {
  // Room for the longest case: four texts of 79 characters, three tabs and the end mark are 320
  // bytes, 4 * 80.
  char joined[kPaneCount * (kPaneTextMax + 1)];
  std::snprintf(joined, sizeof joined, "%s\t%s\t%s\t%s", statusPanes[0].text, statusPanes[1].text,
                statusPanes[2].text, statusPanes[3].text);
  SetWindowText(bar, joined);
}

void SetPaneText(int pane, const char* text) {
  if (pane < 0 || pane >= kPaneCount) return;
  if (text == nullptr) text = "";
  std::strncpy(statusPanes[pane].text, text, kPaneTextMax);
  // strncpy writes no end mark when text has 79 characters or more.
  statusPanes[pane].text[kPaneTextMax] = '\0';
  if (statusWindow == nullptr) return;
  PublishPaneTexts(statusWindow);
  // Repainted at once: long operations do not return to the message loop meanwhile.
  InvalidateRect(statusWindow, nullptr, FALSE);
  UpdateWindow(statusWindow);
}

void SetStatusText(const char* text) {
  SetPaneText(0, text);
}

void SetStatusFileName(int pane, const char* path) {
  if (path == nullptr) path = "";
  const char* cut = std::strrchr(path, PATH_SEPARATOR);
  SetPaneText(pane, cut != nullptr ? cut + 1 : path);
}

// picture must not be null. The page does not come from picture but from shell/pages.h, so
// NoteShownPages has to have run for this load first.
void ShowPictureInfo(const Picture* picture) {
  SetPaneText(0, picture->name);
  char info[64];
  if (picture->sourceBits >= 1 && picture->sourceBits <= 8) {
    std::snprintf(info, sizeof info, "[%ix%i] %i Colors", picture->width, picture->height,
                  picture->coloursUsed);
  } else {
    std::snprintf(info, sizeof info, "[%ix%i] (TrueColor)", picture->width, picture->height);
  }
  char page[40];
  DescribeShownPage(page, sizeof page);
  if (page[0] == '\0') {
    SetPaneText(1, info);
    return;
  }
  // The page goes after the colours where the pane has room for both, else in their place.
  char text[sizeof info + sizeof page + 2];
  std::snprintf(text, sizeof text, "%s, %s", info, page);
  // In a 640-pixel bar pane 1 has 103 pixels for "[640x480] 256 Colors, page 2 of 7"; if that is
  // too wide, "[640x480] page 2 of 7" is set without being measured. No bar counts as no room.
  if (!PaneTextFits(1, text))
    std::snprintf(text, sizeof text, "[%ix%i] %s", picture->width, picture->height, page);
  SetPaneText(1, text);
}

// pane is not checked here. Division rounds down: at 640 pixels, 638 / 2 = 319 and 638 / 6 = 106,
// so the panes start at 0, 319, 425 and 531.
int PaneWidth(int barWidth, int pane) {
  return (barWidth - 2) / statusPanes[pane].widthDivisor;
}

int PaneStart(int barWidth, int pane) {
  int start = 0;
  for (int i = 0; i < pane; ++i) start += PaneWidth(barWidth, i);
  return start;
}

void DrawPaneFrame(HDC dc, RECT* r) {
  // Light right and bottom edges, dark top and left ones: a sunken pane.
  DrawEdgeLines(dc, GetSysColor(COLOR_BTNHIGHLIGHT), r->right - 1, r->top, r->right - 1,
                r->bottom - 1, r->left - 2, r->bottom - 1);
  DrawEdgeLines(dc, GetSysColor(COLOR_BTNSHADOW), r->right - 1, r->top, r->left, r->top, r->left,
                r->bottom);
  // Shrunk before the fill, so that the face leaves the edge lines standing. The caller gets the
  // smaller rectangle back, and PaintStatusBar counts on that.
  InflateRect(r, -1, -1);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if (face != nullptr) {
    FillRect(dc, r, face);
    DeleteObject(face);
  }
}

// The caller deletes the font. When none can be made, both callers go on with the font already in
// the DC.
static HFONT CreatePaneFont(void) {
  LOGFONT font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = 12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = ANSI_CHARSET;
  font.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
  std::strcpy(font.lfFaceName, "Ms Sans Serif");
  return CreateFontIndirect(&font);
}

int PaneTextFits(int pane, const char* text) {
  if (pane < 0 || pane >= kPaneCount || text == nullptr || statusWindow == nullptr) return 0;
  RECT client;
  GetClientRect(statusWindow, &client);
  // The text starts textX into the pane; the pane's frame takes a pixel on the right.
  int room = PaneWidth(client.right - client.left, pane) - statusPanes[pane].textX - 1;
  HDC dc = GetDC(statusWindow);
  if (dc == nullptr) return 0;
  HFONT font = CreatePaneFont();
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE size{0, 0};
  BOOL measured = GetTextExtentPoint32(dc, text, (int)std::strlen(text), &size);
  if (font != nullptr) {
    // The font has to leave the DC before it can be deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  ReleaseDC(statusWindow, dc);
  return measured && size.cx <= room;
}

static void PaintStatusBar(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc == nullptr) return;
  HFONT font = CreatePaneFont();
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  RECT client;
  GetClientRect(window, &client);
  int barWidth = client.right - client.left;
  int barHeight = client.bottom - client.top;
  int start = 0;
  for (int i = 0; i < kPaneCount; ++i) {
    const StatusPane& pane = statusPanes[i];
    RECT r = {start + 1, 1, start + 1 + (barWidth - 2) / pane.widthDivisor, barHeight};
    DrawPaneFrame(dc, &r);
    // Nothing clips the text to its pane; the next pane's face is painted over what runs on, which
    // is why the panes go from left to right.
    TextOut(dc, start + pane.textX, pane.textY, pane.text, (int)std::strlen(pane.text));
    // DrawPaneFrame has taken a pixel off r.right, so this is start plus the pane's width, as in
    // PaneStart: at 640 pixels pane 0 ends at 320, shrunk to 319.
    start = r.right;
  }
  if (font != nullptr) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Takes window, not statusWindow: CreateWindow has not yet returned the handle to its
      // caller.
      PublishPaneTexts(window);
      break;
    case WM_PAINT:
      PaintStatusBar(window);
      return 0;
    case WM_ERASEBKGND:
      FillButtonFace(window, reinterpret_cast<HDC>(wParam));
      return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

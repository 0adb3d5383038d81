// The 32-bit true-colour display: DIBs, block transfers, lines, fills, text and objects.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using gditest::BitmapPixel;
using gditest::MakeDib;
using gditest::SurfaceDC;

namespace {

// The variable is set during static initialisation, before any test runs, since the display's
// depth is read once. The comma operator drops setenv's result, leaving true as the value.
const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

// The step is odd, so multiples of it masked to 24 bits do not repeat within 256 entries: entry 0
// is 0x102030, entry 1 is 0x4B3F57. A wrong palette index therefore always shows as a wrong
// colour.
std::vector<uint32_t> DistinctColours(int count) {
  std::vector<uint32_t> table;
  for (int i = 0; i < count; ++i) table.push_back((i * 0x3B1F27u + 0x102030u) & 0xFFFFFF);
  return table;
}

// topDown changes only the order of the rows in the DIB's memory. The expected picture is the same
// either way, so a flipped image fails.
struct DibCase {
  int bits;
  bool topDown;
};

class DibTo32 : public testing::TestWithParam<DibCase> {};

TEST_P(DibTo32, EveryPixelTakesItsColour) {
  const DibCase c = GetParam();
  // At 13 pixels no depth fills its rows to a multiple of four bytes: 24 bits take 39 bytes padded
  // to 40, 8 bits 13 padded to 16. Reading rows without the padding would go wrong from the second
  // row on.
  const int width = 13, height = 5;
  std::vector<uint32_t> table =
      c.bits <= 8 ? DistinctColours(1 << c.bits) : std::vector<uint32_t>{};
  // Gives the colour itself at 24 bits and a palette index below that. The modulo keeps the index
  // inside the table: at 4 bits, pixel (12, 4) gives 96 % 16 = 0.
  auto index = [&](int x, int y) -> uint32_t {
    if (c.bits == 24) return (x * 0x123457u + y * 0x0A0B0Cu) & 0xFFFFFF;
    return static_cast<uint32_t>(x * 7 + y * 3) % (1u << c.bits);
  };
  gditest::Dib dib = MakeDib(c.bits, width, height, table, index, c.topDown);
  // The reference surface is smaller than the bitmap on purpose: the bitmap's size has to come
  // from the DIB header, not from the DC.
  SurfaceDC screen(4, 4);
  HBITMAP bitmap = CreateDIBitmap(screen.dc, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, width);
  EXPECT_EQ(info.bmHeight, height);
  EXPECT_EQ(info.bmBitsPixel, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t expected = c.bits == 24 ? index(x, y) : table[index(x, y)];
      ASSERT_EQ(BitmapPixel(bitmap, x, y), expected) << "x=" << x << " y=" << y;
    }
  EXPECT_TRUE(DeleteObject(bitmap));
}

INSTANTIATE_TEST_SUITE_P(Depths, DibTo32,
                         testing::Values(DibCase{1, false}, DibCase{4, false}, DibCase{8, false},
                                         DibCase{24, false}, DibCase{8, true}, DibCase{24, true}));

TEST(CreateDIBitmap, RefusesBadDescriptions) {
  gditest::Dib dib = MakeDib(8, 4, 4, DistinctColours(256), [](int, int) { return 1u; });
  auto header = [&]() { return reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data()); };
  // Kept so that the header can be put back before each case. Each refusal then comes from one
  // fault alone and not from one left by the case before.
  BITMAPINFOHEADER good = *header();
  struct Bad {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(BITMAPINFOHEADER*);
  } cases[] = {
      {"short header", [](BITMAPINFOHEADER* h) { h->biSize = 12; }},
      {"no width", [](BITMAPINFOHEADER* h) { h->biWidth = 0; }},
      {"negative width", [](BITMAPINFOHEADER* h) { h->biWidth = -4; }},
      {"no height", [](BITMAPINFOHEADER* h) { h->biHeight = 0; }},
      {"2 bits", [](BITMAPINFOHEADER* h) { h->biBitCount = 2; }},
      {"run-length", [](BITMAPINFOHEADER* h) { h->biCompression = BI_RLE8; }},
      {"two planes", [](BITMAPINFOHEADER* h) { h->biPlanes = 2; }},
  };
  for (const Bad& bad : cases) {
    *header() = good;
    bad.spoil(header());
    EXPECT_EQ(
        CreateDIBitmap(nullptr, header(), CBM_INIT, dib.bits.data(), dib.Info(), DIB_RGB_COLORS),
        nullptr)
        << bad.what;
  }
  *header() = good;
  // CBM_INIT asks for the pixels to be set, so missing bits are refused even though the header is
  // good.
  EXPECT_EQ(CreateDIBitmap(nullptr, header(), CBM_INIT, nullptr, dib.Info(), DIB_RGB_COLORS),
            nullptr);
  // 7 is neither DIB_RGB_COLORS nor DIB_PAL_COLORS, so the colour table cannot be interpreted.
  EXPECT_EQ(CreateDIBitmap(nullptr, header(), CBM_INIT, dib.bits.data(), dib.Info(), 7), nullptr);
}

// An 8 x 8 bitmap whose pixel (x, y) is 0x00XXYY11.
HBITMAP Pattern8x8() {
  // Coordinates count from 1 in the colour, so pixel (0, 0) is 0x010111 and (7, 7) is 0x080811. No
  // pixel is black and no two are equal, so a copy shifted by one pixel is noticed. The caller
  // must delete the bitmap.
  gditest::Dib dib = MakeDib(24, 8, 8, {}, [](int x, int y) {
    return static_cast<uint32_t>((x + 1) << 16 | (y + 1) << 8 | 0x11);
  });
  return CreateDIBitmap(nullptr, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                        DIB_RGB_COLORS);
}

TEST(BitBlt, CopyIsClippedToTheDestinationClipAndTheSourceBounds) {
  const uint32_t fill = 0x00ABCDEF;
  // The clip is given in surface coordinates, while the origin (2, 3) moves logical coordinates.
  // Both differ from the surface's corner, so mixing the two systems up would fail.
  SurfaceDC window(20, 20, fill, RECT{5, 5, 15, 15}, POINT{2, 3});
  HDC memory = CreateCompatibleDC(window.dc);
  HBITMAP bitmap = Pattern8x8();
  HGDIOBJ previous = SelectObject(memory, bitmap);
  ASSERT_NE(previous, nullptr);
  // Logical (0, 0) is surface (2, 3); the copy asks for 12 x 12 from a bitmap of 8 x 8.
  ASSERT_TRUE(BitBlt(window.dc, 0, 0, 12, 12, memory, 0, 0, SRCCOPY));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // The 8 source pixels would cover x 2 to 9 and y 3 to 10, and the clip cuts away all below
      // 5. The first pixel left, (5, 5), comes from source (3, 2).
      bool inside = x >= 5 && x < 10 && y >= 5 && y < 11;
      uint32_t expected = inside ? BitmapPixel(bitmap, x - 2, y - 3) : fill;
      ASSERT_EQ(window.At(x, y), expected) << x << "," << y;
    }
  // The bitmap leaves the DC before it is deleted, as deleting a selected object does not free it
  // until it is deselected.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST(BitBlt, AndCombinesWithTheDestinationAndSourceOffsetsApply) {
  SurfaceDC window(10, 10, 0x00F0F00F);
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = Pattern8x8();
  HGDIOBJ previous = SelectObject(memory, bitmap);
  ASSERT_TRUE(BitBlt(window.dc, 1, 1, 4, 4, memory, 6, 6, SRCAND));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;  // only 2 x 2 left in the source
      // Destination (1, 1) takes source (6, 6), hence the offset of 5. That source pixel is
      // 0x070711, and 0xF0F00F AND 0x070711 leaves 0x000001.
      uint32_t expected = inside ? (0x00F0F00F & BitmapPixel(bitmap, x + 5, y + 5)) : 0x00F0F00F;
      ASSERT_EQ(window.At(x, y), expected) << x << "," << y;
    }
  // BLACKNESS reads no source, so a null source DC is accepted.
  EXPECT_TRUE(BitBlt(window.dc, 0, 0, 10, 10, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(window.At(9, 9), 0u);
  EXPECT_TRUE(PatBlt(window.dc, 0, 0, 10, 10, WHITENESS));
  EXPECT_EQ(window.At(0, 0), 0xFFFFFFu);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST(BitBlt, OverlappingCopyOnOneSurfaceMovesTheOriginalPixels) {
  SurfaceDC window(6, 1);
  for (int x = 0; x < 6; ++x) window.surface.pixels[x] = static_cast<uint32_t>(x + 1);
  // Source and destination overlap by four pixels. Copying left to right in place would read
  // pixels already overwritten and spread the 1 over the whole row.
  ASSERT_TRUE(BitBlt(window.dc, 1, 0, 5, 1, window.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(window.Pixels(), (std::vector<uint32_t>{1, 1, 2, 3, 4, 5}));
}

TEST(LineTo, DrawsUpToButNotIncludingTheEndPoint) {
  // The table covers both axes, a diagonal, a shallow slope and an empty line. On the slope from
  // (0, 0) to (6, 2), y is x / 3 rounded to the nearest: x = 2 gives 0.67 and so row 1, x = 4
  // gives 1.33 and still row 1.
  struct Line {
    POINT from, to;
    std::vector<POINT> drawn;
  } lines[] = {
      {{1, 1}, {6, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {{6, 6}, {6, 2}, {{6, 6}, {6, 5}, {6, 4}, {6, 3}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {{3, 3}, {3, 3}, {}},
  };
  for (const Line& line : lines) {
    SurfaceDC window(8, 8, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HGDIOBJ previous = SelectObject(window.dc, pen);
    MoveToEx(window.dc, line.from.x, line.from.y, nullptr);
    ASSERT_TRUE(LineTo(window.dc, line.to.x, line.to.y));
    std::vector<uint32_t> expected(64, 0);
    // Pixels are stored row by row, 8 to a row. Comparing the whole surface also catches stray
    // pixels beside the line.
    for (POINT p : line.drawn) expected[p.y * 8 + p.x] = 0x00FF00;
    EXPECT_EQ(window.Pixels(), expected)
        << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y;
    // The current position moves to the end point although that pixel is not drawn, so a following
    // LineTo starts there and draws it.
    POINT position{};
    GetCurrentPositionEx(window.dc, &position);
    EXPECT_EQ(position.x, line.to.x);
    SelectObject(window.dc, previous);
    DeleteObject(pen);
  }
}

TEST(FillRect, FillsLeftAndTopInclusiveRightAndBottomExclusive) {
  SurfaceDC window(6, 6, 0);
  RECT r{1, 2, 4, 5};
  // RGB puts red in the lowest byte, giving 0x1E140A here, while surface pixels hold red in the
  // highest of their three bytes: 0x0A141E is expected below.
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  EXPECT_EQ(FillRect(window.dc, &r, brush), 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(window.At(x, y), (x >= 1 && x < 4 && y >= 2 && y < 5) ? 0x0A141Eu : 0u);
  RECT all{0, 0, 6, 6};
  // FillRect takes a system colour index plus one in place of a brush handle. The added one keeps
  // index 0 apart from a null brush, which is refused below.
  EXPECT_EQ(FillRect(window.dc, &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(15 + 1))), 1);
  EXPECT_EQ(window.At(5, 5), 0xC0C0C0u);  // COLOR_BTNFACE
  EXPECT_EQ(FillRect(window.dc, &all, GetSysColorBrush(5)), 1);
  EXPECT_EQ(window.At(0, 0), 0xFFFFFFu);  // COLOR_WINDOW
  EXPECT_EQ(FillRect(window.dc, &all, nullptr), 0);
  DeleteObject(brush);
}

TEST(FrameRectAndFocus, FrameIsOnePixelAndFocusRectUndoesItself) {
  SurfaceDC window(8, 8, 0);
  // Six wide and five high, with right and bottom exclusive: the last column is 6 and the last row
  // 5. The border has 6 + 6 + 3 + 3 = 18 pixels.
  RECT r{1, 1, 7, 6};
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FrameRect(window.dc, &r, brush);
  EXPECT_EQ(window.At(1, 1), 0xFF0000u);
  EXPECT_EQ(window.At(6, 5), 0xFF0000u);
  EXPECT_EQ(window.At(2, 2), 0u);
  EXPECT_EQ(window.At(7, 6), 0u);
  std::vector<uint32_t> before = window.Pixels();
  DrawFocusRect(window.dc, &r);
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != window.surface.pixels[i];
  EXPECT_EQ(changed, 9);  // every other pixel of the 18-pixel frame
  // The focus rectangle is drawn by inverting pixels, so a second call with the same rectangle
  // restores them. A different rectangle would leave dots behind.
  DrawFocusRect(window.dc, &r);
  EXPECT_EQ(window.Pixels(), before);
  DeleteObject(brush);
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
  SurfaceDC window(6, 6, 0);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(window.dc, brush);
  HGDIOBJ oldPen = SelectObject(window.dc, GetStockObject(WHITE_PEN));
  // Right and bottom are exclusive here too, so the pen's far corner is (4, 3) and (5, 4) stays
  // untouched. The brush fills only inside the outline.
  Rectangle(window.dc, 0, 0, 5, 4);
  EXPECT_EQ(window.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(window.At(4, 3), 0xFFFFFFu);
  EXPECT_EQ(window.At(2, 2), 0x0000FFu);
  EXPECT_EQ(window.At(5, 4), 0u);
  SelectObject(window.dc, oldBrush);
  SelectObject(window.dc, oldPen);
  DeleteObject(brush);
}

// A positive height asks for the whole cell, a negative one for the characters without the
// internal leading, and zero for the default size. The caller owns the font and must deselect it
// before deleting it.
HFONT ArialFont(int height) {
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0x20, "Arial");
}

TEST(Text, MetricsFollowTheLogicalHeight) {
  SurfaceDC window(4, 4);
  struct Case {
    int height;
    int cell;  // expected tmHeight, or 0 when only the character height is fixed
  } cases[] = {{24, 24}, {12, 12}, {-11, 0}, {-20, 0}, {0, 13}};
  for (const Case& c : cases) {
    HFONT font = ArialFont(c.height);
    HGDIOBJ previous = SelectObject(window.dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(window.dc, &tm));
    // With a negative height the cell may be larger by the internal leading, so that is taken off
    // first: for -11 the difference must be 11.
    if (c.cell)
      EXPECT_EQ(tm.tmHeight, c.cell) << c.height;
    else
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << c.height;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32(window.dc, "Wide", 4, &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    SIZE narrow{};
    GetTextExtentPoint32(window.dc, "ii", 2, &narrow);
    EXPECT_LT(narrow.cx, size.cx);
    SelectObject(window.dc, previous);
    DeleteObject(font);
  }
}

TEST(Text, CentredTopAlignedTextSitsUnderItsReferencePoint) {
  SurfaceDC window(240, 60, 0);
  HFONT font = ArialFont(24);
  HGDIOBJ previous = SelectObject(window.dc, font);
  SetTextColor(window.dc, RGB(255, 0, 0));
  SetBkColor(window.dc, RGB(0, 0, 0));
  SetBkMode(window.dc, TRANSPARENT);
  SetTextAlign(window.dc, TA_CENTER | TA_TOP);
  // The reference point (120, 10) is the middle of the text's width and the top of its cell, not
  // the top of the letters.
  ASSERT_TRUE(TextOut(window.dc, 120, 10, "ERROR", 5));
  TEXTMETRIC tm{};
  GetTextMetrics(window.dc, &tm);
  SIZE size{};
  GetTextExtentPoint32(window.dc, "ERROR", 5, &size);
  RECT ink = gditest::InkBox(window.surface, 0);
  ASSERT_LT(ink.left, ink.right) << "nothing drawn";
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 120.0, 2.0);
  // The extent counts the blank space beside the letters, so the ink may be slightly narrower than
  // size.cx.
  EXPECT_NEAR(ink.right - ink.left, size.cx, 3);
  // Capitals start below the internal leading and end on the baseline.
  EXPECT_GE(ink.top, 10 + tm.tmInternalLeading - 1);
  EXPECT_LE(ink.top, 10 + tm.tmInternalLeading + 3);
  EXPECT_NEAR(ink.bottom, 10 + tm.tmAscent, 1);
  // Letters are drawn without smoothing: a blended edge pixel would be neither the background nor
  // the text colour.
  for (uint32_t p : window.surface.pixels) ASSERT_TRUE(p == 0 || p == 0xFF0000u);

  SurfaceDC other(240, 60, 0);
  // One font may be selected into two DCs at once, unlike a bitmap. It has to leave both before
  // DeleteObject can free it.
  SelectObject(other.dc, font);
  SetTextColor(other.dc, RGB(255, 255, 255));
  // The reference point is now the right end of the text on its baseline. Capitals have nothing
  // below the baseline, so the ink ends near x = 200 and y = 40.
  SetTextAlign(other.dc, TA_RIGHT | TA_BASELINE);
  SetBkMode(other.dc, TRANSPARENT);
  TextOut(other.dc, 200, 40, "ERROR", 5);
  RECT right = gditest::InkBox(other.surface, 0);
  EXPECT_NEAR(right.right, 200, 2);
  EXPECT_NEAR(right.bottom, 40, 1);
  SelectObject(other.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(window.dc, previous);
  DeleteObject(font);
}

TEST(Text, OpaqueBackgroundFillsTheCell) {
  SurfaceDC window(100, 30, 0);
  HFONT font = ArialFont(16);
  SelectObject(window.dc, font);
  SetBkColor(window.dc, RGB(0, 0, 255));
  SetBkMode(window.dc, OPAQUE);
  // In opaque mode the background colour covers the text's extent, size.cx by size.cy from (5, 5).
  // The surface starts black, so blue in the corners can only come from that fill, and the column
  // just past it must stay black.
  TextOut(window.dc, 5, 5, "ab", 2);
  SIZE size{};
  GetTextExtentPoint32(window.dc, "ab", 2, &size);
  EXPECT_EQ(window.At(5, 5), 0x0000FFu);
  EXPECT_EQ(window.At(5 + size.cx - 1, 5 + size.cy - 1), 0x0000FFu);
  EXPECT_EQ(window.At(5 + size.cx, 5), 0u);
  // The font selected before was not kept, so a stock font takes its place and lets this one be
  // freed.
  SelectObject(window.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DrawText, MeasuresBreaksAndUnderlinesMnemonics) {
  SurfaceDC window(200, 80, 0xFFFFFF);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(window.dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(window.dc, &tm);
  SIZE file{}, amp{};
  GetTextExtentPoint32(window.dc, "File", 4, &file);
  GetTextExtentPoint32(window.dc, "A&B", 3, &amp);

  RECT r{10, 10, 10, 10};
  // DT_CALCRECT only sizes the rectangle and draws nothing. The ampersand marks the next letter
  // and takes no width, so the result must equal the extent of "File".
  EXPECT_EQ(DrawText(window.dc, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r.right - r.left, file.cx);
  EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
  r = RECT{0, 0, 0, 0};
  // A doubled ampersand stands for one visible ampersand, so the width is that of "A&B".
  DrawText(window.dc, "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right, amp.cx);

  SIZE two{};
  GetTextExtentPoint32(window.dc, "aaa bbb", 7, &two);
  // One pixel less than the text needs forces a break at the space, which gives two lines.
  r = RECT{0, 0, two.cx - 1, 0};
  EXPECT_EQ(DrawText(window.dc, "aaa bbb", -1, &r, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  r = RECT{0, 0, 100, 0};
  // "\r\n" counts as one break, not two, so the text has three lines. Without DT_WORDBREAK the
  // width plays no part.
  EXPECT_EQ(DrawText(window.dc, "one\ntwo\r\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);

  // The same word with and without its mnemonic differs only by the underline below the F.
  SetBkMode(window.dc, TRANSPARENT);
  RECT box{0, 0, 100, 30};
  DrawText(window.dc, "&File", -1, &box, DT_SINGLELINE | DT_LEFT | DT_TOP);
  SurfaceDC plain(200, 80, 0xFFFFFF);
  SelectObject(plain.dc, font);
  SetBkMode(plain.dc, TRANSPARENT);
  DrawText(plain.dc, "File", -1, &box, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
  int extra = 0;
  // Rows count from 0 at the top of the cell, so tmAscent is the first row below the baseline. A
  // difference above it would mean that the letters themselves moved.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (window.At(x, y) != plain.At(x, y)) {
        ++extra;
        EXPECT_GT(y, tm.tmAscent - 1);
        EXPECT_LT(x, file.cx);
      }
  EXPECT_GT(extra, 0);

  // Centred both ways in a single line.
  SurfaceDC centred(200, 80, 0xFFFFFF);
  SelectObject(centred.dc, font);
  SetBkMode(centred.dc, TRANSPARENT);
  RECT whole{0, 0, 200, 80};
  DrawText(centred.dc, "Centre", -1, &whole, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  RECT ink = gditest::InkBox(centred.surface, 0xFFFFFF);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 2.0);
  // The cell is centred, not the ink. This word has no descenders and leaves the bottom of its
  // cell empty, hence the wider tolerance than for the horizontal check.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40.0, 4.0);
  SelectObject(window.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(plain.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(centred.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DeviceCaps, TrueColourDisplay) {
  SurfaceDC window(2, 2);
  EXPECT_EQ(taviro::gdi::DisplayBits(), 32);
  EXPECT_EQ(GetDeviceCaps(window.dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(window.dc, PLANES), 1);
  // Above 8 bits a pixel the number of colours is reported as -1 rather than as a count.
  EXPECT_EQ(GetDeviceCaps(window.dc, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(window.dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(window.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(window.dc, SIZEPALETTE), 0);
  // RGB(1, 2, 3) is 0x030201, so the device value has red and blue swapped.
  EXPECT_EQ(taviro::gdi::DeviceValue(RGB(1, 2, 3)), 0x010203u);
  LOGPALETTE log{0x300, 1, {{1, 2, 3, 0}}};
  HPALETTE palette = CreatePalette(&log);
  // Selecting a palette still works on a display without one and hands back the previous palette,
  // but realizing it maps no entries.
  HPALETTE previous = SelectPalette(window.dc, palette, FALSE);
  EXPECT_NE(previous, nullptr);
  EXPECT_EQ(RealizePalette(window.dc), 0u);
  SelectPalette(window.dc, previous, FALSE);
  DeleteObject(palette);
}

TEST(Objects, SelectedObjectsOutliveDeleteUntilDeselected) {
  SurfaceDC window(4, 4, 0);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ previous = SelectObject(window.dc, brush);
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  // The call succeeds at once, but the brush stays usable while a DC holds it. The PatBlt below
  // still paints with it.
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));  // still in use
  PatBlt(window.dc, 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(window.At(3, 3), 0x090909u);
  // Deselecting completes the delayed deletion. The handle returned here is already dead and is
  // good only for comparing.
  EXPECT_EQ(SelectObject(window.dc, previous), brush);
  EXPECT_EQ(GetObjectType(brush), 0u);  // freed now
  // Deleting a stock object reports success and changes nothing, so callers need not tell stock
  // objects from their own.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(Objects, BitmapGoesIntoOneMemoryDCAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(first, bitmap);
  ASSERT_NE(old, nullptr);
  // A refused selection returns null. The bitmap must leave the first DC before the second accepts
  // it.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  SelectObject(first, old);
  HGDIOBJ old2 = SelectObject(second, bitmap);
  EXPECT_NE(old2, nullptr);
  SelectObject(second, old2);
  DeleteDC(first);
  DeleteDC(second);
  DeleteObject(bitmap);
}

TEST(Objects, SaveAndRestoreBringBackAttributes) {
  SurfaceDC window(4, 4, 0);
  SetTextColor(window.dc, RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
  int saved = SaveDC(window.dc);
  EXPECT_EQ(saved, 1);
  SetTextColor(window.dc, RGB(3, 3, 3));
  SelectObject(window.dc, brush);
  SetViewportOrgEx(window.dc, 1, 1, nullptr);
  // -1 takes back the latest save and removes it from the stack. Level 1 is then gone, so
  // restoring it again fails below.
  EXPECT_TRUE(RestoreDC(window.dc, -1));
  EXPECT_EQ(GetTextColor(window.dc), RGB(1, 1, 1));
  // The brush was selected after the save, so restoring deselects it, and the DeleteObject at the
  // end can free it.
  EXPECT_EQ(GetCurrentObject(window.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  POINT origin{};
  GetViewportOrgEx(window.dc, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_FALSE(RestoreDC(window.dc, 1));
  DeleteObject(brush);
}

TEST(MemoryDC, CompatibleBitmapsAndMonochromeBlits) {
  SurfaceDC window(4, 1, 0);
  HDC memory = CreateCompatibleDC(window.dc);
  BITMAP info{};
  // A new memory DC holds a one-pixel monochrome bitmap, so a bitmap compatible with it has 1 bit
  // a pixel. A colour one has to be asked for from the window's DC.
  HBITMAP mono = CreateCompatibleBitmap(memory, 4, 1);
  GetObject(mono, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  HBITMAP colour = CreateCompatibleBitmap(window.dc, 4, 1);
  GetObject(colour, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // Rows given to CreateBitmap are padded to two bytes, so four pixels still need both. The
  // highest bit is the leftmost pixel.
  const uint8_t bits[2] = {0xA0, 0};  // 1 0 1 0
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
  HGDIOBJ old = SelectObject(memory, mask);
  // In a copy from monochrome to colour, 1 bits take the destination's background colour and 0
  // bits its text colour. Bits 1 0 1 0 thus become blue, red, blue, red.
  SetTextColor(window.dc, RGB(255, 0, 0));
  SetBkColor(window.dc, RGB(0, 0, 255));
  BitBlt(window.dc, 0, 0, 4, 1, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(window.Pixels(), (std::vector<uint32_t>{0xFF, 0xFF0000, 0xFF, 0xFF0000}));
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(mono);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST(Clipping, IntersectClipRectAndViewportOrigin) {
  SurfaceDC window(10, 10, 0);
  SetViewportOrgEx(window.dc, 2, 2, nullptr);
  // The rectangle is in logical coordinates, so the viewport origin has to be set first for the
  // clip to land at 2 on the surface.
  IntersectClipRect(window.dc, 0, 0, 3, 3);  // surface 2..5
  RECT all{-5, -5, 20, 20};
  FillRect(window.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(gditest::InkBox(window.surface, 0).left, 2);
  EXPECT_EQ(gditest::InkBox(window.surface, 0).right, 5);
  RECT box{};
  EXPECT_EQ(GetClipBox(window.dc, &box), SIMPLEREGION);
  // The clip box comes back in logical coordinates: surface 2 to 5 less the origin of 2 is 0 to 3.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 3);
  // Logical (5, 5) is surface (7, 7), which lies on the surface but outside the clip, so no colour
  // is returned.
  EXPECT_EQ(GetPixel(window.dc, 5, 5), CLR_INVALID);
  EXPECT_EQ(GetPixel(window.dc, 1, 1), RGB(255, 255, 255));
}

}  // namespace

// Bitmaps made from DIBs on displays of 16 bits or fewer hold 1 or 2 bytes a pixel while they are
// only shown, and show exactly what a bitmap of four bytes a pixel shows. Each depth runs in a
// child process of this test, since the display's depth is read once.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using gditest::MakeDib;
using gditest::SurfaceDC;

namespace {

const char* Depth() {
  return std::getenv("TAVIRO_GDI_TEST_DEPTH");
}

// The parent runs on a 32-bit display; each child on the depth it is given.
const bool kDisplay = (Depth() || setenv("TAVIRO_DISPLAY_BITS", "32", 1) == 0);

constexpr int kWidth = 37;
constexpr int kHeight = 23;

uint32_t Colour(int x, int y) {
  return (static_cast<uint32_t>(x * 53) & 0xFF) << 16 |
         (static_cast<uint32_t>(y * 29) & 0xFF) << 8 | (static_cast<uint32_t>((x + y) * 17) & 0xFF);
}

HBITMAP FromDib(const gditest::Dib& dib) {
  return CreateDIBitmap(nullptr, dib.Header(), CBM_INIT, dib.bits.data(), dib.Info(),
                        DIB_RGB_COLORS);
}

// What each transfer of the bitmap leaves on a window surface of its own.
struct Shown {
  std::vector<uint32_t> copied, offset, shrunk, enlarged, halftone;
};

std::vector<uint32_t> Transfer(HBITMAP bitmap, int width, int height,
                               const std::function<void(HDC, HDC)>& draw) {
  SurfaceDC window(width, height, 0x5A5A5A);
  HDC memory = CreateCompatibleDC(window.dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  draw(window.dc, memory);
  SelectObject(memory, previous);
  DeleteDC(memory);
  return window.Pixels();
}

Shown Show(HBITMAP bitmap) {
  Shown shown;
  shown.copied = Transfer(bitmap, kWidth, kHeight, [](HDC to, HDC from) {
    BitBlt(to, 0, 0, kWidth, kHeight, from, 0, 0, SRCCOPY);
  });
  // Partly outside both, and a rop that reads the destination too.
  shown.offset = Transfer(bitmap, 30, 20, [](HDC to, HDC from) {
    BitBlt(to, -3, 4, kWidth, kHeight, from, 5, -2, SRCCOPY);
    BitBlt(to, 2, 2, 10, 10, from, 20, 9, SRCINVERT);
  });
  shown.shrunk = Transfer(bitmap, 20, 11, [](HDC to, HDC from) {
    StretchBlt(to, 0, 0, 20, 11, from, 3, 1, kWidth - 3, kHeight - 1, SRCCOPY);
  });
  shown.enlarged = Transfer(bitmap, 90, 50, [](HDC to, HDC from) {
    StretchBlt(to, -5, 0, 95, 50, from, 0, 0, kWidth, kHeight, SRCCOPY);
  });
  shown.halftone = Transfer(bitmap, 25, 15, [](HDC to, HDC from) {
    SetStretchBltMode(to, HALFTONE);
    StretchBlt(to, 0, 0, 25, 15, from, 0, 0, kWidth, kHeight, SRCCOPY);
  });
  return shown;
}

TEST(AtDepth, NarrowBitmapsShowWhatWideOnesShow) {
  if (!Depth()) GTEST_SKIP() << "runs in the children of NarrowBitmaps";
  int display = std::atoi(Depth());
  ASSERT_EQ(taviro::gdi::DisplayBits(), display);
  size_t bytes = display == 16 ? 2 : 1;
  size_t count = static_cast<size_t>(kWidth) * kHeight;
  std::vector<uint32_t> table = {0x000000, 0xFFFFFF, 0xF00000, 0x10F010,
                                 0x7F7F7F, 0x0000C8, 0xC0C0C0, 0x804020};
  for (int bits : {8, 24}) {
    gditest::Dib dib = bits == 24 ? MakeDib(24, kWidth, kHeight, {}, Colour)
                                  : MakeDib(8, kWidth, kHeight, table, [](int x, int y) {
                                      return static_cast<uint32_t>(x * 3 + y) % 8;
                                    });
    HBITMAP narrow = FromDib(dib);
    HBITMAP wide = FromDib(dib);
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(taviro::gdi::BitmapSurface(wide), nullptr);  // widens it
    EXPECT_EQ(taviro::gdi::BitmapBytes(wide), 4 * count);
    EXPECT_GE(taviro::gdi::BitmapBytes(narrow), bytes * count);
    EXPECT_LT(taviro::gdi::BitmapBytes(narrow), bytes * count + 4);

    Shown fromNarrow = Show(narrow), fromWide = Show(wide);
    EXPECT_EQ(fromNarrow.copied, fromWide.copied) << bits;
    EXPECT_EQ(fromNarrow.offset, fromWide.offset) << bits;
    EXPECT_EQ(fromNarrow.shrunk, fromWide.shrunk) << bits;
    EXPECT_EQ(fromNarrow.enlarged, fromWide.enlarged) << bits;
    EXPECT_EQ(fromNarrow.halftone, fromWide.halftone) << bits;
    // Shown from, it stays narrow.
    EXPECT_LT(taviro::gdi::BitmapBytes(narrow), bytes * count + 4);

    // Drawn into, it takes four bytes a pixel and keeps every pixel it had.
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, narrow);
    SetPixel(memory, 4, 5, RGB(255, 255, 255));
    SelectObject(memory, previous);
    DeleteDC(memory);
    EXPECT_EQ(taviro::gdi::BitmapBytes(narrow), 4 * count);
    const taviro::gdi::Surface* drawn = taviro::gdi::BitmapSurface(narrow);
    const taviro::gdi::Surface* kept = taviro::gdi::BitmapSurface(wide);
    long changed = 0;
    for (size_t i = 0; i < count; ++i) changed += drawn->pixels[i] != kept->pixels[i];
    EXPECT_EQ(drawn->pixels[5 * kWidth + 4], taviro::gdi::DeviceValue(RGB(255, 255, 255)));
    EXPECT_LE(changed, 1) << bits;
    DeleteObject(narrow);
    DeleteObject(wide);
  }
}

void RunAtDepth(const char* depth) {
  std::string command =
      std::string("TAVIRO_DISPLAY_BITS=") + depth + " TAVIRO_GDI_TEST_DEPTH=" + depth + " '" +
      testing::internal::GetArgvs()[0] +
      "' --gtest_filter=AtDepth.NarrowBitmapsShowWhatWideOnesShow > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "failed on the " << depth << "-bit display";
}

TEST(NarrowBitmaps, EightSixteenFourAndOneBit) {
  if (Depth()) GTEST_SKIP();
  for (const char* depth : {"8", "16", "4", "1"}) RunAtDepth(depth);
}

// On a 32-bit display a bitmap keeps four bytes a pixel: nothing to narrow.
TEST(NarrowBitmaps, ThirtyTwoBitsStayWide) {
  if (Depth()) GTEST_SKIP();
  ASSERT_EQ(taviro::gdi::DisplayBits(), 32);
  gditest::Dib dib = MakeDib(24, kWidth, kHeight, {}, Colour);
  HBITMAP bitmap = FromDib(dib);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(taviro::gdi::BitmapBytes(bitmap), 4u * kWidth * kHeight);
  DeleteObject(bitmap);
}

}  // namespace

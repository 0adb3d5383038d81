// Large bitmaps take the block of the one deleted before them when the size is the same: what
// they show is still only what they were made with.
#include "support/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using gditest::MakeDib;

namespace {

const bool kDisplay = (setenv("TAVIRO_DISPLAY_BITS", "32", 1), true);

constexpr int kWidth = 1024;  // a million pixels: large enough to be kept
constexpr int kHeight = 1024;

// Pixels of the bitmap that differ from value.
long CountOther(HBITMAP bitmap, uint32_t value) {
  const taviro::gdi::Surface* surface = taviro::gdi::BitmapSurface(bitmap);
  long other = 0;
  for (uint32_t p : surface->pixels) other += p != value;
  return other;
}

HBITMAP WhiteBitmap() {
  gditest::Dib white = MakeDib(24, kWidth, kHeight, {}, [](int, int) { return 0xFFFFFFu; });
  return CreateDIBitmap(nullptr, white.Header(), CBM_INIT, white.bits.data(), white.Info(),
                        DIB_RGB_COLORS);
}

TEST(BitmapReuse, EachBitmapShowsOnlyWhatItWasMadeWith) {
  HBITMAP white = WhiteBitmap();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(CountOther(white, 0xFFFFFFu), 0);
  DeleteObject(white);

  // A bitmap made without bits is black, also in the block the white one left.
  HBITMAP blank = CreateCompatibleBitmap(nullptr, kWidth, kHeight);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(CountOther(blank, 0), 0);
  DeleteObject(blank);

  // One made from a DIB holds the DIB's pixels in a reused block as in a fresh one.
  gditest::Dib pattern =
      MakeDib(24, kWidth, kHeight, {}, [](int x, int y) { return (x * 7 + y * 13) & 0xFFFFFFu; });
  for (int round = 0; round < 2; ++round) {
    HBITMAP made = CreateDIBitmap(nullptr, pattern.Header(), CBM_INIT, pattern.bits.data(),
                                  pattern.Info(), DIB_RGB_COLORS);
    ASSERT_NE(made, nullptr);
    long wrong = 0;
    for (int y = 0; y < kHeight; y += 97) {
      for (int x = 0; x < kWidth; x += 31) {
        wrong +=
            gditest::BitmapPixel(made, x, y) != static_cast<uint32_t>((x * 7 + y * 13) & 0xFFFFFF);
      }
    }
    EXPECT_EQ(wrong, 0) << round;
    DeleteObject(made);
  }
}

}  // namespace

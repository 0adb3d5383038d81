// ReduceToDisplay: what the open command, the navigation and taviro-convert do after a load.
#include "reduce/reduce.h"
#include "tests/reduce/support/pictures.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace {

struct DepthCase {
  int loadedBits;
  int displayBits;
  int expectedBits;  // the picture's depth afterwards
};

class ReduceToDisplayTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ReduceToDisplayTest, DeeperPicturesComeDownAndTheRestStay) {
  const DepthCase& c = GetParam();
  OwnedPicture picture(c.loadedBits, 9, 6);
  std::strcpy(picture->name, "shown.bmp 3ms");
  picture->sourceBits = static_cast<uint32_t>(c.loadedBits);
  // Two colours in every depth: left half white, right half black.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (c.loadedBits == 24)
        SetTrueColour(picture.get(), x, y, x < 5 ? Bgr{255, 255, 255} : Bgr{0, 0, 0});
      else
        SetIndex(picture.get(), x, y, x < 5 ? 0 : static_cast<uint8_t>((1 << c.loadedBits) - 1));
    }
  }
  // The display objects are the owner's: they stay with the picture whatever happens.
  HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(0x1000));
  HPALETTE palette = reinterpret_cast<HPALETTE>(static_cast<uintptr_t>(0x2000));
  picture->bitmap = bitmap;
  picture->logicalPalette = palette;
  const uint8_t* loadedPixels = picture->pixels;

  ASSERT_TRUE(ReduceToDisplay(picture.get(), c.displayBits));

  EXPECT_EQ(picture->bitsPerPixel, static_cast<uint32_t>(c.expectedBits));
  EXPECT_EQ(picture->width, 9);
  EXPECT_EQ(picture->height, 6);
  EXPECT_EQ(picture->bitmap, bitmap);
  EXPECT_EQ(picture->logicalPalette, palette);
  EXPECT_STREQ(picture->name, "shown.bmp 3ms");
  EXPECT_EQ(picture->sourceBits, static_cast<uint32_t>(c.loadedBits));
  if (c.expectedBits == c.loadedBits) {
    EXPECT_EQ(picture->pixels, loadedPixels);
  } else {
    // White and black stay apart after the reduction.
    Bgr left = PaletteEntry(picture.get(), IndexAt(picture.get(), 0, 0));
    Bgr right = PaletteEntry(picture.get(), IndexAt(picture.get(), 8, 5));
    EXPECT_GT(left.green, 200);
    EXPECT_LT(right.green, 50);
  }
  picture->bitmap = nullptr;
  picture->logicalPalette = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Depths, ReduceToDisplayTest,
                         ::testing::Values(DepthCase{24, 8, 8}, DepthCase{24, 4, 4},
                                           DepthCase{8, 1, 1}, DepthCase{8, 8, 8},
                                           DepthCase{24, 32, 24}, DepthCase{4, 24, 4}));

}  // namespace

// ReduceToDisplay: what the open command, the navigation and taviro-convert do after a load.
#include "reduce/reduce.h"
#include "tests/reduce/support/pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

struct InPlaceCase {
  int loadedBits;
  int width;  // odd widths leave padding at every depth
  int displayBits;
};

// A source of many colours: noise over gradients, or every palette entry in use.
void FillSource(Picture* picture) {
  uint32_t seed = 977;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  if (picture->bitsPerPixel < 24) {
    for (int i = 0; i < (1 << picture->bitsPerPixel) * 3; ++i)
      picture->palette[i] = static_cast<uint8_t>(next());
  }
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      if (picture->bitsPerPixel == 24) {
        auto channel = [&](int v) { return static_cast<uint8_t>((v + next() % 48) & 0xFF); };
        SetTrueColour(picture, x, y, {channel(x * 4), channel(y * 9), channel(x + y)});
      } else {
        SetIndex(picture, x, y, static_cast<uint8_t>(next()));
      }
    }
  }
}

class ReduceInPlaceTest : public ::testing::TestWithParam<InPlaceCase> {};

// The reduction in the picture's own block gives the palette, the pixels (padding included) and
// the record that a reduction into a fresh picture of the display's depth gives.
TEST_P(ReduceInPlaceTest, MatchesTheReductionIntoAFreshPicture) {
  const InPlaceCase& c = GetParam();
  const int height = 23;
  OwnedPicture source(c.loadedBits, c.width, height);
  FillSource(source.get());
  std::strcpy(source->name, "wide.pcx 12ms");
  source->sourceBits = static_cast<uint32_t>(c.loadedBits);

  OwnedPicture reference(c.displayBits, c.width, height);
  ASSERT_EQ(ReduceColours(source.get(), reference.get()), 1);

  OwnedPicture picture(c.loadedBits, c.width, height);
  std::memcpy(picture->pixels, source->pixels, source->imageSize);
  if (c.loadedBits < 24) std::memcpy(picture->palette, source->palette, 3u << c.loadedBits);
  std::strcpy(picture->name, source->name);
  picture->sourceBits = source->sourceBits;
  // What the load left in the record goes, as it does with a fresh picture.
  picture->scrollX = -40;
  picture->scrollY = -7;
  picture->coloursUsed = 256;
  picture->pixelWidthMicrons = 250;
  picture->loadResult = 3;

  ASSERT_TRUE(ReduceToDisplay(picture.get(), c.displayBits));

  const Picture& a = *picture.get();
  const Picture& b = *reference.get();
  EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
  EXPECT_EQ(a.rowBytes, b.rowBytes);
  EXPECT_EQ(a.imageSize, b.imageSize);
  EXPECT_EQ(a.planeRowBytes, b.planeRowBytes);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_STREQ(a.name, b.name);
  EXPECT_EQ(a.sourceBits, b.sourceBits);
  EXPECT_EQ(a.scrollX, 0);
  EXPECT_EQ(a.scrollY, 0);
  EXPECT_EQ(a.coloursUsed, 0);
  EXPECT_EQ(a.pixelWidthMicrons, 0u);
  EXPECT_EQ(a.loadResult, 0);
  ASSERT_EQ(a.imageSize, b.imageSize);
  EXPECT_EQ(std::memcmp(a.palette, b.palette, 3u << b.bitsPerPixel), 0);
  int differing = 0;
  for (uint32_t i = 0; i < b.imageSize; ++i) differing += a.pixels[i] != b.pixels[i];
  EXPECT_EQ(differing, 0) << "of " << b.imageSize << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Depths, ReduceInPlaceTest,
                         ::testing::Values(InPlaceCase{24, 37, 8}, InPlaceCase{24, 37, 4},
                                           InPlaceCase{24, 37, 1}, InPlaceCase{24, 1501, 8},
                                           InPlaceCase{24, 1501, 4}, InPlaceCase{24, 1501, 1},
                                           InPlaceCase{24, 40, 8}, InPlaceCase{8, 45, 4},
                                           InPlaceCase{8, 45, 1}, InPlaceCase{8, 61, 2},
                                           InPlaceCase{4, 29, 1}, InPlaceCase{4, 29, 3}),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) {
                           return std::to_string(info.param.loadedBits) + "BitsWide" +
                                  std::to_string(info.param.width) + "Onto" +
                                  std::to_string(info.param.displayBits);
                         });

// When the reduction cannot be made, the picture is the one loaded: depth, block and pixels.
TEST(ReduceInPlace, AFailedReductionLeavesThePictureAsLoaded) {
  for (int bits : {8, 4, 1}) {
    for (int failOn = 1; failOn <= 4; ++failOn) {
      SCOPED_TRACE(std::to_string(bits) + " bits, allocation " + std::to_string(failOn));
      OwnedPicture picture(24, 31, 17);
      FillSource(picture.get());
      std::vector<uint8_t> loaded(picture->pixels, picture->pixels + picture->imageSize);
      const uint8_t* block = picture->pixels;
      Picture before = *picture.get();
      bool reduced;
      {
        FailingAllocations failing(failOn);
        reduced = ReduceToDisplay(picture.get(), bits);
      }
      if (reduced) {
        // Only allocations the reduction can do without failed (the second count table).
        EXPECT_EQ(picture->bitsPerPixel, static_cast<uint32_t>(bits));
        continue;
      }
      EXPECT_EQ(std::memcmp(picture.get(), &before, sizeof before), 0);
      EXPECT_EQ(picture->pixels, block);
      EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), picture->pixels));
    }
  }
}

}  // namespace

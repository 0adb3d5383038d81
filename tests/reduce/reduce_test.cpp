// ReduceColours from loaded pictures to palette pictures of 1, 4 and 8 bits.
#include "reduce/reduce.h"
#include "tests/reduce/support/pictures.h"

#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The ramp falls from white at index 0 to black at the last index. With 4 bits the step is 255 /
// 15 = 17, so index 1 is 238; with 1 bit it is 255.
uint8_t GreyOf(int bits, int index) {
  return static_cast<uint8_t>(255 - index * (255 / ((1 << bits) - 1)));
}

// Entries from `first` on still hold AllocatePicture's grey ramp.
void ExpectGreyRampFrom(const Picture* picture, int first) {
  int bits = static_cast<int>(picture->bitsPerPixel);
  for (int i = first; i < (1 << bits); ++i) {
    uint8_t grey = GreyOf(bits, i);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(PaletteEntry(picture, i), (Bgr{grey, grey, grey})) << "entry " << i;
  }
}

void ExpectUntouched(const Picture* picture) {
  ExpectGreyRampFrom(picture, 0);
  // Runs over imageSize, so row padding is checked too. It suits only targets whose pixels were
  // not filled by the test beforehand.
  for (uint32_t i = 0; i < picture->imageSize; ++i) ASSERT_EQ(picture->pixels[i], 0) << i;
}

TEST(ReduceColours, SingleColourGivesOneEntryAndIndexZero) {
  OwnedPicture source(24, 7, 5);
  std::strcpy(source->name, "one.bmp");
  const Bgr colour{100, 150, 201};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) SetTrueColour(source.get(), x, y, colour);
  OwnedPicture target(8, 7, 5);
  std::memset(target->pixels, 0x77, target->imageSize);  // so that index 0 must be written
  ReduceInto(source.get(), target);

  EXPECT_STREQ(target->name, "one.bmp");
  EXPECT_EQ(target->sourceBits, 24u);
  EXPECT_EQ(target->bitsPerPixel, 8u);
  EXPECT_EQ(PaletteEntry(target.get(), 0), colour);
  ExpectGreyRampFrom(target.get(), 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(IndexAt(target.get(), x, y), 0);
}

TEST(ReduceColours, FiveColoursAreExactOnSixteenColours) {
  const Bgr colours[] = {{8, 16, 24}, {200, 0, 96}, {0, 248, 40}, {120, 120, 8}};
  OwnedPicture source(24, 9, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) SetTrueColour(source.get(), x, y, colours[(x + y * 3) % 4]);
  // A colour that shares the first one's 5-bit key is a colour of its own.
  SetTrueColour(source.get(), 0, 0, {15, 23, 31});
  OwnedPicture target(4, 9, 4);
  ReduceInto(source.get(), target);

  std::set<int> used;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      int index = IndexAt(target.get(), x, y);
      ASSERT_LT(index, 5);
      EXPECT_EQ(PaletteEntry(target.get(), index), TrueColourAt(source.get(), x, y));
      used.insert(index);
    }
  }
  EXPECT_EQ(used.size(), 5u);
  ExpectGreyRampFrom(target.get(), 5);
}

// Pure white and black stay exact at every depth, alone and among more colours than the
// palette holds (a ramp of greys and colours that fills the cut's boxes).
TEST(ReduceColours, PureWhiteAndBlackAreExact) {
  for (int bits : {8, 4, 1}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    OwnedPicture white(24, 3, 3);
    std::memset(white->pixels, 255, white->imageSize);
    OwnedPicture target(bits, 3, 3);
    ReduceInto(white.get(), target);
    EXPECT_EQ(PaletteEntry(target.get(), 0), (Bgr{255, 255, 255}));
    EXPECT_EQ(IndexAt(target.get(), 2, 2), 0);

    // Half the picture white, a quarter black, the rest 600 colours in between.
    const int width = 40, height = 60;
    OwnedPicture mixed(24, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int i = y * width + x;
        Bgr colour = y < 30 ? Bgr{255, 255, 255}
                     : y < 45
                         ? Bgr{0, 0, 0}
                         : Bgr{static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i * 7 % 253),
                               static_cast<uint8_t>(i * 13 % 255)};
        SetTrueColour(mixed.get(), x, y, colour);
      }
    }
    OwnedPicture reduced(bits, width, height);
    ReduceInto(mixed.get(), reduced);
    // Fewer entries share their boxes with the colours beside white and black.
    if (bits == 8) {
      EXPECT_EQ(PaletteEntry(reduced.get(), IndexAt(reduced.get(), 0, 0)), (Bgr{255, 255, 255}));
      EXPECT_EQ(PaletteEntry(reduced.get(), IndexAt(reduced.get(), 0, 40)), (Bgr{0, 0, 0}));
    }
  }
}

// Counts beyond 16 bits: 65536 pixels of red 240 are counted as such, and every pixel keeps its
// own colour beside 100 black and 156 red 248 pixels.
TEST(ReduceColours, CountsBeyondSixteenBitsKeepTheirColour) {
  // The first 256 rows hold 256 * 256 = 65536 pixels of red 240, a count that 16 bits would wrap
  // to 0. The last row holds the 100 black and 156 red 248 pixels.
  const int width = 256, height = 257;
  OwnedPicture source(24, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Bgr colour{0, 0, 240};
      if (y == height - 1) colour = x < 100 ? Bgr{0, 0, 0} : Bgr{0, 0, 248};
      SetTrueColour(source.get(), x, y, colour);
    }
  }
  std::vector<uint32_t> map(kColourKeys, 0);
  CountColours(source.get(), map.data());
  EXPECT_EQ(map[ColourKey(0, 0, 240)], 65536u);
  EXPECT_EQ(map[ColourKey(0, 0, 0)], 100u);
  EXPECT_EQ(map[ColourKey(0, 0, 248)], 156u);

  OwnedPicture target(8, width, height);
  ReduceInto(source.get(), target);
  ExpectGreyRampFrom(target.get(), 3);
  // The samples sit on the edges: the last pixel of the large area, and both sides of the change
  // from black to red in the last row.
  struct Pixel {
    int x, y;
    Bgr colour;
  } pixels[] = {{5, 0, {0, 0, 240}},
                {255, height - 2, {0, 0, 240}},
                {99, height - 1, {0, 0, 0}},
                {100, height - 1, {0, 0, 248}}};
  for (const Pixel& p : pixels)
    EXPECT_EQ(PaletteEntry(target.get(), IndexAt(target.get(), p.x, p.y)), p.colour)
        << p.x << "," << p.y;
}

// A flat picture of 65536 pixels, and one of four flat colours of 196608 pixels each: no colour
// vanishes at any depth the display may have.
TEST(ReduceColours, LargeFlatAreasKeepTheirColours) {
  {
    OwnedPicture source(24, 256, 256);
    std::memset(source->pixels, 90, source->imageSize);
    for (int bits : {8, 4, 1}) {
      OwnedPicture target(bits, 256, 256);
      ReduceInto(source.get(), target);
      EXPECT_EQ(PaletteEntry(target.get(), 0), (Bgr{90, 90, 90})) << bits << " bits";
      EXPECT_EQ(IndexAt(target.get(), 0, 0), 0) << bits << " bits";
      EXPECT_EQ(IndexAt(target.get(), 255, 255), 0) << bits << " bits";
    }
  }
  const int width = 1024, height = 768;
  const Bgr colours[] = {{200, 16, 40}, {8, 160, 248}, {96, 96, 96}, {248, 248, 0}};
  OwnedPicture source(24, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      SetTrueColour(source.get(), x, y, colours[(y >= height / 2) * 2 + (x >= width / 2)]);
  for (int bits : {8, 4}) {
    OwnedPicture target(bits, width, height);
    ReduceInto(source.get(), target);
    for (int q = 0; q < 4; ++q) {
      int x = q % 2 ? width - 1 : 0, y = q / 2 ? height - 1 : 0;
      EXPECT_EQ(PaletteEntry(target.get(), IndexAt(target.get(), x, y)), colours[q])
          << bits << " bits, quarter " << q;
    }
  }
}

TEST(ReduceColours, PaletteSourceMapsThroughItsEntries) {
  OwnedPicture source(8, 6, 2);
  std::strcpy(source->name, "eight.pcx");
  // Entries 10 and 20 hold the same colour on purpose, so four palette entries in use make only
  // three keys. The second row below uses the same entries mirrored.
  const int entries[] = {10, 20, 30, 40, 10, 20};
  const Bgr colours[] = {{0, 0, 200}, {0, 0, 200}, {200, 0, 0}, {0, 200, 0}};
  for (int i = 0; i < 4; ++i) {
    // The copy relies on Bgr being three bytes in the palette's order: blue, green, red.
    std::memcpy(source->palette + entries[i] * 3, &colours[i], 3);
  }
  for (int x = 0; x < 6; ++x) {
    SetIndex(source.get(), x, 0, static_cast<uint8_t>(entries[x]));
    SetIndex(source.get(), x, 1, static_cast<uint8_t>(entries[5 - x]));
  }
  std::vector<uint8_t> before(source->pixels, source->pixels + source->imageSize);
  OwnedPicture target(4, 6, 2);
  ReduceInto(source.get(), target);

  EXPECT_STREQ(target->name, "eight.pcx");
  EXPECT_EQ(target->sourceBits, 8u);
  EXPECT_EQ(IndexAt(target.get(), 0, 0), IndexAt(target.get(), 1, 0));  // entries 10 and 20
  std::set<int> used;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 6; ++x) {
      int index = IndexAt(target.get(), x, y);
      ASSERT_LT(index, 3);  // three colours only: the unused grey entries are not counted
      // Exact equality is possible because the channels used, 0 and 200, are multiples of 8.
      EXPECT_EQ(PaletteEntry(target.get(), index),
                PaletteEntry(source.get(), IndexAt(source.get(), x, y)));
      used.insert(index);
    }
  }
  EXPECT_EQ(used.size(), 3u);
  ExpectGreyRampFrom(target.get(), 3);
  EXPECT_EQ(std::vector<uint8_t>(source->pixels, source->pixels + source->imageSize), before);
}

TEST(ReduceColours, FourBitSourceOnTwoColours) {
  OwnedPicture source(4, 5, 1);  // grey ramp: index 0 white, 15 black
  const uint8_t indices[] = {0, 1, 15, 14, 0};
  for (int x = 0; x < 5; ++x) SetIndex(source.get(), x, 0, indices[x]);
  OwnedPicture target(1, 5, 1);
  ReduceInto(source.get(), target);
  // Darker half first on the sorted axis: index 0 is the dark average.
  // Black and 17 below the median; 238 and white twice above it: the means of those colours.
  EXPECT_EQ(PaletteEntry(target.get(), 0), (Bgr{9, 9, 9}));
  EXPECT_EQ(PaletteEntry(target.get(), 1), (Bgr{249, 249, 249}));
  const uint8_t expected[] = {1, 1, 0, 0, 1};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(IndexAt(target.get(), x, 0), expected[x]) << x;
}

TEST(ReduceColours, TwoColoursTakeTheNearerAverage) {
  // Red 0 (5 pixels), 8, 16, 24 (one each): the cut's averages red 0 and 16; red 8 ties and
  // takes entry 0. The entries are then the means of their pixels: red 8/6 and 20.
  OwnedPicture source(24, 8, 1);
  const uint8_t reds[] = {0, 0, 0, 0, 0, 8, 16, 24};
  for (int x = 0; x < 8; ++x) SetTrueColour(source.get(), x, 0, {0, 0, reds[x]});
  OwnedPicture target(1, 8, 1);
  ReduceInto(source.get(), target);
  EXPECT_EQ(PaletteEntry(target.get(), 0), (Bgr{0, 0, 1}));
  EXPECT_EQ(PaletteEntry(target.get(), 1), (Bgr{0, 0, 20}));
  const uint8_t expected[] = {0, 0, 0, 0, 0, 0, 1, 1};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(IndexAt(target.get(), x, 0), expected[x]) << x;
}

TEST(ReduceColours, UnusableTargetsAndSourcesAreLeftAlone) {
  OwnedPicture source(24, 4, 4);
  std::memset(source->pixels, 40, source->imageSize);
  {
    // Three rows against four: the sizes must agree before anything is written.
    OwnedPicture smaller(8, 4, 3);  // not the source's size
    ReduceInto(source.get(), smaller);
    ExpectUntouched(smaller.get());
  }
  {
    OwnedPicture target(8, 4, 4);
    std::free(target->palette);  // AllocatePicture could not make the palette
    // The pointer is cleared so that FreePicture in the destructor does not meet freed memory.
    target->palette = nullptr;
    ReduceInto(source.get(), target);
    // Only the pixels can be compared, because ExpectUntouched would read the palette that is
    // gone.
    for (uint32_t i = 0; i < target->imageSize; ++i) ASSERT_EQ(target->pixels[i], 0);
  }
  {
    OwnedPicture paletteSource(8, 4, 4);
    std::memset(paletteSource->pixels, 3, paletteSource->imageSize);
    std::free(paletteSource->palette);  // loaded without a palette
    paletteSource->palette = nullptr;
    OwnedPicture target(4, 4, 4);
    ReduceInto(paletteSource.get(), target);
    ExpectUntouched(target.get());
  }
}

TEST(ReduceColours, LackOfMemoryNeverMapsByCounts) {
  // Three pixels of one colour: a count of 3 taken for an index would show up as index 3.
  OwnedPicture source(24, 3, 1);
  std::memset(source->pixels, 60, source->imageSize);
  for (int failOn : {1, 2}) {  // 1: colourMap, 2: colourList
    OwnedPicture target(8, 3, 1);
    {
      FailingAllocations failing(failOn);
      ReduceInto(source.get(), target);
    }
    EXPECT_EQ(target->sourceBits, 24u);
    ExpectUntouched(target.get());
  }

  std::vector<uint32_t> map(kColourKeys, 0);
  map[ColourKey(60, 60, 60)] = 3;
  uint8_t palette[3] = {1, 2, 3};
  {
    FailingAllocations failing(1);
    MedianCut cut{};
    EXPECT_EQ(SplitColourBoxes(&cut, map.data(), palette, 256), 0);
  }
  EXPECT_EQ(map[ColourKey(60, 60, 60)], 0);
  EXPECT_EQ(palette[0], 1);
}

}  // namespace

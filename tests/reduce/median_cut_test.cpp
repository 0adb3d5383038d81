// The colour keys, box measuring, axis choice and median split of the median cut.
#include "reduce/reduce.h"

#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Blue takes bits 10 to 14, green 5 to 9 and red 0 to 4, so Key(12, 18, 25) is 12288 + 576 + 25 =
// 12889. Fields must be 0 to 31, or they spill into their neighbour.
uint16_t Key(int blue, int green, int red) {  // from 5-bit fields
  return static_cast<uint16_t>(blue << 10 | green << 5 | red);
}

// The map goes in as pixel counts by key and comes out as palette indices for the keys used, so
// each histogram is good for one split. The palette holds blue, green, red triples and starts
// filled with 0x55, which makes an untouched entry visible.
struct Histogram {
  std::vector<uint32_t> map = std::vector<uint32_t>(kColourKeys, 0);
  uint8_t palette[256 * 3];
  MedianCut cut{};
  Histogram() { std::memset(palette, 0x55, sizeof(palette)); }
  // Sets the count instead of adding to it, so a repeated key keeps its last count.
  Histogram& Add(uint16_t key, uint32_t count) {
    map[key] = count;
    return *this;
  }
  int Split(int wanted) { return SplitColourBoxes(&cut, map.data(), palette, wanted); }
  std::vector<int> Entry(int i) const {
    return {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
  }
};

// Each channel loses its low three bits: 100, 150, 201 give 12, 18, 25. White would be 0x7FFF but
// shares 0x7FFE with the key whose red field is 30, as the last case shows.
TEST(ColourKey, PacksTopFiveBitsAndFoldsTheTopKey) {
  struct Case {
    uint8_t blue, green, red;
    uint16_t key;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {7, 7, 7, 0},
      {0xF8, 0, 0, 31 << 10},
      {0, 0xF8, 0, 31 << 5},
      {0, 0, 0xFF, 31},
      {100, 150, 201, Key(12, 18, 25)},
      {255, 255, 255, 0x7FFE},
      {248, 248, 248, 0x7FFE},
      {255, 255, 247, 0x7FFE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourKey(c.blue, c.green, c.red), c.key)
        << int(c.blue) << "," << int(c.green) << "," << int(c.red);
  }
}

TEST(CompareOnAxis, LooksAtTheAxisChannelOnly) {
  uint16_t a = Key(3, 20, 9), b = Key(5, 1, 9);
  // Differences are in 8-bit steps, hence the factor of 8; on red the keys tie although blue and
  // green differ.
  EXPECT_EQ(CompareOnAxis(a, b, 0), (3 - 5) * 8);
  EXPECT_EQ(CompareOnAxis(a, b, 1), (20 - 1) * 8);
  EXPECT_EQ(CompareOnAxis(a, b, 2), 0);
}

TEST(MeasureColourBox, BoundsCoverOnlyTheBoxKeys) {
  // The first and last keys lie outside the box and hold the extremes, so reading one key too far
  // at either end would change the bounds. Inside, blue fields 2, 6 and 4 give 16 to 48.
  uint16_t keys[] = {Key(31, 31, 31), Key(2, 10, 4), Key(6, 3, 30), Key(4, 7, 0), Key(0, 0, 0)};
  ColourBox box{};
  box.first = 1;
  box.last = 3;
  MeasureColourBox(keys, &box);
  EXPECT_EQ(box.minBlue, 16);
  EXPECT_EQ(box.maxBlue, 48);
  EXPECT_EQ(box.minGreen, 24);
  EXPECT_EQ(box.maxGreen, 80);
  EXPECT_EQ(box.minRed, 0);
  EXPECT_EQ(box.maxRed, 240);
}

TEST(SplitColourBoxes, EmptyHistogramMakesNoEntry) {
  Histogram h;
  EXPECT_EQ(h.Split(256), 0);
  EXPECT_EQ(h.Entry(0), (std::vector<int>{0x55, 0x55, 0x55}));
}

// Four keys along red with the given counts, cut once.
TEST(SplitColourBoxes, MedianKeepsTheReachingKeyLowAndOneKeyHigh) {
  struct Case {
    uint16_t counts[4];
    int lowerLast;
    uint32_t lowerPixels;
  };
  // Each case has 8 pixels, so the cut looks for the key where the running count reaches 4. With
  // 1, 1, 1, 5 that is the last key, which must stay in the upper box, so the lower one ends at
  // index 2 with 3 pixels. With 5, 1, 1, 1 the first key reaches it alone.
  const Case cases[] = {{{1, 1, 1, 5}, 2, 3}, {{5, 1, 1, 1}, 0, 5}, {{2, 2, 2, 2}, 1, 4}};
  for (const Case& c : cases) {
    Histogram h;
    for (int i = 0; i < 4; ++i) h.Add(Key(0, 0, 3 - i), c.counts[3 - i]);  // sorting must order
    ASSERT_EQ(h.Split(2), 2);
    EXPECT_EQ(h.cut.splitAxis, 2);
    EXPECT_EQ(h.cut.boxes[0].first, 0);
    EXPECT_EQ(h.cut.boxes[0].last, c.lowerLast);
    EXPECT_EQ(h.cut.boxes[0].pixelCount, c.lowerPixels);
    EXPECT_EQ(h.cut.boxes[1].first, c.lowerLast + 1);
    EXPECT_EQ(h.cut.boxes[1].last, 3);
    EXPECT_EQ(h.cut.boxes[1].pixelCount, 8 - c.lowerPixels);
    EXPECT_EQ(h.cut.boxes[0].level, 1);
    EXPECT_EQ(h.cut.boxes[1].level, 1);
  }
}

TEST(SplitColourBoxes, KeyMapsToTheNearestEntryEvenOfAnotherBox) {
  // Counts 5,1,1,1 on red 0, 8, 16, 24: entries red 0 and red 16 (the average of 8, 16, 24).
  Histogram h;
  h.Add(Key(0, 0, 0), 5).Add(Key(0, 0, 1), 1).Add(Key(0, 0, 2), 1).Add(Key(0, 0, 3), 1);
  ASSERT_EQ(h.Split(2), 2);
  EXPECT_EQ(h.Entry(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(h.Entry(1), (std::vector<int>{0, 0, 16}));
  // Red 8 was cut into the upper box, yet it maps to entry 0: the mapping compares distances to
  // the entries and does not follow box membership.
  EXPECT_EQ(h.map[Key(0, 0, 0)], 0);
  EXPECT_EQ(h.map[Key(0, 0, 1)], 0);  // 64 from both entries: the lower index wins
  EXPECT_EQ(h.map[Key(0, 0, 2)], 1);
  EXPECT_EQ(h.map[Key(0, 0, 3)], 1);
}

TEST(SplitColourBoxes, AxisTiesGoToRedThenGreen) {
  struct Case {
    std::vector<uint16_t> keys;
    int axis;
  };
  // Two keys can be cut in just one place, so the axis is the only thing that varies between the
  // cases.
  const Case cases[] = {
      {{Key(0, 0, 0), Key(10, 10, 10)}, 2},  // all ranges equal
      {{Key(0, 0, 0), Key(10, 10, 4)}, 1},   // blue = green > red
      {{Key(0, 0, 0), Key(10, 4, 10)}, 2},   // blue = red > green
      {{Key(0, 0, 0), Key(10, 4, 4)}, 0},    // blue alone largest
      {{Key(0, 5, 0), Key(0, 0, 0)}, 1},     // green alone
  };
  for (const Case& c : cases) {
    Histogram h;
    for (uint16_t key : c.keys) h.Add(key, 1);
    ASSERT_EQ(h.Split(2), 2);
    EXPECT_EQ(h.cut.splitAxis, c.axis) << "keys " << c.keys[0] << ", " << c.keys[1];
  }
}

TEST(SplitColourBoxes, SplitsLevelByLevelLowestIndexFirst) {
  Histogram h;
  for (int red = 0; red < 8; ++red) h.Add(Key(0, 0, red * 4), 1);
  // The first cut gives keys 0 to 3 and 4 to 7. The second cuts box 0 into 0 to 1 and 2 to 3, and
  // the latter becomes box 2, so box order is not key order.
  ASSERT_EQ(h.Split(3), 3);
  // Box 0 (level 1) is split before box 1 (level 1); its upper half is appended.
  EXPECT_EQ(h.cut.boxes[0].level, 2);
  EXPECT_EQ(h.cut.boxes[1].level, 1);
  EXPECT_EQ(h.cut.boxes[2].level, 2);
  EXPECT_EQ(h.cut.boxes[0].first, 0);
  EXPECT_EQ(h.cut.boxes[0].last, 1);
  EXPECT_EQ(h.cut.boxes[1].first, 4);
  EXPECT_EQ(h.cut.boxes[2].first, 2);

  Histogram full;
  for (int red = 0; red < 8; ++red) full.Add(Key(0, 0, red * 4), 1);
  // The fourth entry comes from box 1, still at level 1, before any box of level 2 is cut again.
  ASSERT_EQ(full.Split(4), 4);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(full.cut.boxes[b].level, 2) << b;
    EXPECT_EQ(full.cut.boxes[b].last - full.cut.boxes[b].first, 1) << b;
  }
}

TEST(SplitColourBoxes, FewKeysGiveOneExactEntryEach) {
  Histogram h;
  const uint16_t keys[] = {Key(1, 2, 3), Key(30, 0, 7), Key(4, 31, 31)};
  for (uint16_t key : keys) h.Add(key, 9);
  // A box of one key cannot be cut, so the split stops at 3 entries of the 256 wanted. With
  // nothing to average, Key(30, 0, 7) becomes exactly 240, 0, 56.
  ASSERT_EQ(h.Split(256), 3);
  for (uint16_t key : keys) {
    int entry = h.map[key];
    ASSERT_LT(entry, 3);
    EXPECT_EQ(h.Entry(entry),
              (std::vector<int>{(key >> 10) * 8, ((key >> 5) & 31) * 8, (key & 31) * 8}));
  }
}

TEST(SplitColourBoxes, AveragesAreWeightedAndTruncated) {
  // One box of blue 8 (count 2) and blue 16 (count 1): 32 / 3 = 10.67 becomes 10.
  Histogram h;
  h.Add(Key(1, 0, 0), 2).Add(Key(2, 0, 0), 1);
  // One wanted entry means no cut at all, so both keys share the average and map to index 0.
  ASSERT_EQ(h.Split(1), 1);
  EXPECT_EQ(h.Entry(0), (std::vector<int>{10, 0, 0}));
  EXPECT_EQ(h.map[Key(1, 0, 0)], 0);
  EXPECT_EQ(h.map[Key(2, 0, 0)], 0);
}

}  // namespace

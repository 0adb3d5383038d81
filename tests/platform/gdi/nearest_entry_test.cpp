// The nearest palette entry through the colour cube's cells: the same entry as a search of the
// whole palette (least squared distance, lowest index among equals), whatever the palette.
#include "platform/gdi/nearest_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using taviro::gdi::NearestEntries;

namespace {

uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// The search the cells stand in for.
int NearestByAll(const std::vector<uint32_t>& colours, int r, int g, int b) {
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i < colours.size(); ++i) {
    int dr = static_cast<int>((colours[i] >> 16) & 0xFF) - r;
    int dg = static_cast<int>((colours[i] >> 8) & 0xFF) - g;
    int db = static_cast<int>(colours[i] & 0xFF) - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

struct Case {
  const char* what;
  std::vector<uint32_t> palette;
  uint32_t colour;
  int expected;
};

TEST(NearestEntries, PicksTheNearestEntry) {
  const std::vector<uint32_t> greys = {Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255)};
  const std::vector<uint32_t> darks = {Rgb(10, 0, 0), Rgb(0, 12, 0), Rgb(0, 0, 14), Rgb(9, 9, 9)};
  const Case cases[] = {
      {"an entry's own colour", greys, Rgb(128, 128, 128), 1},
      {"white exactly", greys, Rgb(255, 255, 255), 2},
      {"nearer the middle grey", greys, Rgb(100, 90, 110), 1},
      // 12 lies as far from 8 (in its own cell) as from 16 (in the next): the lower index wins.
      {"a tie, the lower index outside the cell", {Rgb(16, 0, 0), Rgb(8, 0, 0)}, Rgb(12, 0, 0), 0},
      {"a tie, the lower index inside the cell", {Rgb(8, 0, 0), Rgb(16, 0, 0)}, Rgb(12, 0, 0), 0},
      // 15, 7, 7 is the corner of its cell farthest from entry 1 and nearest to entry 0.
      {"a tie at the corner of the cell", {Rgb(22, 14, 14), Rgb(8, 0, 0)}, Rgb(15, 7, 7), 0},
      {"a three-way tie", {Rgb(0, 40, 0), Rgb(40, 0, 0), Rgb(0, 0, 40)}, Rgb(0, 0, 0), 0},
      {"an entry given twice answers by its first index",
       {Rgb(50, 60, 70), Rgb(200, 0, 0), Rgb(50, 60, 70)},
       Rgb(52, 60, 70),
       0},
      {"white far from every dark entry", darks, Rgb(255, 255, 255), 3},
      {"pure blue far from every dark entry", darks, Rgb(0, 0, 255), 2},
      {"one entry answers for every colour", {Rgb(77, 1, 200)}, Rgb(255, 255, 0), 0},
  };
  for (const Case& c : cases) {
    NearestEntries nearest;
    ASSERT_TRUE(nearest.Reset(c.palette.data(), static_cast<int>(c.palette.size()))) << c.what;
    int r = (c.colour >> 16) & 0xFF, g = (c.colour >> 8) & 0xFF, b = c.colour & 0xFF;
    EXPECT_EQ(nearest.Nearest(r, g, b), c.expected) << c.what;
    EXPECT_EQ(NearestByAll(c.palette, r, g, b), c.expected) << c.what << " (the whole search)";
  }
}

// Palettes of every kind against the whole search, over colours 5 apart on each channel (0 to
// 255): a lattice that meets every cell of 8 x 8 x 8 and both ends of each channel.
TEST(NearestEntries, AgreesWithASearchOfTheWholePaletteAcrossTheCube) {
  std::mt19937 random(27);
  std::vector<std::vector<uint32_t>> palettes;
  std::vector<uint32_t> spread(256), clustered(256), greys(256), same(256, Rgb(90, 90, 90));
  for (uint32_t& c : spread) c = random() & 0xFFFFFF;
  for (uint32_t& c : clustered)
    c = Rgb(100 + random() % 20, 30 + random() % 20, 200 + random() % 20);
  for (int i = 0; i < 256; ++i) greys[static_cast<size_t>(i)] = Rgb(i, i, i);
  std::vector<uint32_t> lattice;  // 6 x 6 x 6 colours 51 apart, as a 216-colour palette
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) lattice.push_back(Rgb(51 * r, 51 * g, 51 * b));
  // 256 colours of one cell: most entries can be nearest anywhere far from it, more lists than
  // the cells keep, so that far cells are searched in full.
  std::vector<uint32_t> oneCell;
  for (int i = 0; i < 256; ++i) oneCell.push_back(Rgb(64 + i % 8, 64 + i / 8 % 8, 64 + i / 64));
  palettes = {spread, clustered, greys, same, lattice, oneCell, {Rgb(0, 0, 0), Rgb(255, 255, 255)}};
  for (size_t p = 0; p < palettes.size(); ++p) {
    const std::vector<uint32_t>& palette = palettes[p];
    NearestEntries nearest;
    ASSERT_TRUE(nearest.Reset(palette.data(), static_cast<int>(palette.size())));
    int wrong = 0;
    for (int r = 0; r <= 255; r += 5)
      for (int g = 0; g <= 255; g += 5)
        for (int b = 0; b <= 255; b += 5)
          if (nearest.Nearest(r, g, b) != NearestByAll(palette, r, g, b)) ++wrong;
    EXPECT_EQ(wrong, 0) << "palette " << p;
  }
}

TEST(NearestEntries, RefusesNoColoursAndMoreThan256) {
  std::vector<uint32_t> colours(257, 0);
  NearestEntries nearest;
  EXPECT_FALSE(nearest.Reset(colours.data(), 0));
  EXPECT_FALSE(nearest.Reset(nullptr, 4));
  EXPECT_FALSE(nearest.Reset(colours.data(), 257));
  EXPECT_TRUE(nearest.Reset(colours.data(), 256));
}

}  // namespace

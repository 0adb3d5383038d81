// The GEM IMG reader on whole files: one-plane files of netpbm's pbmtogem against gemtopnm,
// and files of 2 to 8 planes made by a small encoder here against the pixels they came from.
#include "decode/img.h"

#include "tests/decode/support/loaded.h"
#include "tests/decode/support/files.h"
#include "tests/support/img_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Index pictures with solid areas, repeating patterns, noise and repeated rows, so that the
// encoder uses every kind of record.
std::vector<std::vector<int>> MakeIndices(int width, int height, int planes, int patternLength,
                                          uint32_t seed) {
  int top = (1 << planes) - 1;
  int period = 8 * patternLength;  // pixels of one pattern in every plane
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < height; ++y) {
    if (y % 5 == 2 || y % 5 == 3) {  // copies of the row before
      rows.push_back(rows.back());
      continue;
    }
    std::vector<int> row(width);
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      int band = (x / (3 * period) + y) % 4;
      if (band == 0) {
        row[x] = 0;
      } else if (band == 1) {
        row[x] = top;
      } else if (band == 2) {
        row[x] = (x % period * 5 / 3 + 1) & top;
      } else {
        row[x] = static_cast<int>(seed >> 16) & top;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

struct Case {
  int planes, patternLength, width, height;
  uint32_t stored;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.planes << " planes, patterns of " << c.patternLength << ", " << c.width << "x"
       << c.height;
}

class ImgEncoded : public ::testing::TestWithParam<Case> {};

TEST_P(ImgEncoded, IndicesComeBack) {
  const Case& c = GetParam();
  auto rows = MakeIndices(c.width, c.height, c.planes, c.patternLength, 99u + c.planes);
  RecordCounts counts;
  Bytes file = EncodeImg(rows, c.planes, c.patternLength, counts);
  // Every kind of record is in the file, so that each is decoded in context.
  EXPECT_GT(counts.replications, 0);
  EXPECT_GT(counts.patterns, 0);
  EXPECT_GT(counts.bitStrings, 0);
  EXPECT_GT(counts.solids, 0);
  TempDir dir;
  std::string path = dir.Join("E.IMG");
  ASSERT_TRUE(WriteBytes(path, file));
  Picture picture{};
  ASSERT_EQ(LoadWith(LoadImg, &picture, path), 0);
  EXPECT_EQ(picture.bitsPerPixel, c.stored);
  ASSERT_EQ(picture.width, c.width);
  ASSERT_EQ(picture.height, c.height);
  int mismatches = 0;
  uint8_t row[4096];
  for (int y = 0; y < c.height; ++y) {
    GetPictureRow(&picture, y, row);
    for (int x = 0; x < c.width; ++x) mismatches += row[x] != rows[y][x];
  }
  EXPECT_EQ(mismatches, 0);
  FreePicture(&picture);
}

INSTANTIATE_TEST_SUITE_P(Planes, ImgEncoded,
                         ::testing::Values(Case{2, 2, 37, 23, 4}, Case{3, 2, 64, 11, 4},
                                           Case{4, 2, 100, 17, 4}, Case{4, 3, 45, 9, 4},
                                           Case{8, 2, 37, 23, 8}, Case{6, 20, 333, 7, 8}));

TEST(ImgNetpbm, OnePlaneMatchesGemtopnm) {
  TempDir dir;
  std::string gem = dir.Join("N.IMG");
  std::string ppm = dir.Join("reference.ppm");
  for (const char* source : {"pbmmake -g 37 23", "pgmramp -lr 53 9 | pgmtopbm"}) {
    std::string command = std::string(source) + " 2>/dev/null | pbmtogem > " + ShellQuote(gem);
    ASSERT_EQ(RunCommand(command), 0) << command;
    ASSERT_EQ(RunCommand("gemtopnm " + ShellQuote(gem) + " 2>/dev/null | ppmtoppm > " +
                         ShellQuote(ppm) + " 2>/dev/null"),
              0);
    RgbImage expected;
    ASSERT_TRUE(ReadPpm(ppm, &expected));
    Picture picture{};
    ASSERT_EQ(LoadWith(LoadImg, &picture, gem), 0) << source;
    EXPECT_EQ(picture.bitsPerPixel, 1u);
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    int mismatches = 0;
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        const uint8_t* e = &expected.rgb[(static_cast<size_t>(y) * expected.width + x) * 3];
        mismatches += PixelColour(picture, x, y) != std::array<uint8_t, 3>{e[0], e[1], e[2]};
      }
    }
    EXPECT_EQ(mismatches, 0) << source;
    FreePicture(&picture);
  }
}

}  // namespace

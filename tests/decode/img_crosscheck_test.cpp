// The GEM IMG reader on whole files: one-plane files of netpbm's pbmtogem against gemtopnm,
// and files of 2 to 8 planes made by a small encoder here against the pixels they came from.
#include "decode/img.h"

#include "tests/decode/support/bmp_builder.h"
#include "tests/decode/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

void PutBigWord(Bytes& bytes, int value) {
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}

// Index pictures with solid areas, repeating patterns, noise and repeated rows, so that the
// encoder below uses every kind of record.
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

// The scan line of a row: planes of (width + 7) / 8 bytes, plane 0 holding bit 0.
Bytes PlaneBytes(const std::vector<int>& row, int planes) {
  size_t lineBytes = (row.size() + 7) / 8;
  Bytes out(lineBytes * planes, 0);
  for (int k = 0; k < planes; ++k) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] >> k & 1) out[k * lineBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

// How many records of each kind the encoder wrote.
struct RecordCounts {
  int replications = 0, patterns = 0, bitStrings = 0, solids = 0;
};

// Encodes one plane line: solid runs for 0x00 and 0xFF, pattern runs where a pattern repeats,
// bit strings for the rest.
void EncodePlane(const uint8_t* plane, size_t size, int patternLength, Bytes& out,
                 RecordCounts& counts) {
  size_t i = 0;
  while (i < size) {
    size_t solid = 0;
    if (plane[i] == 0x00 || plane[i] == 0xFF) {
      while (i + solid < size && plane[i + solid] == plane[i] && solid < 127) ++solid;
    }
    size_t repeats = 0;
    size_t n = static_cast<size_t>(patternLength);
    while (i + (repeats + 1) * n <= size && repeats < 255 &&
           std::equal(plane + i, plane + i + n, plane + i + repeats * n)) {
      ++repeats;
    }
    if (repeats >= 2 && repeats * n > solid) {
      out.push_back(0x00);
      out.push_back(static_cast<uint8_t>(repeats));
      out.insert(out.end(), plane + i, plane + i + n);
      i += repeats * n;
      ++counts.patterns;
    } else if (solid > 0) {
      out.push_back(static_cast<uint8_t>((plane[i] ? 0x80 : 0x00) | solid));
      i += solid;
      ++counts.solids;
    } else {
      size_t count = 0;
      while (i + count < size && count < 255 && plane[i + count] != 0x00 &&
             plane[i + count] != 0xFF) {
        ++count;
      }
      out.push_back(0x80);
      out.push_back(static_cast<uint8_t>(count));
      out.insert(out.end(), plane + i, plane + i + count);
      i += count;
      ++counts.bitStrings;
    }
  }
}

Bytes EncodeImg(const std::vector<std::vector<int>>& rows, int planes, int patternLength,
                RecordCounts& counts) {
  int width = static_cast<int>(rows[0].size());
  Bytes out;
  for (int word : {1, 8, planes, patternLength, 85, 85, width, static_cast<int>(rows.size())}) {
    PutBigWord(out, word);
  }
  size_t lineBytes = (rows[0].size() + 7) / 8;
  for (size_t y = 0; y < rows.size();) {
    size_t same = 1;
    while (y + same < rows.size() && rows[y + same] == rows[y] && same < 255) ++same;
    if (same > 1) {
      out.insert(out.end(), {0x00, 0x00, 0xFF, static_cast<uint8_t>(same)});
      ++counts.replications;
    }
    Bytes line = PlaneBytes(rows[y], planes);
    for (int k = 0; k < planes; ++k) {
      EncodePlane(line.data() + k * lineBytes, lineBytes, patternLength, out, counts);
    }
    y += same;
  }
  return out;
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
  std::string path = dir.File("E.IMG");
  ASSERT_TRUE(WriteBytes(path, file));
  Picture picture{};
  ASSERT_EQ(LoadImg(&picture, path.c_str()), 0);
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
  std::string gem = dir.File("N.IMG");
  std::string ppm = dir.File("reference.ppm");
  for (const char* source : {"pbmmake -g 37 23", "pgmramp -lr 53 9 | pgmtopbm"}) {
    std::string command = std::string(source) + " 2>/dev/null | pbmtogem > " + ShellQuote(gem);
    ASSERT_EQ(RunCommand(command), 0) << command;
    ASSERT_EQ(RunCommand("gemtopnm " + ShellQuote(gem) + " 2>/dev/null | ppmtoppm > " +
                         ShellQuote(ppm) + " 2>/dev/null"),
              0);
    RgbImage expected;
    ASSERT_TRUE(ReadPpm(ppm, &expected));
    Picture picture{};
    ASSERT_EQ(LoadImg(&picture, gem.c_str()), 0) << source;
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

// The upright turn at every depth against hand-written results, and the EXIF orientation
// reader against well-formed and damaged blocks.
#include "decode/orientation.h"

#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Pixel values of the stored picture, three wide and two high:
//   1 2 3
//   4 5 6
const std::vector<std::vector<int>> kStored = {{1, 2, 3}, {4, 5, 6}};

struct TurnCase {
  int orientation;
  std::vector<std::vector<int>> upright;  // rows from the top
};

void PrintTo(const TurnCase& c, std::ostream* out) {
  *out << "orientation" << c.orientation;
}

// Value v is index v at palette depths, and colour (v, 2v, 3v) at 24 bits.
void PutValue(Picture* picture, int x, int y, int value, std::vector<uint8_t>* row) {
  if (picture->bitsPerPixel == 24) {
    (*row)[x * 3] = static_cast<uint8_t>(value * 3);
    (*row)[x * 3 + 1] = static_cast<uint8_t>(value * 2);
    (*row)[x * 3 + 2] = static_cast<uint8_t>(value);
  } else {
    (*row)[x] = static_cast<uint8_t>(value);
  }
}

int GetValue(const Picture& picture, int x, int y) {
  std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
  GetPictureRow(&picture, y, row.data());
  if (picture.bitsPerPixel != 24) return row[x];
  EXPECT_EQ(row[x * 3], row[x * 3 + 2] * 3);
  return row[x * 3 + 2];
}

void Fill(Picture* picture, const std::vector<std::vector<int>>& values) {
  std::vector<uint8_t> row(static_cast<size_t>(picture->width) * 3);
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) PutValue(picture, x, y, values[y][x], &row);
    PutPictureRow(row.data(), picture, y);
  }
}

std::vector<std::vector<int>> Values(const Picture& picture) {
  std::vector<std::vector<int>> values(picture.height, std::vector<int>(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) values[y][x] = GetValue(picture, x, y);
  }
  return values;
}

class Upright : public testing::TestWithParam<TurnCase> {};

TEST_P(Upright, EveryDepthTurnsToTheWrittenResult) {
  const TurnCase& c = GetParam();
  for (int bits : {4, 8, 24}) {
    ScopedPicture p;
    ASSERT_EQ(AllocatePicture(&p.picture, bits, 3, 2), kLoadOk);
    Fill(&p.picture, kStored);
    p.picture.pixelWidthMicrons = 10;
    p.picture.pixelHeightMicrons = 20;
    ASSERT_EQ(TurnPictureUpright(&p.picture, c.orientation), kLoadOk);
    EXPECT_EQ(Values(p.picture), c.upright) << bits << " bits";
    bool across = c.orientation >= 5;
    EXPECT_EQ(p.picture.pixelWidthMicrons, across ? 20u : 10u);
    EXPECT_EQ(p.picture.rowBytes, bits == 24 ? (across ? 8u : 12u) : 4u);
  }
}

// 1-bit pictures carry no six values: a wider random pattern turns as the 8-bit one does.
TEST_P(Upright, OneBitTurnsAsEightBit) {
  const int width = 19, height = 7;
  std::vector<std::vector<int>> bits(height, std::vector<int>(width));
  uint32_t state = 12345;
  for (auto& row : bits) {
    for (int& v : row) v = (state = state * 1103515245 + 12345) >> 30 & 1;
  }
  ScopedPicture one, eight;
  ASSERT_EQ(AllocatePicture(&one.picture, 1, width, height), kLoadOk);
  ASSERT_EQ(AllocatePicture(&eight.picture, 8, width, height), kLoadOk);
  Fill(&one.picture, bits);
  Fill(&eight.picture, bits);
  ASSERT_EQ(TurnPictureUpright(&one.picture, GetParam().orientation), kLoadOk);
  ASSERT_EQ(TurnPictureUpright(&eight.picture, GetParam().orientation), kLoadOk);
  EXPECT_EQ(Values(one.picture), Values(eight.picture));
  // The padding bits of each row stay clear, as the display reads whole bytes.
  for (int y = 0; y < one.picture.height; ++y) {
    const uint8_t* row = one.picture.pixels + static_cast<size_t>(y) * one.picture.rowBytes;
    int used = one.picture.width;
    if (used % 8) EXPECT_EQ(row[used / 8] & (0xFF >> (used % 8)), 0) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Upright,
    testing::Values(TurnCase{1, {{1, 2, 3}, {4, 5, 6}}}, TurnCase{2, {{3, 2, 1}, {6, 5, 4}}},
                    TurnCase{3, {{6, 5, 4}, {3, 2, 1}}}, TurnCase{4, {{4, 5, 6}, {1, 2, 3}}},
                    TurnCase{5, {{1, 4}, {2, 5}, {3, 6}}}, TurnCase{6, {{4, 1}, {5, 2}, {6, 3}}},
                    TurnCase{7, {{6, 3}, {5, 2}, {4, 1}}}, TurnCase{8, {{3, 6}, {2, 5}, {1, 4}}}));

TEST(Upright, ValuesOutsideTheEightLeaveThePicture) {
  for (int orientation : {0, 9, -1}) {
    ScopedPicture p;
    ASSERT_EQ(AllocatePicture(&p.picture, 8, 3, 2), kLoadOk);
    Fill(&p.picture, kStored);
    EXPECT_EQ(TurnPictureUpright(&p.picture, orientation), kLoadOk);
    EXPECT_EQ(Values(p.picture), kStored);
  }
}

// A TIFF structure of one directory holding the given entries (tag, type, count, value).
struct Entry {
  unsigned tag, type, count, value;
};

Bytes Exif(bool bigEndian, const std::vector<Entry>& entries) {
  Bytes out;
  auto put16 = [&](unsigned v) {
    if (bigEndian) {
      out.push_back(static_cast<uint8_t>(v >> 8));
      out.push_back(static_cast<uint8_t>(v));
    } else {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    }
  };
  auto put32 = [&](unsigned v) {
    if (bigEndian) {
      put16(v >> 16);
      put16(v & 0xFFFF);
    } else {
      put16(v & 0xFFFF);
      put16(v >> 16);
    }
  };
  const char* mark = bigEndian ? "MM" : "II";
  out.push_back(static_cast<uint8_t>(mark[0]));
  out.push_back(static_cast<uint8_t>(mark[1]));
  put16(42);
  put32(8);
  put16(static_cast<unsigned>(entries.size()));
  for (const Entry& e : entries) {
    put16(e.tag);
    put16(e.type);
    put32(e.count);
    put16(e.value);  // a SHORT sits in the first half of the value field
    put16(0);
  }
  put32(0);
  return out;
}

int Read(const Bytes& bytes) {
  return ReadExifOrientation(bytes.data(), bytes.size());
}

TEST(ExifOrientation, ReadsEitherByteOrderAndTheJpegPrefix) {
  for (bool big : {false, true}) {
    for (unsigned value = 1; value <= 8; ++value) {
      Bytes block = Exif(big, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, value}});
      EXPECT_EQ(Read(block), static_cast<int>(value));
      Bytes prefixed = Concat({Bytes{'E', 'x', 'i', 'f', 0, 0}, block});
      EXPECT_EQ(Read(prefixed), static_cast<int>(value));
    }
  }
}

TEST(ExifOrientation, DamagedOrMissingGivesOne) {
  Bytes good = Exif(false, {{0x0112, 3, 1, 6}});
  ASSERT_EQ(Read(good), 6);
  EXPECT_EQ(Read(Exif(false, {{0x0110, 3, 1, 6}})), 1);  // no orientation tag
  EXPECT_EQ(Read(Exif(false, {{0x0112, 4, 1, 6}})), 1);  // not a SHORT
  EXPECT_EQ(Read(Exif(false, {{0x0112, 3, 1, 9}})), 1);  // no such orientation
  EXPECT_EQ(Read(Exif(false, {{0x0112, 3, 1, 0}})), 1);
  for (size_t cut = 0; cut < good.size() - 4; ++cut) {
    Bytes shorter(good.begin(), good.begin() + static_cast<long>(cut));
    EXPECT_EQ(Read(shorter), 1) << cut << " bytes";
  }
  Bytes far = good;
  far[4] = 0xF0;  // the directory's offset points past the end
  far[7] = 0x7F;
  EXPECT_EQ(Read(far), 1);
  Bytes many = Exif(false, {{0x0110, 3, 1, 6}});
  many[8] = 0xFF;  // more entries than the block holds, none of them the orientation
  many[9] = 0xFF;
  EXPECT_EQ(Read(many), 1);
  EXPECT_EQ(ReadExifOrientation(nullptr, 0), 1);
}

}  // namespace

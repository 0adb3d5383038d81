/*
 * Builds bitmap files in memory, writes them to a temporary directory and checks what the reader
 * makes of them. BuildBmp turns a BmpLayout into file bytes, Loaded runs LoadBmp on them, and the
 * tests look at the result code, the raw pixels, Entry for the colour table and At for a pixel by
 * column and row from the top. Entry gives blue first, as the file stores it, and At gives red
 * first, so the same colour appears reversed between the two. Layout pixels are in file order,
 * which is bottom row first unless the height is negative.
 */
#include "decode/bmp.h"

#include "tests/support/bmp_encoder.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/declared.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Writes the bitmap into a fresh directory and loads it.
struct Loaded : LoadedPicture {
  explicit Loaded(const Bytes& bytes) : LoadedPicture(bytes, "T.BMP", LoadBmp) {}
};

Bytes Repeat(size_t count, uint8_t value) {
  return Bytes(count, value);
}

TEST(BmpProbe, AcceptsOnlyBmAtTheStart) {
  TempDir dir;
  // Besides a wrong second letter and the two letters swapped, the cases hold files of one byte
  // and none, where the probe runs out of data and must still answer 0.
  struct Case {
    Bytes content;
    int accepted;
  } cases[] = {{{'B', 'M', 0, 0}, 1}, {{'B', 'A', 0, 0}, 0}, {{'M', 'B'}, 0}, {{'B'}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    std::string path = dir.Join("P.BMP");
    ASSERT_TRUE(WriteBytes(path, c.content));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fgetc(file);  // the probe seeks back to the start itself
    EXPECT_EQ(ProbeBmp(file), c.accepted) << c.content.size();
    std::fclose(file);
  }
}

// The colour table is sized by the room between header and pixel data, not by the header.
TEST(BmpPalette, EntriesComeFromTheRoomBeforeThePixels) {
  {
    BmpLayout layout;  // 1 bit, Windows header, pixel data at 62
    layout.bits = 1;
    layout.width = 8;
    layout.colours = {{{1, 2, 3}}, {{4, 5, 6}}};
    // One row padded to 4 bytes. The highest bit is the leftmost pixel, so pixel 0 has index 1 and
    // the others index 0.
    layout.pixels = {0x80, 0, 0, 0};
    Loaded l(BuildBmp(layout));
    ASSERT_EQ(l.result, 0);
    // 14 bytes of file header, 40 of information header and 2 entries of 4 bytes make 62.
    EXPECT_EQ(BuildBmp(layout)[10], 62);
    EXPECT_EQ(l.Entry(0), (Colour{1, 2, 3}));
    EXPECT_EQ(l.Entry(1), (Colour{4, 5, 6}));
    EXPECT_EQ(l.At(0, 0), (Colour{6, 5, 4}));
    EXPECT_EQ(l.At(1, 0), (Colour{3, 2, 1}));
  }
  {
    BmpLayout layout;  // 8 bits with 20 entries: the rest keep the grey ramp
    layout.bits = 8;
    layout.width = 4;
    for (uint8_t i = 0; i < 20; ++i)
      layout.colours.push_back({i, uint8_t(i + 100), uint8_t(i + 200)});
    // The last entry in the file, the first one missing from it, and both ends of the table.
    layout.pixels = {19, 20, 0, 255};
    Loaded l(BuildBmp(layout));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.Entry(19), (Colour{19, 119, 219}));
    // The 8-bit ramp falls from white: entry i is 255 - i, so entry 20 is 235 and entry 255 is
    // black.
    EXPECT_EQ(l.Entry(20), (Colour{235, 235, 235}));
    EXPECT_EQ(l.At(0, 0), (Colour{219, 119, 19}));
    EXPECT_EQ(l.At(3, 0), (Colour{0, 0, 0}));
  }
  {
    BmpLayout layout;  // OS/2 header, 4 bits, pixel data at 74: 16 entries of 3 bytes
    layout.headerSize = 12;
    layout.bits = 4;
    layout.width = 2;
    for (uint8_t i = 0; i < 16; ++i) layout.colours.push_back({i, uint8_t(i * 2), uint8_t(i * 3)});
    // The high half of a byte is the left pixel, so 0xF1 gives index 15 and then index 1.
    layout.pixels = {0xF1, 0, 0, 0};
    Bytes bytes = BuildBmp(layout);
    // 14 + 12 + 16 * 3 = 74; entries of 4 bytes would have put the pixels at 90.
    ASSERT_EQ(bytes[10], 74);
    Loaded l(bytes);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.Entry(15), (Colour{15, 30, 45}));
    EXPECT_EQ(l.At(0, 0), (Colour{45, 30, 15}));
    EXPECT_EQ(l.At(1, 0), (Colour{3, 2, 1}));
  }
  {
    BmpLayout layout;  // more entries than the depth has: only the first two are stored
    layout.bits = 1;
    layout.width = 1;
    layout.colours = {{{9, 9, 9}}, {{8, 8, 8}}, {{7, 7, 7}}, {{6, 6, 6}}};
    layout.pixels = {0x80, 0, 0, 0};
    Loaded l(BuildBmp(layout));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.Entry(1), (Colour{8, 8, 8}));
    EXPECT_EQ(l.At(0, 0), (Colour{8, 8, 8}));
  }
  {
    // Pixels that would begin inside the headers (offset 0 among them) are header bytes, not
    // pixels: damaged data.
    for (int64_t offset : {0, 30, 53}) {
      BmpLayout layout;
      layout.bits = 8;
      layout.width = 4;
      // Far more bytes than the picture needs, so that a lack of pixel data is not what gets the
      // file refused. The headers end at 54, which makes 53 the last offset inside them.
      layout.pixels = Repeat(60, 1);
      layout.pixelOffset = offset;
      Loaded l(BuildBmp(layout));
      EXPECT_EQ(l.result, kLoadDamaged) << offset;
      EXPECT_STREQ(l.context.reason, "damaged data: the pixels begin inside the header");
    }
  }
}

struct HeaderCase {
  uint32_t headerSize;
  int entrySize;
};

// GoogleTest finds this overload through the argument's type and uses it to show the parameter in
// its output, in place of a dump of the bytes.
void PrintTo(const HeaderCase& c, std::ostream* out) {
  *out << "header" << c.headerSize;
}

class BmpHeaderKinds : public testing::TestWithParam<HeaderCase> {};

// Longer Windows headers are read for 40 bytes; table and pixels follow the whole header.
TEST_P(BmpHeaderKinds, FindTableAndPixelsAfterTheHeader) {
  BmpLayout layout;
  layout.headerSize = GetParam().headerSize;
  layout.bits = 4;
  layout.width = 3;
  layout.height = 2;
  layout.colours = {{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}};
  // Each row is three half bytes, with the rest of its 4 bytes as padding: indexes 0, 1, 2 at the
  // bottom and 2, 2, 1 at the top.
  layout.pixels = {0x01, 0x20, 0, 0, 0x22, 0x10, 0, 0};  // bottom row, then top row
  Loaded l(BuildBmp(layout));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.width, 3);
  EXPECT_EQ(l.picture.bitsPerPixel, 4u);
  EXPECT_EQ(l.At(0, 1), (Colour{30, 20, 10}));
  EXPECT_EQ(l.At(1, 1), (Colour{60, 50, 40}));
  EXPECT_EQ(l.At(2, 1), (Colour{90, 80, 70}));
  EXPECT_EQ(l.At(0, 0), (Colour{90, 80, 70}));
  EXPECT_EQ(l.At(2, 0), (Colour{60, 50, 40}));
  // With 16 entries the ramp falls by 17 a step: 255 - 3 * 17 = 204.
  EXPECT_EQ(l.Entry(3), (Colour{204, 204, 204}));  // not in the file: grey ramp
  EXPECT_STREQ(l.picture.name, "NONAME");          // the load dispatch names the picture
}

INSTANTIATE_TEST_SUITE_P(Table, BmpHeaderKinds,
                         testing::Values(HeaderCase{12, 3}, HeaderCase{40, 4}, HeaderCase{52, 4},
                                         HeaderCase{108, 4}, HeaderCase{124, 4}));

TEST(BmpRows, TrueColourRowsAreCopiedAsTheyCome) {
  BmpLayout layout;
  layout.width = 5;
  layout.height = 2;
  // Five pixels take 15 bytes, padded to 16, so two rows make 32. Numbering the bytes shows up a
  // shift or a swap of rows.
  for (int i = 0; i < 32; ++i) layout.pixels.push_back(static_cast<uint8_t>(i));
  Loaded l(BuildBmp(layout));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.rowBytes, 16u);
  EXPECT_EQ(l.picture.palette, nullptr);
  // Compares the whole buffer, padding included, so the rows must lie in memory in the order and
  // with the length they have in the file.
  EXPECT_EQ(Bytes(l.picture.pixels, l.picture.pixels + 32), layout.pixels);
}

// Rows wider than the shared line buffer are read whole, at every depth that has them.
TEST(BmpRows, WideRowsAreReadWhole) {
  for (int bits : {8, 16, 24, 32}) {
    BmpLayout layout;
    layout.bits = static_cast<uint16_t>(bits);
    // The rows come to 4500, 4000, 6000 and 8000 bytes for 8, 16, 24 and 32 bits.
    layout.width = bits == 8 ? 4500 : 2000;
    layout.height = 2;
    size_t rowBytes = BmpRowBytes(layout.width, bits);
    // 251 is prime and divides none of the row lengths, so the two rows differ and a piece read
    // twice or left out shifts the values.
    for (size_t i = 0; i < rowBytes * 2; ++i)
      layout.pixels.push_back(static_cast<uint8_t>(i % 251));
    Loaded l(BuildBmp(layout));
    ASSERT_EQ(l.result, 0) << bits;
    int last = layout.width - 1;
    size_t top = rowBytes;  // file offset of the top row
    if (bits == 8) {
      // At 8 bits the indexes are kept as stored and the rows keep their length, so one offset
      // serves both the file and the picture.
      EXPECT_EQ(l.picture.pixels[top + last], layout.pixels[top + last]);
    } else if (bits == 24 || bits == 32) {
      size_t at = top + static_cast<size_t>(last) * (bits / 8);
      EXPECT_EQ(l.At(last, 0),
                (Colour{layout.pixels[at + 2], layout.pixels[at + 1], layout.pixels[at]}))
          << bits;
    } else {
      // For 16 bits only the widened depth is checked here; the colour values are covered by
      // BmpPacked.
      EXPECT_EQ(l.result, 0);
      EXPECT_EQ(l.picture.bitsPerPixel, 24u);
    }
  }
}

struct PackedCase {
  uint16_t bits;
  Bytes pixel;  // one file pixel
  Colour colour;
};

void PrintTo(const PackedCase& c, std::ostream* out) {
  *out << c.bits << "bits_" << int(c.colour[0]) << "_" << int(c.colour[1]) << "_"
       << int(c.colour[2]);
}

class BmpPacked : public testing::TestWithParam<PackedCase> {};

// 16-bit files are 5-5-5 with the top bit ignored; 32-bit ones blue, green, red and a spare byte.
TEST_P(BmpPacked, WidenIntoTrueColour) {
  const PackedCase& c = GetParam();
  BmpLayout layout;
  layout.bits = c.bits;
  layout.width = 3;  // 16 bits: 6 bytes and 2 of padding per row
  layout.height = 2;
  size_t rowBytes = BmpRowBytes(3, c.bits);
  // All pixels start at 0 and one is overwritten: a row further on, since the file begins with the
  // bottom row, and one pixel along.
  layout.pixels = Repeat(rowBytes * 2, 0);
  // Top row, middle pixel.
  std::copy(c.pixel.begin(), c.pixel.end(), layout.pixels.begin() + rowBytes + c.pixel.size());
  Loaded l(BuildBmp(layout));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.bitsPerPixel, 24u);
  // sourceBits also gives the depth after widening, not the 16 or 32 of the file.
  EXPECT_EQ(l.picture.sourceBits, 24u);
  EXPECT_EQ(l.At(1, 0), c.colour);
  // Black neighbours, one in the same row and one in the other, show that the pixel was not spread
  // or misplaced.
  EXPECT_EQ(l.At(0, 0), (Colour{0, 0, 0}));
  EXPECT_EQ(l.At(2, 1), (Colour{0, 0, 0}));
}

// Five bits widen to eight by repeating their top bits below: 1 gives 8, 16 gives 132 and 24 gives
// 198, where scaling by 255 / 31 would give 197 for the last. The 16-bit values are stored low
// byte first, so {0x01, 0x84} is 0x8401: red 1, blue 1 and a top bit that is ignored. In the
// 32-bit cases the fourth byte, 99 in one of them, must leave no trace.
INSTANTIATE_TEST_SUITE_P(Table, BmpPacked,
                         testing::Values(PackedCase{16, {0xFF, 0x7F}, {255, 255, 255}},
                                         PackedCase{16, {0x00, 0x80}, {0, 0, 0}},
                                         PackedCase{16, {0x1F, 0x00}, {0, 0, 255}},
                                         PackedCase{16, {0xE0, 0x03}, {0, 255, 0}},
                                         PackedCase{16, {0x00, 0x7C}, {255, 0, 0}},
                                         PackedCase{16, {0x01, 0x84}, {8, 0, 8}},
                                         PackedCase{16, {0x10, 0x42}, {132, 132, 132}},
                                         PackedCase{16, {0x00, 0x03}, {0, 198, 0}},
                                         PackedCase{32, {10, 20, 30, 99}, {30, 20, 10}},
                                         PackedCase{32, {255, 0, 128, 0}, {128, 0, 255}}));

struct RefusalCase {
  const char* what;
  Bytes file;
  int result;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.what;
}

// Takes a copy, shortens it and returns it. In the table below, 10 ends inside the 14-byte file
// header, 16 inside the header size field, 40 before the Windows header ends at 54, and 22 before
// the 12-byte header ends at 26.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

class BmpRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BmpRefusal, GivesTheResultCode) {
  Loaded l(GetParam().file);
  EXPECT_EQ(l.result, GetParam().result);
}

// The codes fall into groups: -4 for sizes that make no sense, -1 for a picture too large to hold,
// -9 for a form of bitmap that is not read, and -7 for a file that ends too early.
INSTANTIATE_TEST_SUITE_P(
    Table, BmpRefusal,
    testing::Values(
        RefusalCase{"width0", BuildBmp(SmallBmp([](BmpLayout* s) { s->width = 0; })), -4},
        RefusalCase{"height0", BuildBmp(SmallBmp([](BmpLayout* s) { s->height = 0; })), -4},
        RefusalCase{"negativewidth", BuildBmp(SmallBmp([](BmpLayout* s) { s->width = -2; })), -4},
        RefusalCase{"headersize0", BuildBmp(SmallBmp([](BmpLayout* s) { s->headerSize = 0; })), -4},
        RefusalCase{"os2negativewidth", BuildBmp(SmallBmp([](BmpLayout* s) {
                      // This header stores sizes in 16 bits, so -3 is 0xFFFD there and has to
                      // count as negative, not as a width of 65533.
                      s->headerSize = 12;
                      s->width = -3;
                    })),
                    -4},
        RefusalCase{"beyond32bits", BuildBmp(SmallBmp([](BmpLayout* s) {
                      // Ten thousand million pixels exceed the 32-bit limit of 4294967296 even
                      // before the bytes per pixel are counted.
                      s->width = 100000;
                      s->height = 100000;
                    })),
                    -1},
        RefusalCase{"rle8", BuildBmp(SmallBmp([](BmpLayout* s) {
                      // Compression 1 is run-length encoding at 8 bits.
                      s->bits = 8;
                      s->compression = 1;
                    })),
                    -9},
        RefusalCase{"bitfields16", BuildBmp(SmallBmp([](BmpLayout* s) {
                      // Compression 3 means colour masks follow the header; 16 bits are read only
                      // in the fixed 5-5-5 form.
                      s->bits = 16;
                      s->compression = 3;
                    })),
                    -9},
        RefusalCase{"os2v2", BuildBmp(SmallBmp([](BmpLayout* s) { s->headerSize = 64; })), -9},
        RefusalCase{"bits0", BuildBmp(SmallBmp([](BmpLayout* s) { s->bits = 0; })), -9},
        RefusalCase{"planes0", BuildBmp(SmallBmp([](BmpLayout* s) { s->planes = 0; })), -9},
        RefusalCase{"bits2", BuildBmp(SmallBmp([](BmpLayout* s) { s->bits = 2; })), -9},
        RefusalCase{"hugeplanes", BuildBmp(SmallBmp([](BmpLayout* s) {
                      // 0xFFFF * 0xFFFF is 0xFFFE0001, whose low 16 bits are 1. A product of
                      // planes and bits kept in 16 bits would pass for a 1-bit picture.
                      s->planes = 0xFFFF;
                      s->bits = 0xFFFF;
                    })),
                    -9},
        RefusalCase{"cutfileheader", Cut(BuildBmp(SmallBmp([](BmpLayout*) {})), 10), -7},
        RefusalCase{"cutheadersize", Cut(BuildBmp(SmallBmp([](BmpLayout*) {})), 16), -7},
        RefusalCase{"cutinfoheader", Cut(BuildBmp(SmallBmp([](BmpLayout*) {})), 40), -7},
        RefusalCase{"cutcoreheader",
                    Cut(BuildBmp(SmallBmp([](BmpLayout* s) { s->headerSize = 12; })), 22), -7},
        RefusalCase{"cut16bitrows",
                    Cut(BuildBmp(SmallBmp([](BmpLayout* s) {
                          // Of the 8 pixel bytes that start at 54, the cut leaves 6. This covers a
                          // short read at a depth whose rows are widened.
                          s->bits = 16;
                          s->pixels = Repeat(8, 7);
                        })),
                        54 + 6),
                    -7},
        RefusalCase{"empty", Bytes{}, -7}));

TEST(BmpLoad, MissingFileCannotBeOpened) {
  TempDir dir;
  ScopedPicture p;
  // The directory is fresh and nothing has been written to it, so the name cannot exist.
  EXPECT_EQ(LoadWith(LoadBmp, &p.picture, dir.Join("NONE.BMP")), -3);
  EXPECT_EQ(p.picture.pixels, nullptr);
}

// A file cut in its pixel data keeps the bottom rows read in full; the rest stay 0.
TEST(BmpLoad, CutPixelDataKeepsTheBottomRows) {
  BmpLayout layout;
  layout.bits = 8;
  layout.width = 4;
  layout.height = 4;
  layout.colours = {{{0, 0, 0}}, {{1, 1, 1}}};
  // 9 differs from the 0 expected in unread rows, so the two can be told apart below.
  layout.pixels = Repeat(16, 9);
  Bytes bytes = BuildBmp(layout);
  bytes.resize(bytes.size() - 6);  // the third row is cut after 2 bytes, the top row missing
  Loaded l(bytes);
  EXPECT_EQ(l.result, -7);
  // Unlike a refusal, this failure code comes with a picture: the caller gets both the error and
  // the rows that were read.
  ASSERT_NE(l.picture.pixels, nullptr);
  EXPECT_STREQ(l.picture.name, "NONAME");  // the load dispatch names the picture
  const uint8_t* pixels = l.picture.pixels;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pixels[i], 9) << i;
  // Bytes 8 and 9 are in the file but belong to the cut third row, and a row read only in part
  // must not show.
  for (int i = 8; i < 16; ++i) EXPECT_EQ(pixels[i], 0) << i;
}

// A negative height is a bitmap stored top row first, at every depth the reader widens or not.
TEST(BmpLoad, TopDownBitmapsReadTopRowFirst) {
  for (uint16_t bits : {24, 32, 8}) {
    BmpLayout layout;
    layout.width = 1;
    layout.height = -3;
    layout.bits = bits;
    if (bits == 8) {
      layout.colours = {{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}};
      // One index and three bytes of padding per row, numbered from the top row down.
      layout.pixels = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    } else {
      size_t row = BmpRowBytes(1, bits);
      // The same blue, green and red values as the colour table above, so one set of expectations
      // serves all three depths. The fourth byte of each row stays 0: padding at 24 bits, the
      // spare byte at 32.
      for (uint8_t v : {10, 40, 70}) {
        Bytes bytes(row, 0);
        bytes[0] = v;
        bytes[1] = static_cast<uint8_t>(v + 10);
        bytes[2] = static_cast<uint8_t>(v + 20);
        layout.pixels.insert(layout.pixels.end(), bytes.begin(), bytes.end());
      }
    }
    Loaded l(BuildBmp(layout));
    ASSERT_EQ(l.result, 0) << bits;
    // The sign only tells the row order; the picture reports a positive height.
    ASSERT_EQ(l.picture.height, 3);
    // Stored blue, green, red: the first file row is the top one.
    EXPECT_EQ(l.At(0, 0), (Colour{30, 20, 10})) << bits;
    EXPECT_EQ(l.At(0, 2), (Colour{90, 80, 70})) << bits;
  }
}

}  // namespace

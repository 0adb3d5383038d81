/*
 * Checks the row layout and pixel packing that AllocatePicture and the row functions share. Each
 * test allocates a small picture, writes rows through one of the Put functions, then compares
 * either the raw bytes in pixels or what GetPictureRow unpacks. Depth, geometry and refused sizes
 * run from tables of parameters. Picture rows count from the top while the block holds the bottom
 * row first, so the expected offsets depend on the height. Several tests call AllocatePicture
 * again on the same record, which replaces the earlier picture.
 */
#include "decode/picture.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace {

// A zero-filled record whose blocks are released at the end of the test.
struct DepthCase {
  int requested;
  // Depth the picture ends up with: 1, 4, 8 or 24, the smallest of these that holds the request,
  // with anything above 8 becoming 24.
  uint32_t stored;
};

// gtest finds this by argument-dependent lookup and uses it to show the parameter in test listings
// and failures, instead of a dump of the struct's bytes.
void PrintTo(const DepthCase& c, std::ostream* out) {
  *out << c.requested << "bits";
}

class PictureDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(PictureDepth, StoresTheNextDibDepth) {
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, GetParam().requested, 7, 3), 0);
  EXPECT_EQ(p.picture.bitsPerPixel, GetParam().stored);
  EXPECT_EQ(p.picture.sourceBits, GetParam().stored);
  // Only true-colour pictures go without a palette, so both sides must agree: null at 24 bits,
  // non-null at 1, 4 and 8.
  EXPECT_EQ(p.picture.palette == nullptr, GetParam().stored == 24);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureDepth,
                         testing::Values(DepthCase{1, 1}, DepthCase{2, 4}, DepthCase{3, 4},
                                         DepthCase{4, 4}, DepthCase{5, 8}, DepthCase{7, 8},
                                         DepthCase{8, 8}, DepthCase{9, 24}, DepthCase{16, 24},
                                         DepthCase{24, 24}, DepthCase{32, 24}));

struct GeometryCase {
  int width;
  int bits;
  // Bytes of one row of pixels, rounded up to a multiple of 4: 17 pixels of 24 bits take 51 bytes
  // and are stored in 52.
  uint32_t rowBytes;
  // Bytes of one row of a single bit plane, rounded up to an even number whatever the depth: 33
  // pixels need 5 bytes and get 6.
  uint32_t planeRowBytes;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
  *out << c.width << "x" << c.bits;
}

class PictureGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(PictureGeometry, RowsArePaddedToFourBytes) {
  const GeometryCase& c = GetParam();
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, c.bits, c.width, 10), 0);
  EXPECT_EQ(p.picture.rowBytes, c.rowBytes);
  EXPECT_EQ(p.picture.planeRowBytes, c.planeRowBytes);
  EXPECT_EQ(p.picture.imageSize, 10 * c.rowBytes);
  EXPECT_EQ(p.picture.width, c.width);
  EXPECT_EQ(p.picture.height, 10);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureGeometry,
                         testing::Values(GeometryCase{1, 1, 4, 2}, GeometryCase{33, 1, 8, 6},
                                         GeometryCase{9, 4, 8, 2}, GeometryCase{3, 8, 4, 2},
                                         GeometryCase{5, 24, 16, 2}, GeometryCase{16, 8, 16, 2},
                                         GeometryCase{17, 24, 52, 4}));

TEST(PictureAllocate, FreshPictureIsBlankWithGreyRamp) {
  ScopedPicture p;
  // Old values are planted first, to tell the fields that allocation resets from those it leaves
  // alone.
  std::strcpy(p.picture.name, "old");
  p.picture.loadResult = 5;
  p.picture.fillRow = 9;
  ASSERT_EQ(AllocatePicture(&p.picture, 8, 13, 4), 0);
  EXPECT_STREQ(p.picture.name, "NONAME");
  EXPECT_EQ(p.picture.loadResult, 5);  // load fields belong to the dispatcher
  EXPECT_EQ(p.picture.fillRow, 9u);
  EXPECT_EQ(p.picture.pixelWidthMicrons, 0u);
  for (uint32_t i = 0; i < p.picture.imageSize; ++i) ASSERT_EQ(p.picture.pixels[i], 0) << i;
  // The ramp runs from white down to black in equal steps of 255 / (entries - 1). With 256 entries
  // the step is 1, so entry 1 is 254 and entry 255 is 0.
  const uint8_t* pal = p.picture.palette;
  EXPECT_EQ(pal[0], 255);
  EXPECT_EQ(pal[3], 254);
  EXPECT_EQ(pal[3 * 255], 0);
  EXPECT_EQ(pal[3 * 255 + 2], 0);

  ASSERT_EQ(AllocatePicture(&p.picture, 1, 3, 3), 0);
  EXPECT_EQ(p.picture.palette[0], 255);
  EXPECT_EQ(p.picture.palette[3], 0);

  ASSERT_EQ(AllocatePicture(&p.picture, 4, 3, 3), 0);
  // Sixteen entries give a step of 17: entry 1 is 255 - 17 = 238 and entry 15 is 0.
  EXPECT_EQ(p.picture.palette[3], 238);
  EXPECT_EQ(p.picture.palette[3 * 15 + 1], 0);
}

struct RefusalCase {
  int bits;
  int width;
  int height;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.bits << "bits_" << c.width << "x" << c.height;
}

class PictureRefusal : public testing::TestWithParam<RefusalCase> {};

// A previous picture is released and no block is sized from the bad request.
TEST_P(PictureRefusal, ReturnsMinusOneWithoutPixels) {
  const RefusalCase& c = GetParam();
  ScopedPicture p;
  // The record has to hold a real picture first; otherwise the null and zero checks below would
  // pass on a record that was never touched.
  ASSERT_EQ(AllocatePicture(&p.picture, 8, 4, 4), 0);
  EXPECT_EQ(AllocatePicture(&p.picture, c.bits, c.width, c.height), -1);
  EXPECT_EQ(p.picture.pixels, nullptr);
  EXPECT_EQ(p.picture.imageSize, 0u);
  EXPECT_EQ(p.picture.width, 0);
  EXPECT_EQ(p.picture.height, 0);
}

// The last two cases have positive sizes whose byte count does not fit in 32 bits: 70000 rows of
// 210000 bytes are 14.7 billion bytes, and three rows of 0x7FFFFFFF pixels exceed 6 billion.
INSTANTIATE_TEST_SUITE_P(Table, PictureRefusal,
                         testing::Values(RefusalCase{0, 4, 4}, RefusalCase{-3, 4, 4},
                                         RefusalCase{8, 0, 4}, RefusalCase{8, -7, 4},
                                         RefusalCase{8, 4, 0}, RefusalCase{24, 4, -4},
                                         RefusalCase{24, 70000, 70000},
                                         RefusalCase{8, 0x7FFFFFFF, 3}));

TEST(PictureRows, PackAndUnpackIndices) {
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, 4, 2, 1), 0);
  // The high nibbles 1 and 2 are noise that packing must drop. The low nibbles A and B share one
  // byte, the left pixel in the high half.
  const uint8_t nibbles[] = {0x1A, 0x2B};
  PutPictureRow(nibbles, &p.picture, 0);
  EXPECT_EQ(p.picture.pixels[0], 0xAB);
  uint8_t back[2] = {};
  GetPictureRow(&p.picture, 0, back);
  EXPECT_EQ(back[0], 0x0A);
  EXPECT_EQ(back[1], 0x0B);

  ASSERT_EQ(AllocatePicture(&p.picture, 1, 8, 1), 0);
  // At 1 bit the leftmost pixel is the top bit, so the first and last of eight pixels give 0x80 |
  // 0x01.
  const uint8_t bits[] = {1, 0, 0, 0, 0, 0, 0, 1};
  PutPictureRow(bits, &p.picture, 0);
  EXPECT_EQ(p.picture.pixels[0], 0x81);
  uint8_t unpacked[8] = {};
  GetPictureRow(&p.picture, 0, unpacked);
  EXPECT_EQ(0, std::memcmp(unpacked, bits, 8));
}

// Odd widths: a source exactly as wide as the picture is all that is read.
TEST(PictureRows, RoundTripReadsNoMoreThanTheWidth) {
  for (int bits : {1, 4, 8, 24}) {
    for (int width : {1, 3, 9, 1500}) {
      ScopedPicture p;
      ASSERT_EQ(AllocatePicture(&p.picture, bits, width, 2), 0);
      size_t bytes = static_cast<size_t>(width) * (bits == 24 ? 3 : 1);
      // Sized to the exact row, so reading even one index past the width would leave the vector.
      std::vector<uint8_t> row(bytes);
      for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(i * 7 + 3);
      PutPictureRow(row.data(), &p.picture, 1);
      std::vector<uint8_t> back(bytes);
      GetPictureRow(&p.picture, 1, back.data());
      // The pattern sets bits above the picture's depth, and only the low ones survive packing: at
      // 4 bits the mask is 15, so 17 comes back as 1.
      uint8_t mask = bits == 24 ? 0xFF : static_cast<uint8_t>((1 << bits) - 1);
      for (size_t i = 0; i < bytes; ++i) {
        ASSERT_EQ(back[i], row[i] & mask) << "bits " << bits << " width " << width << " at " << i;
      }
      // Row 1 of 2 is the bottom row, first in the block; the top row stays blank.
      for (uint32_t i = p.picture.rowBytes; i < p.picture.imageSize; ++i) {
        ASSERT_EQ(p.picture.pixels[i], 0);
      }
    }
  }
}

TEST(PictureRows, TopRowIsLastInTheBlock) {
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, 8, 4, 10), 0);
  const uint8_t row[4] = {9, 8, 7, 6};
  PutPictureRow(row, &p.picture, 0);
  // Ten rows of 4 bytes: picture row 0 begins at byte 36 of the block.
  EXPECT_EQ(0, std::memcmp(p.picture.pixels + 9 * 4, row, 4));
  const uint8_t stored[4] = {1, 2, 3, 4};
  // PutStoredRow counts rows in block order, from the bottom, so stored row 0 is picture row 9.
  PutStoredRow(stored, &p.picture, 0);
  EXPECT_EQ(0, std::memcmp(p.picture.pixels, stored, 4));
  uint8_t back[4];
  GetPictureRow(&p.picture, 9, back);
  EXPECT_EQ(0, std::memcmp(back, stored, 4));
}

TEST(PictureRows, PlanesCombineIntoIndices) {
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, 4, 16, 1), 0);
  // Three planes 2 bytes apart, and garbage after the third that must not count.
  const uint8_t planes[] = {0x80, 0x01, 0x00, 0x01, 0x80, 0x01, 0xFF, 0xFF};
  PutPlanarRow(&p.picture, 0, planes, 2, 3);
  uint8_t back[16];
  GetPictureRow(&p.picture, 0, back);
  // Pixel 0 is set in planes 0 and 2, giving 1 + 4 = 5; pixel 15 is set in all three, giving 7.
  // Counting the 0xFF bytes as a fourth plane would add 8 to each.
  EXPECT_EQ(back[0], 5);
  EXPECT_EQ(back[1], 0);
  EXPECT_EQ(back[15], 7);

  ASSERT_EQ(AllocatePicture(&p.picture, 1, 10, 1), 0);
  const uint8_t plane[] = {0xA5, 0xC0};
  PutPlanarRow(&p.picture, 0, plane, 2, 1);
  EXPECT_EQ(p.picture.pixels[0], 0xA5);
  EXPECT_EQ(p.picture.pixels[1], 0xC0);

  // Eight planes of one byte each make an 8-bit index per pixel, plane k giving bit k.
  ASSERT_EQ(AllocatePicture(&p.picture, 8, 8, 1), 0);
  uint8_t eight[8];
  // Plane k has only bit k set, which is pixel 7 - k. Pixel 0 therefore gets its one bit from
  // plane 7 and becomes 128.
  for (int k = 0; k < 8; ++k) eight[k] = static_cast<uint8_t>(1 << k);
  PutPlanarRow(&p.picture, 0, eight, 1, 8);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(p.picture.pixels[x], 1 << (7 - x)) << x;

  // One plane at 8 bits is a line of indices already.
  const uint8_t indices[8] = {10, 20, 30, 40, 50, 60, 70, 80};
  PutPlanarRow(&p.picture, 0, indices, 8, 1);
  EXPECT_EQ(0, std::memcmp(p.picture.pixels, indices, 8));
}

// Four planes make the 16-colour index of every pixel, plane k giving bit k, at widths that
// end on, before and after the wide path's blocks of 16 plane bytes.
TEST(PictureRows, FourPlanesCombineAtEveryWidth) {
  for (int width : {1, 9, 127, 128, 129, 255, 301, 1029}) {
    SCOPED_TRACE(width);
    ScopedPicture p;
    ASSERT_EQ(AllocatePicture(&p.picture, 4, width, 2), 0);
    int spacing = (width + 7) / 8 + 3;  // planes padded, as stored lines may be
    std::vector<uint8_t> planes(static_cast<size_t>(spacing) * 4);
    uint32_t seed = static_cast<uint32_t>(width) * 2654435761u;
    // Unsigned wraparound makes the sequence repeatable for each width. The top byte is taken
    // because the low bits of such a generator repeat after short periods.
    for (uint8_t& b : planes) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    PutPlanarRow(&p.picture, 1, planes.data(), spacing, 4);
    std::vector<uint8_t> back(static_cast<size_t>(width));
    GetPictureRow(&p.picture, 1, back.data());
    for (int x = 0; x < width; ++x) {
      int expected = 0;
      for (int k = 0; k < 4; ++k) {
        // Pixel x lies in byte x / 8 of each plane, counted from the top bit: pixel 9 is bit 6 of
        // byte 1.
        expected |= ((planes[static_cast<size_t>(k) * spacing + x / 8] >> (7 - x % 8)) & 1) << k;
      }
      ASSERT_EQ(back[x], expected) << x;
    }
  }
}

TEST(PictureRows, ChannelsFillTrueColourRows) {
  ScopedPicture p;
  ASSERT_EQ(AllocatePicture(&p.picture, 24, 2, 1), 0);
  const uint8_t red[] = {200, 201};
  const uint8_t green[] = {100, 101};
  const uint8_t blue[] = {10, 11};
  // The fourth argument is the byte offset within the pixel and the last the distance between
  // pixels. Pixels are stored blue, green, red, so red goes to offset 2.
  PutChannelRow(red, &p.picture, 0, 2, 3);
  PutChannelRow(green, &p.picture, 0, 1, 3);
  PutChannelRow(blue, &p.picture, 0, 0, 3);
  const uint8_t expected[] = {10, 100, 200, 11, 101, 201};
  EXPECT_EQ(0, std::memcmp(p.picture.pixels, expected, 6));

  ASSERT_EQ(AllocatePicture(&p.picture, 4, 2, 1), 0);
  PutChannelRow(red, &p.picture, 0, 2, 3);  // behaves as PutPictureRow below 24 bits
  // 200 is 0xC8 and 201 is 0xC9; their low nibbles pack to 0x89.
  EXPECT_EQ(p.picture.pixels[0], 0x89);
}

TEST(PicturePalette, SwapsOrKeepsTriples) {
  const uint8_t source[] = {10, 20, 30, 40, 50, 60};
  uint8_t out[6] = {};
  // A last argument of 0 exchanges the first and third byte of each triple; 1 copies them in
  // order.
  CopyPalette(source, out, 2, 0);
  const uint8_t swapped[] = {30, 20, 10, 60, 50, 40};
  EXPECT_EQ(0, std::memcmp(out, swapped, 6));
  CopyPalette(source, out, 2, 1);
  EXPECT_EQ(0, std::memcmp(out, source, 6));
  uint8_t untouched[3] = {1, 2, 3};
  // A count of zero or less must write nothing.
  CopyPalette(source, untouched, 0, 0);
  CopyPalette(source, untouched, -4, 1);
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(untouched[2], 3);
}

}  // namespace

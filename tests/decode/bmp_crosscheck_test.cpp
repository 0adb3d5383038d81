// The BMP reader against ImageMagick: files written by ImageMagick and netpbm, decoded by both.
#include "decode/bmp.h"

#include "tests/support/bmp_encoder.h"
#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Pixels that cycle through up to `colours` colours, spread so that even a 1-pixel-wide picture
// uses as many as it can.
SourcePattern Pattern(int width, int colours) {
  // The first value changes with the case: width 3 with 16 colours gives 12345 + 21 + 16 = 12382.
  return {12345u + static_cast<uint32_t>(width * 7 + colours), 31, 17};
}

// Bits and header size as the file declares them.
void FileDepth(const Bytes& file, int* bits, uint32_t* headerSize) {
  *headerSize = file[14] | file[15] << 8 | file[16] << 16 | uint32_t{file[17]} << 24;
  // The 12-byte header stores width and height in 16 bits each, which puts the bit count at 14 +
  // 10 = 24; the longer headers use 32 bits each, so it sits at 14 + 14 = 28.
  size_t at = *headerSize == 12 ? 24 : 28;
  *bits = file[at] | file[at + 1] << 8;
}

// ImageMagick's decode of a file as 8-bit red, green, blue.
bool Reference(const TempDir& dir, const std::string& bmp, RgbImage* image) {
  std::string ppm = dir.Join("reference.ppm");
  return RunCommand(ImageMagickToPpm(bmp, ppm)) == 0 && ReadPpm(ppm, image);
}

// The test asserts headerSize against the written file, so a tool that switches to another header
// fails the case instead of quietly testing a different layout.
struct Writer {
  const char* name;
  uint32_t headerSize;
  bool netpbm;
  const char* format;  // ImageMagick's coder, or the ppmtobmp header option
};

const Writer kWriters[] = {
    {"magick3", 40, false, "BMP3"},  {"magickOs2", 12, false, "BMP2"},
    {"magick5", 124, false, "BMP"},  {"netpbmWin", 40, true, "-windows"},
    {"netpbmOs2", 12, true, "-os2"},
};

struct CrossCase {
  Writer writer;
  int bits;
  int width;
};

// GoogleTest finds this through the namespace of CrossCase, so the two must stay together; without
// it a failing case is described by its raw bytes.
void PrintTo(const CrossCase& c, std::ostream* out) {
  *out << c.writer.name << "_" << c.bits << "bits_w" << c.width;
}

std::vector<CrossCase> AllCases() {
  std::vector<CrossCase> cases;
  for (const Writer& writer : kWriters) {
    for (int bits : {1, 4, 8, 24}) {
      // BMP rows are padded to 4 bytes: at 24 bits these widths take 3, 9, 15, 99 and 4200 bytes,
      // so they need 1, 3, 1, 1 and 0 bytes of padding.
      for (int width : {1, 3, 5, 33, 1400}) cases.push_back({writer, bits, width});
    }
  }
  return cases;
}

class BmpCrosscheck : public testing::TestWithParam<CrossCase> {};

TEST_P(BmpCrosscheck, EveryPixelMatchesImageMagick) {
  const CrossCase& c = GetParam();
  TempDir dir;
  int height = c.width > 100 ? 3 : 20;
  int colours = c.bits == 24 ? 100000 : 1 << c.bits;
  std::string source = dir.Join("source.ppm");
  std::string bmp = dir.Join("picture.bmp");
  ASSERT_TRUE(WriteSource(source, c.width, height, colours, Pattern(c.width, colours)));

  std::string command;
  if (c.writer.netpbm) {
    command = std::string("ppmtobmp ") + c.writer.format + " -bpp=" + std::to_string(c.bits) + " " +
              ShellQuote(source) + " > " + ShellQuote(bmp) + " 2>/dev/null";
  } else {
    command = "convert " + ShellQuote(source) +
              (c.bits == 24 ? " -type TrueColor" : " -type Palette") + " -compress None " +
              c.writer.format + ":" + ShellQuote(bmp);
  }
  ASSERT_EQ(RunCommand(command), 0) << command;
  Bytes file = ReadBytes(bmp);
  ASSERT_GT(file.size(), 30u);
  int bits = 0;
  uint32_t headerSize = 0;
  FileDepth(file, &bits, &headerSize);
  ASSERT_EQ(bits, c.bits) << "the writer chose another depth";
  ASSERT_EQ(headerSize, c.writer.headerSize);

  RgbImage reference;
  ASSERT_TRUE(Reference(dir, bmp, &reference));
  ScopedPicture p;
  ASSERT_EQ(LoadWith(LoadBmp, &p.picture, bmp), 0);
  ASSERT_EQ(p.picture.width, reference.width);
  ASSERT_EQ(p.picture.height, reference.height);
  EXPECT_EQ(p.picture.bitsPerPixel, static_cast<uint32_t>(c.bits));
  std::string first;
  EXPECT_EQ(Mismatches(p.picture, reference, &first), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Writers, BmpCrosscheck, testing::ValuesIn(AllCases()));

// Every 5-5-5 value, in a file built here since ImageMagick writes 16 bits only with bit fields.
TEST(BmpCrosscheckPacked, SixteenAndThirtyTwoBitsMatchImageMagick) {
  for (uint16_t bits : {16, 32}) {
    TempDir dir;
    BmpLayout layout;
    layout.bits = bits;
    layout.width = 256;
    layout.height = 128;
    for (int value = 0; value < 32768; ++value) {
      if (bits == 16) {
        layout.pixels.push_back(static_cast<uint8_t>(value));
        layout.pixels.push_back(static_cast<uint8_t>(value >> 8));
      } else {
        layout.pixels.push_back(static_cast<uint8_t>(value * 3));
        layout.pixels.push_back(static_cast<uint8_t>(value >> 7));
        layout.pixels.push_back(static_cast<uint8_t>(value * 11 >> 4));
        layout.pixels.push_back(0);
      }
    }
    std::string bmp = dir.Join("packed.bmp");
    ASSERT_TRUE(WriteBytes(bmp, BuildBmp(layout)));
    RgbImage reference;
    ASSERT_TRUE(Reference(dir, bmp, &reference));
    ScopedPicture p;
    ASSERT_EQ(LoadWith(LoadBmp, &p.picture, bmp), 0);
    std::string first;
    EXPECT_EQ(Mismatches(p.picture, reference, &first), 0) << bits << " bits " << first;
  }
}

TEST(BmpCrosscheckDamage, RunLengthIsRefusedAndCutFilesKeepTheirBottomRows) {
  TempDir dir;
  std::string source = dir.Join("source.ppm");
  ASSERT_TRUE(WriteSource(source, 33, 20, 256, Pattern(33, 256)));

  std::string rle = dir.Join("rle.bmp");
  ASSERT_EQ(RunCommand("convert " + ShellQuote(source) +
                       " -type Palette -compress RLE BMP3:" + ShellQuote(rle)),
            0);
  Bytes rleFile = ReadBytes(rle);
  ASSERT_GT(rleFile.size(), 34u);
  ASSERT_EQ(rleFile[30], 1) << "not run-length encoded";
  ScopedPicture p;
  EXPECT_EQ(LoadWith(LoadBmp, &p.picture, rle), -9);

  std::string whole = dir.Join("whole.bmp");
  ASSERT_EQ(
      RunCommand("convert " + ShellQuote(source) + " -type TrueColor BMP3:" + ShellQuote(whole)),
      0);
  RgbImage reference;
  ASSERT_TRUE(Reference(dir, whole, &reference));
  Bytes file = ReadBytes(whole);
  size_t rowBytes = BmpRowBytes(33, 24);
  size_t offset = file[10] | file[11] << 8;
  // Less than half the rows: a header with little behind it, refused.
  std::string cut = dir.Join("cut.bmp");
  Bytes few = file;
  few.resize(offset + rowBytes * 7 + 50);  // seven rows and part of the eighth
  ASSERT_TRUE(WriteBytes(cut, few));
  EXPECT_EQ(LoadWith(LoadBmp, &p.picture, cut), kLoadDamaged);
  file.resize(offset + rowBytes * 11 + 50);  // eleven rows and part of the twelfth
  ASSERT_TRUE(WriteBytes(cut, file));
  EXPECT_EQ(LoadWith(LoadBmp, &p.picture, cut), -7);
  ASSERT_NE(p.picture.pixels, nullptr);
  // Rows 9 to 19 from the top are the eleven bottom rows; rows above stay black.
  RgbImage bottom = reference;
  for (size_t i = 0; i < 9 * 33 * 3; ++i) bottom.rgb[i] = 0;
  std::string first;
  EXPECT_EQ(Mismatches(p.picture, bottom, &first), 0) << first;
}

}  // namespace

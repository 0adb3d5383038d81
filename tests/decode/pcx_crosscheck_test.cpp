// The PCX reader against independent decoders: files written by ImageMagick and netpbm at test
// time, every pixel compared with ImageMagick's or pcxtoppm's decode of the same file.
#include "decode/pcx.h"

#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace {

// Runs of equal pixels as well as changes, so that the encoders write both; two colours are
// black and white, which ImageMagick writes as a monochrome file.
SourcePattern Pattern(int width, int colours) {
  return {777u + static_cast<uint32_t>(width * 13 + colours), 7, 5, 3, true};
}

enum class Reference { kImageMagick, kNetpbm };

struct Case {
  const char* what;
  int width, height, colours;
  const char* writer;  // shell command with IN and OUT
  Reference reference;
  int bits, planes;  // as the file declares them
  uint32_t storedBits;
};

// Replaces each key of the command; the values are not searched again.
std::string Substitute(const std::string& text, const std::string& key, const std::string& value) {
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size()) {
    out += text.substr(from, at - from) + value;
  }
  return out + text.substr(from);
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class PcxCrosscheck : public ::testing::TestWithParam<Case> {};

TEST_P(PcxCrosscheck, EveryPixelMatches) {
  const Case& c = GetParam();
  TempDir dir;
  std::string source = dir.Join("source.ppm");
  std::string pcx = dir.Join("picture.pcx");
  std::string ppm = dir.Join("reference.ppm");
  ASSERT_TRUE(WriteSource(source, c.width, c.height, c.colours, Pattern(c.width, c.colours)));
  std::string writer =
      Substitute(Substitute(c.writer, "IN", ShellQuote(source)), "OUT", ShellQuote(pcx));
  ASSERT_EQ(RunCommand(writer), 0) << writer;
  Bytes file = ReadBytes(pcx);
  ASSERT_GE(file.size(), 128u);
  ASSERT_EQ(file[3], c.bits) << "the writer chose another layout";
  ASSERT_EQ(file[65], c.planes) << "the writer chose another layout";

  std::string decoder =
      c.reference == Reference::kImageMagick
          ? ImageMagickToPpm(pcx, ppm)
          : "pcxtoppm " + ShellQuote(pcx) + " > " + ShellQuote(ppm) + " 2>/dev/null";
  ASSERT_EQ(RunCommand(decoder), 0) << decoder;
  RgbImage expected;
  ASSERT_TRUE(ReadPpm(ppm, &expected));
  ASSERT_EQ(expected.width, c.width);
  ASSERT_EQ(expected.height, c.height);

  ScopedPicture p;
  ASSERT_EQ(LoadWith(LoadPcx, &p.picture, pcx), 0);
  EXPECT_EQ(p.picture.bitsPerPixel, c.storedBits);
  ASSERT_EQ(p.picture.width, c.width);
  ASSERT_EQ(p.picture.height, c.height);
  // A monochrome picture is black at index 0 and white at 1 whatever the file's colours are.
  if (c.storedBits == 1) {
    std::array<uint8_t, 3> colourZero = {file[16], file[17], file[18]};
    for (size_t i = 0; i + 2 < expected.rgb.size(); i += 3) {
      bool zero = std::equal(colourZero.begin(), colourZero.end(), expected.rgb.begin() + i);
      std::fill_n(expected.rgb.begin() + i, 3, zero ? 0 : 255);
    }
  }
  std::string first;
  EXPECT_EQ(Mismatches(p.picture, expected, &first), 0) << c.what << ", first " << first;
}

const Case kCases[] = {
    // ImageMagick reads its own monochrome files with set bits black, against their header
    // palette; pcxtoppm and this reader show them white, so pcxtoppm is the reference here.
    {"ImageMagick 1 bit", 37, 23, 2, "convert IN -colors 2 GIF:- | convert GIF:- OUT",
     Reference::kNetpbm, 1, 1, 1},
    {"netpbm 1 bit", 37, 23, 2, "ppmtopcx IN > OUT 2>/dev/null", Reference::kNetpbm, 1, 1, 1},
    {"ImageMagick 256 colours", 37, 23, 200, "convert IN -type palette OUT",
     Reference::kImageMagick, 8, 1, 8},
    {"ImageMagick true colour", 37, 23, 1000, "convert IN -type truecolor OUT",
     Reference::kImageMagick, 8, 3, 24},
    {"ImageMagick wide true colour", 1500, 3, 1000, "convert IN -type truecolor OUT",
     Reference::kImageMagick, 8, 3, 24},
    {"netpbm 16 colours in 4 planes", 37, 23, 16, "ppmtopcx -planes 4 IN > OUT 2>/dev/null",
     Reference::kNetpbm, 1, 4, 4},
    {"netpbm 8 colours in 3 planes", 45, 9, 8, "ppmtopcx -planes 3 IN > OUT 2>/dev/null",
     Reference::kNetpbm, 1, 3, 4},
    {"netpbm 4 colours in 2 planes", 37, 23, 4, "ppmtopcx -planes 2 IN > OUT 2>/dev/null",
     Reference::kNetpbm, 1, 2, 4},
    {"netpbm 8 bits", 37, 23, 16, "ppmtopcx -8bit IN > OUT 2>/dev/null", Reference::kNetpbm, 8, 1,
     8},
    {"netpbm 24 bits", 37, 23, 16, "ppmtopcx -24bit IN > OUT 2>/dev/null", Reference::kNetpbm, 8, 3,
     24},
    {"netpbm packed 2 bits", 37, 23, 4, "ppmtopcx -packed IN > OUT 2>/dev/null", Reference::kNetpbm,
     2, 1, 4},
    {"netpbm packed 4 bits", 37, 23, 16, "ppmtopcx -packed IN > OUT 2>/dev/null",
     Reference::kNetpbm, 4, 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Writers, PcxCrosscheck, ::testing::ValuesIn(kCases));

}  // namespace

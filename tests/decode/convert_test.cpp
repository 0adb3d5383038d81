// taviro-convert from the outside: its info line, its decoded output against ImageMagick's,
// and its failures.
#include "tests/support/bmp_encoder.h"
#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the built converter through the shell and judges it by its exit status, its two output
// streams and the file it writes. A test builds its input in the fixture's directory, quotes the
// paths into one argument string and hands that to Convert, which returns a ToolRun. Decoded files
// are then read back as RgbImage and compared with ImageMagick's decoding, with the source picture
// or with pixels the test computed itself. Output names are reused between loop turns, so a
// decode's status is asserted before its file is read.
const std::string kConvert = std::string(TAVIRO_BINARY_DIR) + "/taviro-convert";

// A 33 x 20 bitmap of 16 colours in a 4-bit file, or of many colours in a 24-bit one.
std::string MakeBmp(const TempDir& dir, int bits) {
  BmpLayout layout;
  layout.bits = static_cast<uint16_t>(bits);
  layout.width = 33;
  layout.height = 20;
  if (bits == 4) {
    for (int i = 0; i < 16; ++i) {
      // The first component steps by 16, so the sixteen entries all differ, and none wraps: i = 15
      // gives 240, 120, 115.
      layout.colours.push_back({uint8_t(i * 16), uint8_t(255 - i * 9), uint8_t(i * 5 + 40)});
    }
  }
  // Bitmap rows are padded to a multiple of four bytes: 33 pixels take 17 bytes padded to 20 at 4
  // bits, and 99 padded to 100 at 24. The pattern fills the padding too, so a reader that took it
  // for pixels would give a different picture. The i / 7 term keeps the pattern from repeating
  // every 256 bytes.
  size_t rowBytes = BmpRowBytes(33, bits);
  for (size_t i = 0; i < rowBytes * 20; ++i) layout.pixels.push_back(uint8_t(i * 37 + i / 7));
  // One name per depth, so that a test can have both bitmaps in its directory.
  std::string path = dir.Join(bits == 4 ? "sixteen.bmp" : "true.bmp");
  WriteBytes(path, BuildBmp(layout));
  return path;
}

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The arguments reach the shell as they stand, so the caller must quote each path in them.
// Standard error goes through a file because the capture returns standard output alone; each run
// overwrites that file.
ToolRun Convert(const TempDir& dir, const std::string& arguments) {
  ToolRun run;
  std::string errFile = dir.Join("stderr.txt");
  run.out = CaptureCommand(ShellQuote(kConvert) + " " + arguments + " 2>" + ShellQuote(errFile),
                           &run.status);
  Bytes err = ReadBytes(errFile);
  run.err.assign(err.begin(), err.end());
  return run;
}

// The "ppm:" prefix fixes the output format whatever the file is called, and -depth 8 gives one
// byte per sample. When the command fails, the && skips the read, so a file left by an earlier
// call is not taken for the result.
bool MagickDecode(const std::string& file, const std::string& ppm, RgbImage* image) {
  return RunCommand("convert " + ShellQuote(file) + " -depth 8 ppm:" + ShellQuote(ppm)) == 0 &&
         ReadPpm(ppm, image);
}

class ConvertTool : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a converter that was not built
  // is reported by its path.
  void SetUp() override { ASSERT_EQ(RunCommand("test -x " + ShellQuote(kConvert)), 0) << kConvert; }
  TempDir dir;
};

TEST_F(ConvertTool, InfoPrintsOneLine) {
  ToolRun run = Convert(dir, "info " + ShellQuote(MakeBmp(dir, 4)));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "result=0 width=33 height=20 bits=4 sourceBits=4 colours=16\n");

  run = Convert(dir, "info " + ShellQuote(MakeBmp(dir, 24)));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "result=0 width=33 height=20 bits=24 sourceBits=24 colours=0\n");

  run = Convert(dir, "info " + ShellQuote(dir.Join("missing.bmp")));
  EXPECT_NE(run.status, 0);
  // A failed load still prints the whole line on standard output, with zeros for the picture; only
  // result and the exit status tell it from a success.
  EXPECT_EQ(run.out, "result=-3 width=0 height=0 bits=0 sourceBits=0 colours=0\n");
}

// The PPM and the PNG hold what ImageMagick decodes from the same bitmap.
TEST_F(ConvertTool, DecodeMatchesImageMagick) {
  for (int bits : {4, 24}) {
    std::string bmp = MakeBmp(dir, bits);
    RgbImage reference;
    ASSERT_TRUE(MagickDecode(bmp, dir.Join("reference.ppm"), &reference));

    std::string ppm = dir.Join("ours.ppm");
    ToolRun run = Convert(dir, "decode " + ShellQuote(bmp) + " " + ShellQuote(ppm));
    ASSERT_EQ(run.status, 0) << run.err;
    RgbImage ours;
    ASSERT_TRUE(ReadPpm(ppm, &ours));
    EXPECT_EQ(ours.width, 33);
    EXPECT_EQ(ours.height, 20);
    EXPECT_EQ(ours.rgb, reference.rgb) << bits;

    // The upper-case extension must be accepted as well.
    std::string png = dir.Join("ours.PNG");
    run = Convert(dir, "decode " + ShellQuote(bmp) + " " + ShellQuote(png));
    ASSERT_EQ(run.status, 0) << run.err;
    RgbImage fromPng;
    ASSERT_TRUE(MagickDecode(png, dir.Join("png.ppm"), &fromPng));
    EXPECT_EQ(fromPng.rgb, reference.rgb) << bits;
  }
}

// PNG, TIFF and lossless WebP files made from one picture: the info line of each, and its decoded
// PPM equal to the picture it was made from.
TEST_F(ConvertTool, LosslessNewFormatsDecodeToTheirSource) {
  std::string source = dir.Join("source.ppm");
  ASSERT_TRUE(WriteSource(source, 37, 23, 100000, {31u, 1, 1}));
  RgbImage original;
  ASSERT_TRUE(ReadPpm(source, &original));
  // "png24:" forces true colour; a palette or grey PNG would not match the 24-bit info line
  // expected below.
  struct Case {
    const char* name;
    const char* writer;  // IN and OUT
  } cases[] = {
      {"a.png", "convert IN png24:OUT"},
      {"a.tif", "convert IN -compress LZW OUT"},
      {"a.tiff", "convert IN -compress Zip OUT"},
      {"a.webp", "cwebp -quiet -lossless -exact IN -o OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = dir.Join(c.name);
    std::string writer = c.writer;
    // Only the first match is replaced, so a template holds each marker once. The search is
    // case-sensitive and passes over the lower-case command words; a template lacking a marker
    // would make replace throw.
    writer.replace(writer.find("IN"), 2, ShellQuote(source));
    writer.replace(writer.find("OUT"), 3, ShellQuote(file));
    ASSERT_EQ(RunCommand(writer + " 2>/dev/null"), 0) << writer;
    ToolRun run = Convert(dir, "info " + ShellQuote(file));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "result=0 width=37 height=23 bits=24 sourceBits=24 colours=0\n");
    std::string ppm = dir.Join("ours.ppm");
    run = Convert(dir, "decode " + ShellQuote(file) + " " + ShellQuote(ppm));
    ASSERT_EQ(run.status, 0) << run.err;
    RgbImage ours;
    ASSERT_TRUE(ReadPpm(ppm, &ours));
    EXPECT_EQ(ours.rgb, original.rgb);
  }
}

// A lower display depth reduces the picture as the viewer does.
TEST_F(ConvertTool, DisplayBitsReduceTheColours) {
  std::string bmp = MakeBmp(dir, 24);
  std::string ppm = dir.Join("reduced.ppm");
  ToolRun run = Convert(dir, "decode --display-bits 4 " + ShellQuote(bmp) + " " + ShellQuote(ppm));
  ASSERT_EQ(run.status, 0) << run.err;
  RgbImage image;
  ASSERT_TRUE(ReadPpm(ppm, &image));
  std::set<uint32_t> colours;
  // Written as i + 2 < size, the test also holds for an empty picture, where size - 2 would wrap
  // round.
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    colours.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
  }
  EXPECT_LE(colours.size(), 16u);
  // A picture flattened to one colour would pass the upper limit alone.
  EXPECT_GE(colours.size(), 2u);

  // A 4-bit picture on a display of 4 bits or more is written unchanged.
  std::string sixteen = MakeBmp(dir, 4);
  RgbImage reference;
  ASSERT_TRUE(MagickDecode(sixteen, dir.Join("reference.ppm"), &reference));
  run = Convert(dir, "decode --display-bits 8 " + ShellQuote(sixteen) + " " + ShellQuote(ppm));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(ReadPpm(ppm, &image));
  EXPECT_EQ(image.rgb, reference.rgb);
}

// A .pnm name takes the smallest netpbm kind that holds the picture exactly.
struct KindCase {
  const char* name;
  int bits;
  // Palette entries as blue, green, red (all 2^bits of them), or at 24 bits which pixels:
  // "grey", "black-white" or "colour".
  std::vector<std::array<uint8_t, 3>> palette;
  // Read only at 24 bits; the palette rows leave it empty.
  const char* pixels;
  const char* header;  // what the file begins with
};

// Levels are cut to a byte, so count and step should end at 255 or below: 16 steps of 17 and 256
// steps of 1 both end exactly there.
std::vector<std::array<uint8_t, 3>> Greys(int count, int step) {
  std::vector<std::array<uint8_t, 3>> greys;
  for (int i = 0; i < count; ++i) {
    uint8_t level = static_cast<uint8_t>(i * step);
    greys.push_back({level, level, level});
  }
  return greys;
}

// Every entry black or white, the first black when firstBlack.
std::vector<std::array<uint8_t, 3>> BlackWhite(int count, bool firstBlack) {
  std::vector<std::array<uint8_t, 3>> entries;
  for (int i = 0; i < count; ++i) {
    // With firstBlack false, entries 0 to 3 are white, black, black, white, so an index's lowest
    // bit does not tell its colour. With two entries the result is simply black, white or the
    // reverse.
    uint8_t level = (i % 3 == 0) == firstBlack ? 0 : 255;
    entries.push_back({level, level, level});
  }
  return entries;
}

// The 24-bit pixel at (x, y from the top) as blue, green, red.
std::array<uint8_t, 3> TrueColourPixel(const std::string& kind, int x, int y) {
  if (kind == "grey") {
    uint8_t level = static_cast<uint8_t>(x * 13 + y * 7);
    return {level, level, level};
  }
  if (kind == "black-white") {
    uint8_t level = (x + 2 * y) % 3 == 0 ? 255 : 0;
    return {level, level, level};
  }
  return {uint8_t(x * 9), uint8_t(y * 11), uint8_t(x + y)};
}

TEST_F(ConvertTool, PnmTakesTheSmallestKindThatHoldsThePicture) {
  const int width = 33;  // not a whole number of bytes at 1 bit
  const int height = 5;
  const KindCase cases[] = {
      {"1-bit, black first", 1, BlackWhite(2, true), "", "P4\n33 5\n"},
      {"1-bit, white first", 1, BlackWhite(2, false), "", "P4\n33 5\n"},
      {"1-bit, black and red", 1, {{0, 0, 0}, {0, 0, 255}}, "", "P6\n33 5\n255\n"},
      {"4-bit, greys", 4, Greys(16, 17), "", "P5\n33 5\n255\n"},
      {"4-bit, one colour among greys", 4,
       [] {
         auto entries = Greys(16, 17);
         // Red is one level above blue and green, which is enough to rule out a grey file.
         entries[9] = {10, 10, 11};
         return entries;
       }(),
       "", "P6\n33 5\n255\n"},
      {"8-bit, black and white only", 8, BlackWhite(256, false), "", "P4\n33 5\n"},
      {"8-bit, greys", 8, Greys(256, 1), "", "P5\n33 5\n255\n"},
      {"24-bit, greys", 24, {}, "grey", "P5\n33 5\n255\n"},
      {"24-bit, black and white", 24, {}, "black-white", "P4\n33 5\n"},
      {"24-bit, colours", 24, {}, "colour", "P6\n33 5\n255\n"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    BmpLayout layout;
    layout.bits = static_cast<uint16_t>(c.bits);
    layout.width = width;
    layout.height = height;
    layout.colours = c.palette;
    size_t rowBytes = BmpRowBytes(width, c.bits);
    // Cleared first, because pixels below 8 bits are OR-ed into their bytes.
    layout.pixels.assign(rowBytes * height, 0);
    Bytes expected;  // red, green, blue, top row first
    for (int y = 0; y < height; ++y) {
      // Bitmap rows are stored bottom up: y = 0, the top row, goes into the last of the five.
      uint8_t* row = layout.pixels.data() + (height - 1 - y) * rowBytes;
      for (int x = 0; x < width; ++x) {
        std::array<uint8_t, 3> bgr;
        if (c.bits == 24) {
          bgr = TrueColourPixel(c.pixels, x, y);
          std::copy(bgr.begin(), bgr.end(), row + x * 3);
        } else {
          // 7 is odd, so at 4 bits any 16 neighbouring pixels use all 16 entries, the odd colour
          // at entry 9 included.
          int index = (x * 7 + y * 5) % (1 << c.bits);
          int perByte = 8 / c.bits;
          // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0;
          // at 1 bit the shifts run from 7 down to 0.
          int shift = 8 - c.bits * (x % perByte + 1);
          row[x / perByte] |= static_cast<uint8_t>(index << shift);
          bgr = c.palette[index];
        }
        expected.insert(expected.end(), {bgr[2], bgr[1], bgr[0]});
      }
    }
    std::string bmp = dir.Join("kind.bmp");
    WriteBytes(bmp, BuildBmp(layout));

    std::string pnm = dir.Join("kind.pnm");
    ToolRun run = Convert(dir, "decode " + ShellQuote(bmp) + " " + ShellQuote(pnm));
    ASSERT_EQ(run.status, 0) << run.err;
    Bytes file = ReadBytes(pnm);
    std::string header = c.header;
    // Must hold before the next line, which builds a string from that many bytes.
    ASSERT_GE(file.size(), header.size());
    EXPECT_EQ(std::string(file.begin(), file.begin() + header.size()), header);
    // The digit after P gives the row size: 5 bytes for P4, 33 for P5 and 99 for P6. A P6 file is
    // thus 12 + 99 * 5 = 507 bytes.
    size_t rowSize = header[1] == '4' ? (width + 7) / 8 : header[1] == '5' ? width : width * 3;
    EXPECT_EQ(file.size(), header.size() + rowSize * height);
    if (header[1] == '4') {  // the bits past the width are clear
      // The size is tested again because a failed EXPECT_EQ does not stop the test, and a short
      // file would be read past its end.
      for (int y = 0; y < height && file.size() == header.size() + rowSize * height; ++y) {
        // 33 pixels leave one in the fifth byte, in its top bit; 0x7F covers the other seven.
        EXPECT_EQ(file[header.size() + y * rowSize + rowSize - 1] & 0x7F, 0) << y;
      }
    }
    RgbImage image;
    // ImageMagick expands all three kinds to RGB, so one expected array serves them all. This also
    // checks the polarity of P4, where a set bit is black.
    ASSERT_TRUE(MagickDecode(pnm, dir.Join("back.ppm"), &image));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.rgb, expected);
  }
}

struct FailureCase {
  const char* arguments;  // FILE stands for a good bitmap, DIR for the test directory
  // In the rows below, 1 goes with an input that cannot be loaded, 2 with wrong arguments and 3
  // with an output that cannot be written.
  int status;             // as the usage and the manual page list them
  const char* stderrHas;
};

TEST_F(ConvertTool, FailuresExitWithTheirStatusAndSayWhy) {
  std::string bmp = ShellQuote(MakeBmp(dir, 4));
  std::string where = ShellQuote(dir.path);
  // No test creates picture.xyz, yet its row expects -9 and not the -3 of a missing file: the
  // unknown extension has to be reported first.
  const FailureCase cases[] = {
      {"decode DIR/missing.bmp DIR/out.ppm", 1, "missing.bmp: cannot open the file (result=-3)"},
      {"decode DIR/picture.xyz DIR/out.ppm", 1, "unknown file format (result=-9)"},
      {"info DIR/missing.bmp", 1, "missing.bmp: cannot open the file (result=-3)"},
      {"decode FILE DIR/out.gif", 2, ".png, .ppm or .pnm"},
      {"decode --display-bits 0 FILE DIR/out.ppm", 2, "--display-bits"},
      {"decode --display-bits many FILE DIR/out.ppm", 2, "--display-bits"},
      {"decode FILE", 2, "usage"},
      {"frobnicate", 2, "usage"},
      {"--version extra", 2, "usage"},
      {"decode FILE DIR/no/such/folder/out.ppm", 3, "out.ppm"},
  };
  for (const FailureCase& c : cases) {
    std::string arguments = c.arguments;
    // Each search starts again at the front, so the loop ends only if the inserted path does not
    // contain the marker itself. The same holds for DIR.
    for (size_t at; (at = arguments.find("FILE")) != std::string::npos;) {
      arguments.replace(at, 4, bmp);
    }
    for (size_t at; (at = arguments.find("DIR")) != std::string::npos;) {
      // The directory is inserted in quotes with "/out.ppm" following outside them; the shell
      // joins both into one word.
      arguments.replace(at, 3, where);
    }
    ToolRun run = Convert(dir, arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_NE(run.err.find(c.stderrHas), std::string::npos) << c.arguments << ": " << run.err;
    // All rows share this name, so a file left behind by one would fail the later ones too.
    EXPECT_TRUE(ReadBytes(dir.Join("out.ppm")).empty()) << c.arguments;
  }
}

}  // namespace

// The PCX reader on files built byte by byte: probe, run-length lines, layouts and palettes,
// windows, and damaged headers and data.
#include "decode/formats.h"
#include "decode/pcx.h"

#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/pcx_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Loaded : LoadedPicture {
  explicit Loaded(const Bytes& bytes) : LoadedPicture(bytes, "T.PCX", LoadPcx) {}
};

TEST(PcxProbe, ManufacturerAndVersion) {
  TempDir dir;
  struct Case {
    Bytes content;
    int accepted;
  } cases[] = {{{0x0A, 0x05}, 1},
               {{0x0A, 0x02}, 1},
               {{0x0A, 0x00}, 0},
               {{0x0A, 0x01}, 0},
               {{0x0B, 0x05}, 0},
               {{0x0A}, 0},
               {{}, 0}};
  for (const Case& c : cases) {
    std::string path = dir.Join("P.PCX");
    ASSERT_TRUE(WriteBytes(path, c.content));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fgetc(file);  // the probe seeks back to the start itself
    EXPECT_EQ(ProbePcx(file), c.accepted) << c.content.size();
    std::fclose(file);
  }
}

TEST(PcxProbe, FormatTableRefusesVersionOne) {
  PcxFile f;
  f.version = 1;
  f.data = {0x00, 0x00};
  TempDir dir;
  std::string path = dir.Join("OLD.PCX");
  ASSERT_TRUE(WriteBytes(path, BuildPcx(f)));
  Picture picture{};
  EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), nullptr), kLoadRejected);
  f.version = 5;
  ASSERT_TRUE(WriteBytes(path, BuildPcx(f)));
  EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), nullptr), kLoadOk);
  FreePicture(&picture);
}

// One line decoded into a buffer with guard bytes behind it, which must stay untouched.
TEST(PcxLine, RunsAndLiterals) {
  struct Case {
    Bytes encoded;
    int bytesPerLine, planes;
    Bytes line;
    int next;  // the byte the file holds after the line, EOF when none
  } cases[] = {
      {{0xC3, 0x7F}, 3, 1, {0x7F, 0x7F, 0x7F}, EOF},
      {{0xC1, 0xC5}, 1, 1, {0xC5}, EOF},
      {{0xC0, 0x12, 0x05}, 1, 1, {0x05}, EOF},  // a run of none eats its value byte
      {{0x01, 0xBF, 0x02}, 3, 1, {0x01, 0xBF, 0x02}, EOF},
      {{0xC2, 0x11, 0xC2, 0x22}, 2, 2, {0x11, 0x11, 0x22, 0x22}, EOF},
      // A run past the line is cut; its surplus is not carried into the next line.
      {{0xFF, 0x33, 0x44}, 2, 1, {0x33, 0x33}, 0x44},
      // At the end of the file the line fills with 0xFF.
      {{0x01}, 4, 1, {0x01, 0xFF, 0xFF, 0xFF}, EOF},
      {{0xC3}, 4, 1, {0xFF, 0xFF, 0xFF, 0xFF}, EOF},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.Join("L.BIN");
    ASSERT_TRUE(WriteBytes(path, c.encoded));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Bytes buffer(c.line.size() + 64, 0xAA);
    PcxInput input;
    OpenPcxInput(&input, file);
    DecodePcxLine(buffer.data(), &input, c.bytesPerLine, c.planes);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.line.size()), c.line);
    EXPECT_EQ(Bytes(buffer.begin() + c.line.size(), buffer.end()), Bytes(64, 0xAA));
    EXPECT_EQ(ReadPcxByte(&input), c.next);
    std::fclose(file);
  }
}

TEST(PcxLayouts, SixteenColourPlanesUseTheHeaderPalette) {
  // 640 x 480, four planes of 80 bytes; pixel x of every line has index x mod 16.
  PcxFile f;
  f.planes = 4;
  f.xmax = 639;
  f.ymax = 479;
  f.bytesPerLine = 80;
  for (int i = 0; i < 16; ++i) {
    f.headerPalette.push_back(
        {static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i * 7)});
  }
  Bytes line;
  for (int k = 0; k < 4; ++k) {
    for (int b = 0; b < 80; ++b) {
      uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        int index = (b * 8 + bit) % 16;
        if (index >> k & 1) byte |= static_cast<uint8_t>(0x80 >> bit);
      }
      line.push_back(byte);
    }
  }
  for (int y = 0; y < 480; ++y) {
    Bytes e = EncodePcxLine(line);
    f.data.insert(f.data.end(), e.begin(), e.end());
  }
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.bitsPerPixel, 4u);
  EXPECT_EQ(l.picture.width, 640);
  EXPECT_EQ(l.picture.height, 480);
  EXPECT_STREQ(l.picture.name, "NONAME");  // the load dispatch names the picture
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(l.Entry(i), (Colour{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 5),
                                  static_cast<uint8_t>(i * 3)}));
  }
  for (int y : {0, 239, 479}) {
    for (int x : {0, 1, 7, 8, 15, 100, 639}) EXPECT_EQ(l.Index(x, y), x % 16) << x << "," << y;
  }
}

TEST(PcxLayouts, TwoPlanesGiveFourColoursAndKeepTheRampBeyond) {
  PcxFile f;
  f.planes = 2;
  f.xmax = 3;
  f.bytesPerLine = 2;
  f.headerPalette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}, {1, 2, 3}};
  // Indices 0, 1, 2, 3: plane 0 = 0101, plane 1 = 0011.
  f.data = EncodePcxLine({0x50, 0x00, 0x30, 0x00});
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.bitsPerPixel, 4u);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(l.Index(x, 0), x);
  EXPECT_EQ(l.At(3, 0), (Colour{100, 110, 120}));
  EXPECT_EQ(l.Entry(4), (Colour{187, 187, 187}));  // the grey ramp, not the header's entry 4
  EXPECT_EQ(l.Entry(15), (Colour{0, 0, 0}));
}

TEST(PcxLayouts, MonochromeIsBlackAndWhiteWhateverTheHeaderSays) {
  PcxFile f;
  f.xmax = 7;
  f.headerPalette = {{200, 10, 10}, {10, 200, 10}};
  f.data = EncodePcxLine({0x0F, 0x00});
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.bitsPerPixel, 1u);
  EXPECT_EQ(l.At(0, 0), (Colour{0, 0, 0}));
  EXPECT_EQ(l.At(7, 0), (Colour{255, 255, 255}));
}

Bytes EndPalette(bool marker) {
  Bytes out;
  if (marker) out.push_back(0x0C);
  for (int i = 0; i < 256; ++i) {
    out.push_back(static_cast<uint8_t>(i));
    out.push_back(static_cast<uint8_t>(255 - i));
    out.push_back(static_cast<uint8_t>(i / 2));
  }
  return out;
}

TEST(PcxLayouts, TwoHundredFiftySixColoursTakeTheLastBytesAsPalette) {
  for (bool marker : {true, false}) {
    PcxFile f;
    f.bits = 8;
    f.xmax = 2;
    f.ymax = 1;
    f.bytesPerLine = 4;
    f.data = Concat({EncodePcxLine({7, 200, 255, 0}), EncodePcxLine({1, 2, 3, 0})});
    f.trailer = EndPalette(marker);
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.picture.bitsPerPixel, 8u);
    EXPECT_EQ(l.At(0, 0), (Colour{7, 248, 3})) << marker;
    EXPECT_EQ(l.At(1, 0), (Colour{200, 55, 100}));
    EXPECT_EQ(l.At(2, 0), (Colour{255, 0, 127}));
    EXPECT_EQ(l.Index(2, 1), 3);
  }
}

TEST(PcxLayouts, TrueColourPlanesBecomeBlueGreenRed) {
  struct Case {
    int planes;
  } cases[] = {{3}, {4}};  // the fourth plane is ignored
  for (const Case& c : cases) {
    PcxFile f;
    f.bits = 8;
    f.planes = static_cast<uint8_t>(c.planes);
    f.xmax = 1;
    f.bytesPerLine = 2;
    Bytes raw = {10, 11, 20, 21, 30, 31};
    if (c.planes == 4) raw.insert(raw.end(), {99, 99});
    f.data = EncodePcxLine(raw);
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0) << c.planes;
    EXPECT_EQ(l.picture.bitsPerPixel, 24u);
    EXPECT_EQ(l.picture.palette, nullptr);
    const uint8_t* row = l.picture.pixels;
    EXPECT_EQ(Bytes(row, row + 6), (Bytes{30, 20, 10, 31, 21, 11})) << c.planes;
  }
}

TEST(PcxLayouts, PackedPixelsOfTwoAndFourBits) {
  {
    PcxFile f;
    f.bits = 2;
    f.xmax = 5;
    f.bytesPerLine = 2;
    f.headerPalette = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    f.data = EncodePcxLine({0x1B, 0xE0});  // 0 1 2 3 | 3 2
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.picture.bitsPerPixel, 4u);
    int expected[] = {0, 1, 2, 3, 3, 2};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(l.Index(x, 0), expected[x]) << x;
    EXPECT_EQ(l.At(3, 0), (Colour{4, 4, 4}));
  }
  {
    PcxFile f;
    f.bits = 4;
    f.xmax = 2;
    f.bytesPerLine = 2;
    f.data = EncodePcxLine({0x9F, 0x30});
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.picture.bitsPerPixel, 4u);
    EXPECT_EQ(l.Index(0, 0), 9);
    EXPECT_EQ(l.Index(1, 0), 15);
    EXPECT_EQ(l.Index(2, 0), 3);
  }
}

TEST(PcxLayouts, FiveToEightPlanesCombineIntoIndices) {
  for (int planes : {5, 8}) {
    PcxFile f;
    f.planes = static_cast<uint8_t>(planes);
    f.xmax = 7;
    f.bytesPerLine = 2;
    // Plane k has bit k of pixel x set when bit k of (x * 37 + 3) is set.
    Bytes raw;
    for (int k = 0; k < planes; ++k) {
      uint8_t byte = 0;
      for (int x = 0; x < 8; ++x) {
        if (((x * 37 + 3) >> k) & 1) byte |= static_cast<uint8_t>(0x80 >> x);
      }
      raw.push_back(byte);
      raw.push_back(0x55);  // spare byte of the plane line
    }
    f.data = EncodePcxLine(raw);
    f.trailer = EndPalette(true);
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.picture.bitsPerPixel, 8u);
    for (int x = 0; x < 8; ++x) {
      int index = (x * 37 + 3) & ((1 << planes) - 1);
      EXPECT_EQ(l.Index(x, 0), index) << planes << ":" << x;
      EXPECT_EQ(l.At(x, 0), (Colour{static_cast<uint8_t>(index), static_cast<uint8_t>(255 - index),
                                    static_cast<uint8_t>(index / 2)}));
    }
  }
}

TEST(PcxWindow, OffsetWindowAndWidthLimit) {
  {
    PcxFile f;
    f.xmin = 10;
    f.xmax = 19;
    f.bytesPerLine = 2;
    f.data = EncodePcxLine({0xFF, 0xC0});
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.picture.width, 10);
    EXPECT_EQ(l.picture.height, 1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(l.Index(x, 0), 1) << x;
  }
  struct Case {
    uint16_t xmax;
    int result;
  } cases[] = {{4094, 0}, {4095, 0}};
  for (const Case& c : cases) {
    PcxFile f;
    f.xmax = c.xmax;
    f.bytesPerLine = 512;
    f.data = Concat({EncodePcxLine(Bytes(511, 0)), EncodePcxLine({0x02})});  // pixel 4094
    Loaded l(BuildPcx(f));
    EXPECT_EQ(l.result, c.result) << c.xmax;
    if (c.result == 0) {
      EXPECT_EQ(l.Index(4094, 0), 1);
    }
  }
}

TEST(PcxRows, PlanesStartBytesPerLineApart) {
  // 3 pixels need one byte a plane; each plane line carries three spare bytes.
  PcxFile f;
  f.planes = 3;
  f.xmax = 2;
  f.bytesPerLine = 4;
  f.data = EncodePcxLine({0x80, 0xFF, 0xFF, 0xFF, 0x40, 0xFF, 0xFF, 0xFF, 0x20, 0xFF, 0xFF, 0xFF});
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.Index(0, 0), 1);
  EXPECT_EQ(l.Index(1, 0), 2);
  EXPECT_EQ(l.Index(2, 0), 4);
}

TEST(PcxRows, TrueColourLinesWiderThanTheSharedBuffer) {
  const int width = 2000;  // three planes of 2000 bytes
  PcxFile f;
  f.bits = 8;
  f.planes = 3;
  f.xmax = width - 1;
  f.bytesPerLine = width;
  Bytes raw;
  for (int k = 0; k < 3; ++k) {
    for (int x = 0; x < width; ++x) raw.push_back(static_cast<uint8_t>((x * (k + 1)) % 192));
  }
  f.data = EncodePcxLine(raw);
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, 0);
  for (int x : {0, 1365, 1999}) {
    EXPECT_EQ(l.At(x, 0), (Colour{static_cast<uint8_t>(x % 192), static_cast<uint8_t>(x * 2 % 192),
                                  static_cast<uint8_t>(x * 3 % 192)}))
        << x;
  }
}

// Lines of noise and runs over many blocks of the reader's input, so that literals, run counts
// and run values fall on every side of a block's end; each layout's rows come back whole.
// Lines decoded one after the other from streams of any tokens, runs of none, stretches of
// bytes of 0xC0 and above, runs that reach past their line and files that end within a line,
// against the rules decoded a byte at a time; nothing is written beyond a line and the slack
// it is given.
TEST(PcxLine, AnyTokensAcrossBlocksMatchTheRulesByteByByte) {
  struct Case {
    int lineBytes, lines;
    int runShare, highShare;  // of 16: runs among the tokens, literals of 0xC0 and above
    bool cutShort;
  } cases[] = {
      {12000, 12, 4, 4, false}, {12000, 12, 12, 8, true},  {3, 30000, 6, 4, false},
      {200, 700, 1, 0, true},   {4096, 30, 16, 16, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineBytes);
    uint32_t seed = static_cast<uint32_t>(c.lineBytes * 31 + c.runShare);
    auto next = [&seed](uint32_t range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % range;
    };
    Bytes stream;
    while (stream.size() < static_cast<size_t>(c.lineBytes) * c.lines) {
      if (static_cast<int>(next(16)) < c.runShare) {
        stream.push_back(static_cast<uint8_t>(0xC0 | next(64)));
        stream.push_back(static_cast<uint8_t>(next(256)));
      } else if (static_cast<int>(next(16)) < c.highShare) {
        stream.push_back(static_cast<uint8_t>(0xC1));  // a lone byte of 0xC0 and above
        stream.push_back(static_cast<uint8_t>(0xC0 + next(64)));
      } else {
        stream.push_back(static_cast<uint8_t>(next(0xC0)));
      }
    }
    if (c.cutShort) stream.resize(stream.size() * 2 / 3 + 1);
    ASSERT_GT(stream.size(), 2 * sizeof(PcxInput::block));

    // Without room after the line and with the slack the reader's wide stores may use.
    for (size_t slack : {size_t{0}, kPcxLineSlack}) {
      SCOPED_TRACE(slack);
      // The rules: a count byte and its value, a literal, 0xFF for all past the end.
      size_t at = 0;
      auto byte = [&]() { return at < stream.size() ? stream[at++] : 0xFF; };
      std::string path = dir.Join("S.BIN");
      ASSERT_TRUE(WriteBytes(path, stream));
      FILE* file = std::fopen(path.c_str(), "rb");
      ASSERT_NE(file, nullptr);
      PcxInput input;
      OpenPcxInput(&input, file);
      int wrong = 0;
      for (int y = 0; y < c.lines; ++y) {
        Bytes expected;
        while (expected.size() < static_cast<size_t>(c.lineBytes)) {
          uint8_t b = byte();
          size_t count = 1;
          if (b >= 0xC0) {
            count = b & 0x3F;
            b = byte();
          }
          for (size_t k = 0; k < count && expected.size() < static_cast<size_t>(c.lineBytes); ++k)
            expected.push_back(b);
        }
        Bytes buffer(static_cast<size_t>(c.lineBytes) + slack + 64, 0xAA);
        DecodePcxLine(buffer.data(), &input, c.lineBytes, 1, slack);
        wrong += Bytes(buffer.begin(), buffer.begin() + c.lineBytes) != expected;
        wrong += Bytes(buffer.end() - 64, buffer.end()) != Bytes(64, 0xAA);
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(ReadPcxByte(&input), at < stream.size() ? stream[at] : EOF);
      std::fclose(file);
    }
  }
}

TEST(PcxRows, LinesAcrossManyInputBlocksComeBackWhole) {
  struct Case {
    uint8_t bits, planes;
    int width, bytesPerLine;
  } cases[] = {{8, 3, 1001, 1002}, {8, 1, 997, 1000}, {1, 1, 3001, 380}};
  for (const Case& c : cases) {
    const int height = 400;
    PcxFile f;
    f.bits = c.bits;
    f.planes = c.planes;
    f.xmax = static_cast<uint16_t>(c.width - 1);
    f.ymax = height - 1;
    f.bytesPerLine = static_cast<uint16_t>(c.bytesPerLine);
    std::vector<Bytes> lines;
    uint32_t seed = 5;
    for (int y = 0; y < height; ++y) {
      Bytes raw;
      for (int i = 0; i < c.bytesPerLine * c.planes; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Stretches of equal bytes between noise, values of 0xC0 and above included.
        raw.push_back(static_cast<uint8_t>((i / 7 + y) % 3 == 0 ? y : seed >> 24));
      }
      Bytes e = EncodePcxLine(raw);
      f.data.insert(f.data.end(), e.begin(), e.end());
      lines.push_back(raw);
    }
    ASSERT_GT(f.data.size(), 3u * sizeof(PcxInput::block));
    if (c.bits == 8 && c.planes == 1) {
      f.trailer.push_back(0x0C);
      for (int i = 0; i < 768; ++i) f.trailer.push_back(static_cast<uint8_t>(i / 3));
    }
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, 0) << int(c.planes);
    const Picture& p = l.picture;
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = p.pixels + static_cast<size_t>(height - 1 - y) * p.rowBytes;
      const Bytes& raw = lines[y];
      size_t used = 0;  // bytes of the row that hold pixels
      if (c.planes == 3) {
        used = static_cast<size_t>(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
          mismatches += row[x * 3] != raw[2 * c.bytesPerLine + x];
          mismatches += row[x * 3 + 1] != raw[c.bytesPerLine + x];
          mismatches += row[x * 3 + 2] != raw[x];
        }
      } else {
        used = c.bits == 8 ? c.width : (c.width + 7) / 8;
        for (size_t i = 0; i < used; ++i) mismatches += row[i] != raw[i];
      }
      // The padding of a row stays zero, whatever the line held beyond the pixels.
      for (size_t i = used; i < p.rowBytes; ++i) mismatches += row[i] != 0;
    }
    EXPECT_EQ(mismatches, 0) << int(c.bits) << " bits, " << int(c.planes) << " planes";
  }
}

TEST(PcxRows, FileEndingInThePixelDataFillsWithOnes) {
  struct Case {
    uint8_t bits, planes;
    int expected;  // the index of a pixel past the end
  } cases[] = {{1, 1, 1}, {1, 4, 15}, {8, 1, 255}};
  for (const Case& c : cases) {
    PcxFile f;
    f.bits = c.bits;
    f.planes = c.planes;
    f.xmax = 7;
    f.ymax = 3;
    f.bytesPerLine = c.bits == 8 ? 8 : 2;
    f.data =
        EncodePcxLine(Bytes(static_cast<size_t>(c.planes) * f.bytesPerLine, 0));  // one line of 4
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, kLoadShortRead);  // an incomplete picture, its rows kept
    EXPECT_EQ(l.context.incomplete, 1);
    EXPECT_EQ(l.Index(0, 0), 0);
    for (int y = 1; y < 4; ++y) EXPECT_EQ(l.Index(5, y), c.expected) << int(c.bits) << "," << y;
  }
  PcxFile f;  // true colour turns white
  f.bits = 8;
  f.planes = 3;
  f.xmax = 1;
  f.bytesPerLine = 2;
  f.data = {0x05};
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, kLoadShortRead);
  EXPECT_EQ(l.At(1, 0), (Colour{255, 255, 255}));
}

// Lines far longer than the width needs, in a file that ends at once: every line from the end
// on is the same run of 0xFF, decoded once for all of them (it was decoded anew for each line,
// 262140 bytes for each of 65536 rows of this 130-byte file).
TEST(PcxRows, LongLinesPastTheEndAreAllOnes) {
  PcxFile f;
  f.planes = 4;
  f.xmax = 2;
  f.ymax = 65535;
  f.bytesPerLine = 65535;
  f.data = {0xC2, 0x00};
  Loaded l(BuildPcx(f));
  ASSERT_EQ(l.result, kLoadShortRead);
  EXPECT_EQ(l.Row(0), (std::vector<int>{14, 14, 14}));  // plane 0 of the first line is 0
  for (int y : {1, 2, 30000, 65535}) EXPECT_EQ(l.Row(y), (std::vector<int>{15, 15, 15})) << y;
}

TEST(PcxDamage, BadHeadersAreRefusedBeforeAllocation) {
  struct Case {
    const char* what;
    uint8_t bits, planes;
    uint16_t xmin, ymin, xmax, ymax, bytesPerLine;
    int result;
  } cases[] = {
      {"xmax below xmin", 1, 1, 5, 0, 4, 0, 2, kLoadDamaged},
      {"ymax below ymin", 1, 1, 0, 9, 7, 8, 2, kLoadDamaged},
      {"no planes", 1, 0, 0, 0, 7, 0, 2, kLoadUnsupported},
      {"no bits", 0, 1, 0, 0, 7, 0, 2, kLoadUnsupported},
      {"nine planes", 1, 9, 0, 0, 7, 0, 2, kLoadUnsupported},
      {"8 bits in 2 planes", 8, 2, 0, 0, 7, 0, 8, kLoadUnsupported},
      {"2 bits in 2 planes", 2, 2, 0, 0, 7, 0, 2, kLoadUnsupported},
      {"3 bits", 3, 1, 0, 0, 7, 0, 4, kLoadUnsupported},
      {"lines shorter than the width", 1, 1, 0, 0, 16, 0, 2, kLoadDamaged},
      {"no bytes per line", 8, 3, 0, 0, 7, 0, 0, kLoadDamaged},
  };
  for (const Case& c : cases) {
    PcxFile f;
    f.bits = c.bits;
    f.planes = c.planes;
    f.xmin = c.xmin;
    f.ymin = c.ymin;
    f.xmax = c.xmax;
    f.ymax = c.ymax;
    f.bytesPerLine = c.bytesPerLine;
    f.data = Bytes(64, 0);
    Loaded l(BuildPcx(f));
    EXPECT_EQ(l.result, c.result) << c.what;
    EXPECT_EQ(l.picture.pixels, nullptr) << c.what;
  }
}

TEST(PcxDamage, ShortHeaderMissingFileAndHugeCutFile) {
  {
    Loaded l(Bytes{0x0A, 0x05, 0x01, 0x01, 0x00});
    EXPECT_EQ(l.result, kLoadTooWide);
  }
  {
    Picture picture{};
    EXPECT_EQ(LoadPictureFile(&picture, "/nonexistent/none.pcx", nullptr), kLoadCannotOpen);
  }
  {
    // 4095 x 32776 declared, the most pixels a picture may have, and a few bytes given: a file
    // that could never hold it, refused before anything is allocated.
    PcxFile f;
    f.xmax = 4094;
    f.ymax = 32775;
    f.bytesPerLine = 512;
    f.data = {0xC5, 0x00};
    Loaded refused(BuildPcx(f));
    EXPECT_EQ(refused.result, kLoadDamaged);
    EXPECT_EQ(refused.picture.pixels, nullptr);
    // With runs of 0xFF for most of its lines it is read, and the rest reads as 0xFF.
    f.data.insert(f.data.end(), 530000, 0xFF);
    Loaded l(BuildPcx(f));
    ASSERT_EQ(l.result, kLoadShortRead);
    EXPECT_EQ(l.picture.height, 32776);
    EXPECT_EQ(l.Index(0, 0), 0);
    EXPECT_EQ(l.Index(40, 0), 1);
    EXPECT_EQ(l.Index(4094, 32775), 1);
  }
  for (int planes : {1, 3}) {
    // One row more, or 4095 x 65536 in true colour: refused from the header alone.
    PcxFile f;
    f.bits = planes == 1 ? 1 : 8;
    f.planes = static_cast<uint8_t>(planes);
    f.xmax = 4094;
    f.ymax = planes == 1 ? 32776 : 65535;
    f.bytesPerLine = planes == 1 ? 512 : 4096;
    f.data = {0xC5, 0x00};
    Loaded l(BuildPcx(f));
    EXPECT_EQ(l.result, kLoadNoMemory) << planes;
    EXPECT_EQ(l.context.tooLarge, 1) << planes;
    EXPECT_EQ(l.picture.pixels, nullptr) << planes;
  }
}

}  // namespace

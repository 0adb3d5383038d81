// The GEM IMG reader on files built byte by byte: probe, scan-line records, replication,
// header checks, the XIMG palette and damaged data.
#include "decode/formats.h"
#include "decode/img.h"

#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/img_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests set header words and scan-line records in an ImgFile, turn them into bytes with
// BuildImg and give these to Loaded, which has its base load them through LoadImg as T.IMG. They
// then compare the result code, the rows of indices and the palette entries. Where rows should
// exist, the result is checked first, because a refused header leaves no pixels to read. The probe
// and line tests work one level lower: they pass an open FILE to ProbeImg or DecodeImgLine, which
// also lets them check the file position and the bytes behind the line.
struct Loaded : LoadedPicture {
  explicit Loaded(const Bytes& bytes) : LoadedPicture(bytes, "T.IMG", LoadImg) {}
};

// The version is a big-endian word: 00 01 is taken, 01 00 is not. A file of one byte or none
// cannot hold the word and is refused.
TEST(ImgProbe, VersionWordOne) {
  TempDir dir;
  struct Case {
    Bytes content;
    int accepted;
  } cases[] = {{{0x00, 0x01, 0x00}, 1}, {{0x00, 0x02}, 0}, {{0x01, 0x00}, 0}, {{0x00}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    std::string path = dir.Join("P.IMG");
    ASSERT_TRUE(WriteBytes(path, c.content));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fgetc(file);  // the probe seeks back to the start itself
    EXPECT_EQ(ProbeImg(file), c.accepted) << c.content.size();
    std::fclose(file);
  }
}

TEST(ImgProbe, FormatTableTakesImgFiles) {
  ImgFile f;
  f.data = {0x81};
  TempDir dir;
  std::string path = dir.Join("a.img");
  ASSERT_TRUE(WriteBytes(path, BuildImg(f)));
  Picture picture{};
  EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), nullptr), kLoadOk);
  f.version = 2;
  ASSERT_TRUE(WriteBytes(path, BuildImg(f)));
  EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), nullptr), kLoadRejected);
  FreePicture(&picture);
}

// One scan line decoded into a buffer with guard bytes behind it, which must stay untouched.
TEST(ImgLine, RecordsGiveTheirBytes) {
  struct Case {
    const char* what;
    uint16_t planes, patternLength, lineWidth;
    Bytes records;
    Bytes line;
    int repeat, error, next;  // next: the byte after the line, EOF when none
  } cases[] = {
      {"pattern run",
       1,
       2,
       64,
       {0x00, 0x04, 0xAA, 0x55},
       {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
       1,
       0,
       EOF},
      {"bit string of 3",
       1,
       2,
       24,
       {0x80, 0x03, 0x11, 0x22, 0x33, 0x07},
       {0x11, 0x22, 0x33},
       1,
       0,
       0x07},
      {"bit string of 6", 1, 2, 48, {0x80, 0x06, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 1, 0, EOF},
      {"solid set", 1, 2, 40, {0x85}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 0, EOF},
      {"solid clear", 1, 2, 40, {0x05, 0x81}, {0, 0, 0, 0, 0}, 1, 0, 0x81},
      {"replication", 1, 2, 8, {0x00, 0x00, 0xFF, 0x03, 0x81, 0x02}, {0xFF}, 3, 0, 0x02},
      {"replication of none", 1, 2, 8, {0x00, 0x00, 0xFF, 0x00, 0x81}, {0xFF}, 0, 0, EOF},
      {"bad replication", 1, 2, 8, {0x00, 0x00, 0xFE, 0x01, 0x81}, {0}, 0, kLoadDamaged, 0x01},
      {"planes one after the other",
       2,
       2,
       16,
       {0x82, 0x80, 0x02, 0x12, 0x34},
       {0xFF, 0xFF, 0x12, 0x34},
       1,
       0,
       EOF},
      {"long pattern", 1, 20, 320, Concat({{0x00, 0x02}, Bytes(20, 0x3C)}), Bytes(40, 0x3C), 1, 0,
       EOF},
      // Records that run past the line are cut at its end.
      {"solid past the line", 1, 2, 16, {0xFF, 0x81}, {0xFF, 0xFF}, 1, 0, 0x81},
      {"bit string past the line", 1, 2, 8, {0x80, 0x03, 1, 2, 3, 0x81}, {1}, 1, 0, 0x81},
      {"pattern past the line", 1, 2, 24, {0x00, 0x09, 0x12, 0x34}, {0x12, 0x34, 0x12}, 1, 0, EOF},
      // A record past a plane's end moves the next plane: the following record is its
      // own, and writes nothing beyond the line.
      {"past the plane", 2, 2, 8, {0x85, 0x81}, {0xFF, 0xFF}, 1, 0, EOF},
      // A line cut by the end of the file keeps what came and is blank after.
      {"cut line", 1, 2, 32, {0x82}, {0xFF, 0xFF, 0, 0}, 1, 0, EOF},
      {"cut bit string", 1, 2, 32, {0x80, 0x04, 9, 8}, {9, 8, 0, 0}, 1, 0, EOF},
      // Short records in a long line, then the end of the file: blank after the last one.
      {"cut after a short run",
       1,
       2,
       256,
       {0x83},
       Concat({Bytes(3, 0xFF), Bytes(29, 0)}),
       1,
       0,
       EOF},
      {"cut after short records", 1, 2, 256, Concat({{0x80, 0x02, 9, 8}, Bytes(14, 0x81)}),
       Concat({{9, 8}, Bytes(14, 0xFF), Bytes(16, 0)}), 1, 0, EOF},
      {"cut after a long run",
       1,
       2,
       2048,
       {0xA0},
       Concat({Bytes(32, 0xFF), Bytes(224, 0)}),
       1,
       0,
       EOF},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.Join("L.BIN");
    ASSERT_TRUE(WriteBytes(path, c.records));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ImgHeader header{1, 8, c.planes, c.patternLength, 0, 0, c.lineWidth, 1};
    Bytes buffer(c.line.size() + 64, 0xEE);
    int error = 99;
    std::unique_ptr<ImgInput> input(new ImgInput);
    ASSERT_TRUE(OpenImgInput(input.get(), file, header.patternLength));
    int repeat = DecodeImgLine(buffer.data(), header, input.get(), &error);
    EXPECT_EQ(repeat, c.repeat) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    if (c.error == 0) {
      EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.line.size()), c.line) << c.what;
    }
    EXPECT_EQ(Bytes(buffer.begin() + c.line.size(), buffer.end()), Bytes(64, 0xEE)) << c.what;
    EXPECT_EQ(ReadImgByte(input.get()), c.next) << c.what;
    CloseImgInput(input.get());
    std::fclose(file);
  }
}

TEST(ImgRows, OnePlaneIsBlackOnWhite) {
  ImgFile f;
  f.data = {0x80, 0x01, 0xA0};
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.picture.bitsPerPixel, 1u);
  EXPECT_EQ(l.picture.pixelWidthMicrons, 85u);
  EXPECT_EQ(l.picture.pixelHeightMicrons, 170u);
  EXPECT_STREQ(l.picture.name, "NONAME");  // the load dispatch names the picture
  EXPECT_EQ(PixelColour(l.picture, 0, 0), (Colour{0, 0, 0}));
  EXPECT_EQ(PixelColour(l.picture, 1, 0), (Colour{255, 255, 255}));
  EXPECT_EQ(l.Row(0), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(ImgRows, PlanesGiveIndicesWithPlaneZeroLowest) {
  // Pixel x gets index x; plane k holds bit k of each index.
  struct Case {
    uint16_t planes;
    // Two to four planes are stored in 4 bits a pixel, five to eight in 8.
    uint32_t stored;
  } cases[] = {{2, 4}, {3, 4}, {4, 4}, {5, 8}, {8, 8}};
  for (const Case& c : cases) {
    ImgFile f;
    f.planes = c.planes;
    f.lineWidth = 8;
    // The shift binds tighter than the comparison. Two planes hold only indices 0 to 3, so these
    // repeat across the eight pixels; from three planes on, the indices run from 0 to 7.
    int count = 1 << c.planes < 8 ? 1 << c.planes : 8;
    for (int k = 0; k < c.planes; ++k) {
      uint8_t byte = 0;
      for (int x = 0; x < 8; ++x) {
        // The leftmost pixel is the high bit. Plane 0 becomes 0x55 (odd pixels), plane 1 0x33 and,
        // with three or more planes, plane 2 0x0F; higher planes stay zero.
        if ((x % count) >> k & 1) byte |= static_cast<uint8_t>(0x80 >> x);
      }
      f.data.insert(f.data.end(), {0x80, 0x01, byte});
    }
    Loaded l(BuildImg(f));
    ASSERT_EQ(l.result, 0) << c.planes;
    EXPECT_EQ(l.picture.bitsPerPixel, c.stored);
    std::vector<int> expected;
    for (int x = 0; x < 8; ++x) expected.push_back(x % count);
    EXPECT_EQ(l.Row(0), expected) << c.planes;
  }
}

// The line replicated into no row holds 0x55, so it would show up in row 3 if a count of zero
// still used up a row.
TEST(ImgRows, ReplicationFillsConsecutiveRows) {
  ImgFile f;
  f.lineCount = 5;
  // Three rows of 0xFF, a line replicated into no row, then one row of 0x0F and one of 0xF0.
  f.data = {0x00, 0x00, 0xFF, 0x03, 0x81, 0x00, 0x00, 0xFF, 0x00,
            0x80, 0x01, 0x55, 0x80, 0x01, 0x0F, 0x80, 0x01, 0xF0};
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  std::vector<int> set(8, 1), low = {0, 0, 0, 0, 1, 1, 1, 1}, high = {1, 1, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(l.Row(0), set);
  EXPECT_EQ(l.Row(2), set);
  EXPECT_EQ(l.Row(3), low);
  EXPECT_EQ(l.Row(4), high);
}

TEST(ImgRows, ReplicationPastTheLastRowStopsThere) {
  ImgFile f;
  f.lineCount = 2;
  // The second line asks for nine rows when one is left.
  f.data = {0x80, 0x01, 0x01, 0x00, 0x00, 0xFF, 0x09, 0x81};
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.Row(0), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(l.Row(1), std::vector<int>(8, 1));
}

TEST(ImgRows, TwentyPixelsMakePlaneLinesOfThreeBytes) {
  ImgFile f;
  f.planes = 2;
  f.lineWidth = 20;
  // Twenty pixels round up to 24 bits. 0x10 in the third byte is its fourth bit from the left: 16
  // + 3 = pixel 19. That pixel is set in both planes and gets 1 + 2 = 3; the others get 2.
  f.data = {0x80, 0x03, 0x00, 0x00, 0x10, 0x83};  // plane 0: pixel 19; plane 1: all
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  std::vector<int> expected(20, 2);
  expected[19] = 3;
  EXPECT_EQ(l.Row(0), expected);
}

TEST(ImgRows, HeaderLengthPlacesTheFirstRecord) {
  ImgFile f;
  f.headerLength = 9;
  // Read as a record, 0x85 would fill the whole row with ones, so a reader that started after
  // eight words would fail here.
  f.extension = {0x85, 0x85};  // the ninth word, not a record
  f.data = {0x80, 0x01, 0x81};
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.Row(0), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(ImgPalette, XimgEntriesAreScaledFromThousandths) {
  ImgFile f;
  f.planes = 2;
  // Lengths are in 16-bit words: eight of plain header, three for the XIMG mark and colour model,
  // and three for each of the four entries.
  f.headerLength = 8 + 3 + 4 * 3;
  // Values are scaled by 255/1000 and rounded: 500 gives 127.5 and becomes 128, 2 gives 0.51 and
  // becomes 1.
  Bytes extension = XimgExtension({1000, 0, 0, 0, 1000, 0, 0, 0, 1000, 500, 2, 1200});
  f.extension = extension;
  // One solid byte in each plane gives every pixel index 3, the entry with three different
  // channels, so a swapped order would show.
  f.data = {0x81, 0x81};
  Loaded l(BuildImg(f));
  ASSERT_EQ(l.result, 0);
  // Blue, green, red; values above 1000 count as 1000.
  EXPECT_EQ(l.Entry(0), (Colour{0, 0, 255}));
  EXPECT_EQ(l.Entry(1), (Colour{0, 255, 0}));
  EXPECT_EQ(l.Entry(2), (Colour{255, 0, 0}));
  EXPECT_EQ(l.Entry(3), (Colour{255, 1, 128}));
  EXPECT_EQ(l.Entry(4), (Colour{187, 187, 187}));  // beyond 2^planes: the grey ramp
  // PixelColour gives red first, the reverse of Entry.
  EXPECT_EQ(PixelColour(l.picture, 0, 0), (Colour{128, 1, 255}));

  struct Case {
    const char* what;
    Bytes extension;
    uint16_t headerLength;
  } ignored[] = {
      {"another colour model", {'X', 'I', 'M', 'G', 0, 1}, 8 + 3 + 12},
      {"not XIMG", {'X', 'I', 'M', 'H', 0, 0}, 8 + 3 + 12},
      {"header too short for the entries", {'X', 'I', 'M', 'G', 0, 0}, 8 + 3 + 11},
  };
  for (const Case& c : ignored) {
    ImgFile g = f;
    g.headerLength = c.headerLength;
    // Only the six bytes of mark and colour model are replaced; the entries stay valid, so
    // ignoring them is down to the header alone.
    g.extension = Concat({c.extension, Bytes(extension.begin() + 6, extension.end())});
    // Keeps the extension as long as the header length says. The short case has 22 words, so 28 of
    // the 30 bytes stay and the records still begin where the header puts them.
    g.extension.resize(2u * (c.headerLength - 8));
    Loaded m(BuildImg(g));
    ASSERT_EQ(m.result, 0) << c.what;
    // Without a usable XIMG palette the grey ramp applies from entry 0: white, then 17 darker at
    // each step.
    EXPECT_EQ(m.Entry(0), (Colour{255, 255, 255})) << c.what;
    EXPECT_EQ(m.Entry(1), (Colour{238, 238, 238})) << c.what;
  }
}

TEST(ImgDamage, HeadersAreCheckedBeforeAllocation) {
  struct Case {
    const char* what;
    uint16_t headerLength, planes, lineWidth, lineCount;
    int result;
  } cases[] = {
      {"width 65535", 8, 1, 65535, 1, kLoadOk},
      {"width 4096", 8, 1, 4096, 1, kLoadOk},
      {"nine planes", 8, 9, 8, 1, kLoadUnsupported},
      {"no planes", 8, 0, 8, 1, kLoadUnsupported},
      {"no lines", 8, 1, 8, 0, kLoadDamaged},
      {"no width", 8, 1, 0, 1, kLoadDamaged},
      {"header length below eight words", 7, 1, 8, 1, kLoadDamaged},
  };
  for (const Case& c : cases) {
    ImgFile f;
    f.headerLength = c.headerLength;
    f.planes = c.planes;
    f.lineWidth = c.lineWidth;
    f.lineCount = c.lineCount;
    f.data = {0x81};
    Loaded l(BuildImg(f));
    EXPECT_EQ(l.result, c.result) << c.what;
    if (c.result != 0) {
      EXPECT_EQ(l.picture.pixels, nullptr) << c.what;
    }
  }
}

TEST(ImgDamage, BadFilesGiveResultsAndKeepWhatWasRead) {
  {
    Loaded l(Bytes{0x00, 0x01, 0x00, 0x08, 0x00});
    EXPECT_EQ(l.result, kLoadTooWide);  // short header
  }
  {
    Picture picture{};
    EXPECT_EQ(LoadPictureFile(&picture, "/nonexistent/none.img", nullptr), kLoadCannotOpen);
  }
  {
    ImgFile f;
    f.lineCount = 3;
    f.data = {0x81, 0x00, 0x00, 0xFE, 0x01, 0x81};
    Loaded l(BuildImg(f));
    EXPECT_EQ(l.result, kLoadDamaged);
    EXPECT_EQ(l.Row(0), std::vector<int>(8, 1));
    EXPECT_EQ(l.Row(1), std::vector<int>(8, 0));
  }
  {
    // 4095 x 32776 in 8 planes, the most pixels a picture may have, and two records given: a
    // file that could never hold the picture, refused before anything is allocated.
    ImgFile f;
    f.planes = 8;
    f.lineWidth = 4095;
    f.lineCount = 32776;
    f.data = {0xFF, 0x85};
    Loaded refused(BuildImg(f));
    EXPECT_EQ(refused.result, kLoadDamaged);
    EXPECT_EQ(refused.picture.pixels, nullptr);
    // With as many solid runs as the least such a picture takes, it is read; the file ends
    // early, and the rows it did not reach stay blank.
    f.data.insert(f.data.end(), 4300, 0x7F);
    Loaded l(BuildImg(f));
    ASSERT_EQ(l.result, kLoadShortRead);
    EXPECT_EQ(l.context.incomplete, 1);
    EXPECT_EQ(l.Row(0)[0], 1);  // 132 bytes of plane 0, then solid runs of 0
    EXPECT_EQ(l.Row(0)[1100], 0);
    EXPECT_EQ(l.Row(32775)[4094], 0);
  }
  for (uint16_t lines : {32777, 65535}) {
    // One line more: refused from the header, nothing allocated.
    ImgFile f;
    f.planes = 8;
    f.lineWidth = 4095;
    f.lineCount = lines;
    f.data = {0xFF, 0x85};
    Loaded l(BuildImg(f));
    EXPECT_EQ(l.result, kLoadNoMemory) << lines;
    EXPECT_EQ(l.context.tooLarge, 1) << lines;
    EXPECT_EQ(l.picture.pixels, nullptr) << lines;
  }
}

}  // namespace

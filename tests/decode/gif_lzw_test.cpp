// GIF files built byte by byte: the code stream, the block structure and the row order.
#include "decode/formats.h"
#include "decode/gif.h"

#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/gif_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Codes after a clear: the first one adds no entry, every other one does.
Bytes ClearedCodes(int codeSize, const std::vector<int>& codes, bool end = true) {
  GifCodeWriter writer(codeSize);
  writer.Clear();
  for (size_t i = 0; i < codes.size(); ++i) writer.Put(codes[i], i > 0);
  if (end) writer.End();
  return writer.Data();
}

// Colour table of 2^(n+1) triples: entry i is (i, 2i, 3i) mod 256 plus an offset.
Bytes Table(int n, int offset = 0) {
  Bytes table;
  for (int i = 0; i < (2 << n); ++i) {
    table.push_back(static_cast<uint8_t>(i + offset));
    table.push_back(static_cast<uint8_t>(2 * i + offset));
    table.push_back(static_cast<uint8_t>(3 * i + offset));
  }
  return table;
}

// Signature, a screen of 100 x 100 with an optional global table of 2^(n+1) entries.
Bytes Header(int globalN, const char* signature = "GIF89a") {
  return GifScreen(100, 100, globalN >= 0 ? Table(globalN) : Bytes{}, signature);
}

// Image descriptor at 3, 4, optional local table (localN >= 0), code size.
void PutImage(Bytes* bytes, int width, int height, int codeSize, int localN = -1,
              bool interlaced = false) {
  PutGifImage(*bytes, GifImage{3, 4, width, height, interlaced,
                               localN >= 0 ? Table(localN, 100) : Bytes{}, codeSize});
}

// A whole file of one image whose codes follow a clear code.
Bytes SimpleGif(int width, int height, int codeSize, const std::vector<int>& codes) {
  Bytes bytes = Header(codeSize - 1 > 7 ? 7 : codeSize - 1);
  PutImage(&bytes, width, height, codeSize);
  PutSubBlocks(bytes, ClearedCodes(codeSize, codes));
  bytes.push_back(0x3B);
  return bytes;
}

struct Loaded : LoadedPicture {
  explicit Loaded(const Bytes& bytes) : LoadedPicture(bytes, "T.GIF", LoadGif) {}
};

TEST(GifProbe, AcceptsTheTwoVersionsOnly) {
  struct Case {
    std::string content;
    int accepted;
  } cases[] = {{"GIF87a", 1}, {"GIF89a....", 1}, {"GIF89b", 0}, {"GIF88a", 0}, {"GIF891", 0},
               {"GIF89", 0},  {"BM6\0\0\0", 0},  {"gif89a", 0}, {"", 0}};
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.Join("P.GIF");
    ASSERT_TRUE(WriteBytes(path, Bytes(c.content.begin(), c.content.end())));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fgetc(file);  // the probe seeks back to the start itself
    EXPECT_EQ(ProbeGif(file), c.accepted) << c.content;
    std::fclose(file);
  }
}

TEST(GifProbe, VersionWordOfTheSignature) {
  TempDir dir;
  struct Case {
    const char* signature;
    int version;
  } cases[] = {{"GIF87a", 87 * 256},
               {"GIF89a", 89 * 256},
               {"GIF89b", 89 * 256 + 1},
               {"GIF8xa", 8 * 256},
               {"GIX89a", 0}};
  for (const Case& c : cases) {
    std::string path = dir.Join("V.GIF");
    WriteBytes(path, Bytes(c.signature, c.signature + 6));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadGifVersion(file), c.version) << c.signature;
    std::fclose(file);
  }
}

// Code streams and the pixels they must give, on a picture one row high.
TEST(GifCodes, StreamsDecodeToTheirPixels) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // after one clear code; clear 4, end 5, first free 6 at code size 2
    std::vector<int> pixels;
  } cases[] = {
      {"literals", {1, 2, 3, 0}, {1, 2, 3, 0}},
      {"string codes", {1, 2, 6, 7}, {1, 2, 1, 2, 2, 1}},
      // Code 6 is the next free code: the previous string followed by its own first pixel.
      {"KwKwK", {1, 6, 2, 7}, {1, 1, 1, 2, 1, 1, 2}},
      {"first code after clear beyond the table", {7, 2, 3}, {0, 2, 3}},
  };
  for (const Case& c : cases) {
    Loaded gif(SimpleGif(static_cast<int>(c.pixels.size()), 1, 2, c.codes));
    ASSERT_EQ(gif.result, 0) << c.what;
    EXPECT_EQ(gif.Indices(), c.pixels) << c.what;
  }
}

// Data that does not begin with a clear code, as several encoders write it: the first code is a
// pixel of its own that adds no entry, as after a clear code, and giftopnm reads the same.
TEST(GifCodes, DataWithoutALeadingClearCode) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // clear 4, end 5, first free 6 at code size 2
    std::vector<int> pixels;
  } cases[] = {
      {"string codes", {1, 2, 6, 7}, {1, 2, 1, 2, 2, 1}},
      {"KwKwK second", {3, 6, 2, 7}, {3, 3, 3, 2, 3, 3, 2}},
      {"clear later", {2, 2, 6, 4, 1, 6}, {2, 2, 2, 2, 1, 1, 1}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    GifCodeWriter writer(2);
    for (size_t i = 0; i < c.codes.size(); ++i) {
      if (c.codes[i] == 4) {
        writer.Clear();
        writer.Put(c.codes[++i], false);
      } else {
        writer.Put(c.codes[i], i > 0);
      }
    }
    writer.End();
    Bytes bytes = Header(1);
    PutImage(&bytes, static_cast<int>(c.pixels.size()), 1, 2);
    PutSubBlocks(bytes, writer.Data());
    bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, 0) << c.what;
    EXPECT_EQ(gif.Indices(), c.pixels) << c.what;

    std::string file = dir.Join("N.GIF"), ppm = dir.Join("n.ppm");
    ASSERT_TRUE(WriteBytes(file, bytes));
    ASSERT_EQ(RunCommand("giftopnm " + ShellQuote(file) + " >" + ShellQuote(ppm) + " 2>/dev/null"),
              0)
        << c.what;
    RgbImage reference;
    ASSERT_TRUE(ReadPpm(ppm, &reference)) << c.what;
    ASSERT_EQ(reference.width, static_cast<int>(c.pixels.size())) << c.what;
    for (int x = 0; x < reference.width; ++x) {
      Colour theirs{reference.rgb[x * 3], reference.rgb[x * 3 + 1], reference.rgb[x * 3 + 2]};
      EXPECT_EQ(gif.At(x, 0), theirs) << c.what << ": pixel " << x;
    }
  }
}

TEST(GifCodes, ClearCodesAndEndCode) {
  // Two clear codes in a row count as one; codes after a clear start at 3 bits again.
  GifCodeWriter writer(2);
  writer.Clear();
  writer.Put(3, false);
  writer.Put(1);
  writer.Put(6);  // "3 1"
  writer.Clear();
  writer.Clear();
  writer.Put(2, false);
  writer.Put(6);  // KwKwK after the reset: "2 2"
  writer.End();
  Bytes bytes = Header(1);
  PutImage(&bytes, 7, 1, 2);
  PutSubBlocks(bytes, writer.Data());
  bytes.push_back(0x3B);
  Loaded gif(bytes);
  ASSERT_EQ(gif.result, 0);
  EXPECT_EQ(gif.Indices(), (std::vector<int>{3, 1, 3, 1, 2, 2, 2}));

  // An end code right after a clear ends the image with nothing stored.
  GifCodeWriter ended(2);
  ended.Put(3, false);  // no clear at the start: an ordinary code
  ended.Clear();
  ended.End();
  ended.Put(2);  // never read
  bytes = Header(1);
  PutImage(&bytes, 1, 2, 2);
  PutSubBlocks(bytes, ended.Data());
  Loaded early(bytes);
  ASSERT_EQ(early.result, 0);
  EXPECT_EQ(early.Indices(), (std::vector<int>{3, 0}));
}

// Literal codes enough to fill the table: the width grows to 12 bits, the table stays full,
// and after a clear the codes are 3 bits wide again.
TEST(GifCodes, WidthGrowsToTwelveBitsAndTheFullTableStays) {
  const int literals = 5000;
  GifCodeWriter writer(2);
  writer.Clear();
  std::vector<int> expected;
  for (int i = 0; i < literals; ++i) {
    int pixel = (i * 7 + i / 5) % 4;
    writer.Put(pixel, i > 0);
    expected.push_back(pixel);
  }
  ASSERT_EQ(writer.width(), 12);
  writer.Put(4095);  // the last entry of the table, made by the literal before it was full
  // Entry 4095 was added by the code at index 4095 - 6 + 1: its string is that literal's
  // predecessor followed by its own first pixel.
  expected.push_back(expected[4095 - 6]);
  expected.push_back(expected[4095 - 6 + 1]);
  writer.Clear();
  writer.Put(1, false);
  writer.Put(2);
  writer.End();

  Bytes bytes = Header(1);
  PutImage(&bytes, 1251, 4, 2);  // 5004 pixels: every row is completed
  PutSubBlocks(bytes, writer.Data());
  bytes.push_back(0x3B);
  Loaded gif(bytes);
  ASSERT_EQ(gif.result, 0);
  expected.push_back(1);
  expected.push_back(2);
  std::vector<int> indices = gif.Indices();
  ASSERT_EQ(indices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(indices[i], expected[i]) << i;
}

// The compressor the seeds and other tests use gives back its pixels through the reader: short
// runs and long ones, every code size, and streams long enough to fill the table and clear it.
TEST(GifCodes, CompressedPixelsDecodeToThemselves) {
  std::mt19937 random(11);
  struct Case {
    int codeSize, width, height;
    bool runs;  // long runs of one index, so that strings grow long
  } cases[] = {{2, 1, 1, false},   {2, 7, 3, true},     {3, 40, 30, false}, {4, 200, 90, false},
               {8, 97, 61, false}, {8, 300, 200, true}, {5, 513, 9, false}};
  for (const Case& c : cases) {
    Bytes pixels(static_cast<size_t>(c.width) * c.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] =
          static_cast<uint8_t>(c.runs ? i / 37 % (1 << c.codeSize) : random() % (1u << c.codeSize));
    }
    Bytes bytes = Header(c.codeSize - 1);
    PutImage(&bytes, c.width, c.height, c.codeSize);
    PutSubBlocks(bytes, CompressLzw(pixels, c.codeSize));
    bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, 0) << c.codeSize << " " << c.width;
    std::vector<int> indices = gif.Indices();
    ASSERT_EQ(indices.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(indices[i], pixels[i]) << i;
  }
}

// Damaged code streams end in a result and stay within the tables (the sanitizer build checks).
TEST(GifCodes, DamagedStreamsStayWithinTheTables) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    int codeSize = 2 + round % 8;
    Bytes data(400 + round * 37);
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
    Bytes bytes = Header(std::min(codeSize - 1, 7));
    PutImage(&bytes, 64, 64, codeSize, -1, round % 2 == 1);
    PutSubBlocks(bytes, data, round % 3 != 0);
    Loaded gif(bytes);
    // Without the terminator the file may end inside the data: an incomplete picture, kept.
    if (round % 3 == 0 && gif.result == kLoadShortRead) {
      EXPECT_EQ(gif.context.incomplete, 1) << round;
    } else {
      EXPECT_EQ(gif.result, 0) << round;
    }
    EXPECT_EQ(gif.picture.width, 64);
  }
  // Damage anywhere in a whole file, headers and tables included, or a file cut short.
  Bytes whole = Header(3);
  whole.insert(whole.end(), {0x21, 0xF9, 4, 1, 0, 0, 2, 0});
  PutImage(&whole, 9, 7, 4, 2, true);
  PutSubBlocks(whole, ClearedCodes(4, {1, 2, 3, 16 + 2, 20, 21, 22, 5, 6, 7, 8, 9, 10, 11}));
  whole.push_back(0x3B);
  for (int round = 0; round < 200; ++round) {
    Bytes bytes = whole;
    if (round % 5 == 0) {
      bytes.resize(random() % bytes.size());
    } else {
      for (int i = 0; i < 1 + round % 4; ++i) {
        bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
      }
    }
    Loaded gif(bytes);
    EXPECT_TRUE(gif.result == 0 || gif.result == -1 || gif.result == -2 || gif.result == -4 ||
                gif.result == -7 || gif.result == -9)
        << round << ": " << gif.result;
  }
  // Codes far beyond the next free code, chained from the previous code.
  GifCodeWriter writer(8);
  writer.Clear();
  writer.Put(7, false);
  for (int i = 0; i < 600; ++i) writer.Put(i % 3 == 0 ? 510 : 258 + i);
  Bytes bytes = Header(7);
  PutImage(&bytes, 300, 300, 8);
  PutSubBlocks(bytes, writer.Data(), false);
  Loaded gif(bytes);
  EXPECT_EQ(gif.result, 0);
}

// The data ends without an end code: what came is kept, the rest of the rows are index 0.
TEST(GifCodes, DataWithoutEndCode) {
  struct Case {
    const char* what;
    bool terminator;
    bool trailer;
    int result;  // the end of the file before the last row makes an incomplete picture
  } cases[] = {{"zero-length sub-block", true, true, kLoadOk},
               {"end of file", false, false, kLoadShortRead}};
  for (const Case& c : cases) {
    Bytes bytes = Header(1);
    PutImage(&bytes, 3, 3, 2);
    PutSubBlocks(bytes, ClearedCodes(2, {1, 2, 3, 1, 2, 3}, false), c.terminator);
    if (c.trailer) bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, c.result) << c.what;
    EXPECT_EQ(gif.context.incomplete, c.result == kLoadShortRead ? 1 : 0) << c.what;
    EXPECT_EQ(gif.Indices(), (std::vector<int>{1, 2, 3, 1, 2, 3, 0, 0, 0})) << c.what;
  }
  // A file cut inside a sub-block decodes only the bytes that came.
  Bytes bytes = Header(1);
  PutImage(&bytes, 1, 4, 2);
  Bytes codes = ClearedCodes(2, {3, 3, 3, 3});
  bytes.push_back(static_cast<uint8_t>(codes.size() + 40));
  bytes.insert(bytes.end(), codes.begin(), codes.begin() + 1);
  Loaded cut(bytes);
  ASSERT_EQ(cut.result, kLoadShortRead);
  EXPECT_EQ(cut.Indices(), (std::vector<int>{3, 0, 0, 0}));
}

TEST(GifRows, InterlacedRowsComeInPassOrder) {
  struct Case {
    int height;
    std::vector<int> order;  // picture row of the n-th data row
  } cases[] = {{5, {0, 4, 2, 1, 3}},
               {4, {0, 2, 1, 3}},
               {2, {0, 1}},
               {1, {0}},
               {11, {0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9}}};
  for (const Case& c : cases) {
    // Data row n holds pixel value n; extra rows after the last are dropped.
    std::vector<int> codes;
    for (int n = 0; n < c.height + 2; ++n) codes.push_back(n % 16);
    Bytes bytes = Header(3);
    PutImage(&bytes, 1, c.height, 4, -1, true);
    PutSubBlocks(bytes, ClearedCodes(4, codes));
    bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, 0) << c.height;
    std::vector<int> expected(static_cast<size_t>(c.height));
    for (int n = 0; n < c.height; ++n) expected[static_cast<size_t>(c.order[n])] = n;
    EXPECT_EQ(gif.Indices(), expected) << c.height;
    EXPECT_EQ(gif.picture.interlaced, 0);
    EXPECT_EQ(gif.picture.fillRow, 0u);
  }
}

TEST(GifRows, SequentialRowsDownToTheBottomOne) {
  Loaded gif(SimpleGif(2, 3, 2, {1, 2, 3, 0, 2, 1, 3}));
  ASSERT_EQ(gif.result, 0);
  EXPECT_EQ(gif.Indices(), (std::vector<int>{1, 2, 3, 0, 2, 1}));
  EXPECT_EQ(gif.picture.pixels[0], 0x21);  // the bottom row is the first of the block
}

TEST(GifRows, RowsWiderThanTheWorkBuffer) {
  const int width = 5000;
  GifCodeWriter writer(8);
  writer.Clear();
  for (int x = 0; x < width; ++x) {
    if (x > 0 && x % 3000 == 0) {
      writer.Clear();
      writer.Put(x % 256, false);
    } else {
      writer.Put(x % 256, x > 0);
    }
  }
  writer.End();
  Bytes bytes = Header(7);
  PutImage(&bytes, width, 2, 8);
  PutSubBlocks(bytes, writer.Data());
  Loaded gif(bytes);
  ASSERT_EQ(gif.result, 0);
  std::vector<int> indices = gif.Indices();
  ASSERT_EQ(indices.size(), static_cast<size_t>(width) * 2);
  for (int x = 0; x < width; ++x) ASSERT_EQ(indices[static_cast<size_t>(x)], x % 256) << x;
  EXPECT_EQ(indices[static_cast<size_t>(width)], 0);
}

// Colour tables: the depth comes from the table in force, file triples become blue, green, red.
TEST(GifColours, DepthAndPaletteFromTheTableInForce) {
  struct Case {
    int globalN;
    int localN;
    uint32_t bits;
    int entries;      // triples taken from the file
    int tableOffset;  // 0 for the global table, 100 for the local one
  } cases[] = {{0, -1, 1, 2, 0},  {1, -1, 4, 4, 0},   {2, -1, 4, 8, 0},  {3, -1, 4, 16, 0},
               {4, -1, 8, 32, 0}, {7, -1, 8, 256, 0}, {7, 0, 1, 2, 100}, {0, 7, 8, 256, 100}};
  for (const Case& c : cases) {
    Bytes bytes = Header(c.globalN);
    PutImage(&bytes, 2, 1, 2, c.localN);
    PutSubBlocks(bytes, ClearedCodes(2, {1, 0}));
    bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, 0) << c.globalN << " " << c.localN;
    const Picture& picture = gif.picture;
    EXPECT_EQ(picture.bitsPerPixel, c.bits);
    int size = 1 << c.bits;
    for (int i = 0; i < size; ++i) {
      const uint8_t* entry = picture.palette + i * 3;
      if (i < c.entries) {
        uint8_t red = static_cast<uint8_t>(i + c.tableOffset);
        EXPECT_EQ(entry[2], red) << i;
        EXPECT_EQ(entry[1], static_cast<uint8_t>(2 * i + c.tableOffset)) << i;
        EXPECT_EQ(entry[0], static_cast<uint8_t>(3 * i + c.tableOffset)) << i;
      } else {
        uint8_t grey = static_cast<uint8_t>(255 - i * (255 / (size - 1)));
        EXPECT_EQ(entry[0], grey) << i;
        EXPECT_EQ(entry[2], grey) << i;
      }
    }
  }
}

TEST(GifColours, NoColourTableKeepsTheGreyRamp) {
  Bytes bytes = Header(-1);
  PutImage(&bytes, 2, 1, 2);
  PutSubBlocks(bytes, ClearedCodes(2, {1, 0}));
  Loaded gif(bytes);
  ASSERT_EQ(gif.result, 0);
  ASSERT_EQ(gif.picture.bitsPerPixel, 1u);
  EXPECT_EQ(gif.picture.palette[0], 255);
  EXPECT_EQ(gif.picture.palette[3], 0);
}

// Extensions before the image: the known ones are skipped, any other label stops the loop.
TEST(GifBlocks, ExtensionsBeforeTheImage) {
  Bytes control = {0x21, 0xF9, 4, 0x01, 0, 0, 1, 0};  // transparent index 1
  Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
  Bytes application = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                       'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
  Bytes plainText = {0x21, 0x01, 2, 9, 9, 0};
  Bytes unknown = {0x21, 0x42, 2, 9, 9, 0};
  struct Case {
    const char* what;
    Bytes before;
    int result;
  } cases[] = {{"graphic control", control, 0},
               {"all known",
                [&] {
                  Bytes all = comment;
                  all.insert(all.end(), application.begin(), application.end());
                  all.insert(all.end(), plainText.begin(), plainText.end());
                  all.insert(all.end(), control.begin(), control.end());
                  return all;
                }(),
                0},
               {"unknown label", unknown, -4}};
  for (const Case& c : cases) {
    Bytes bytes = Header(1);
    bytes.insert(bytes.end(), c.before.begin(), c.before.end());
    PutImage(&bytes, 3, 1, 2);
    PutSubBlocks(bytes, ClearedCodes(2, {1, 2, 3}));
    bytes.push_back(0x3B);
    Loaded gif(bytes);
    ASSERT_EQ(gif.result, c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(gif.Indices(), (std::vector<int>{1, 2, 3})) << c.what;
    }
  }
}

TEST(GifBlocks, OnlyTheFirstImageIsRead) {
  Bytes bytes = Header(1);
  PutImage(&bytes, 2, 1, 2);
  PutSubBlocks(bytes, ClearedCodes(2, {1, 2}));
  PutImage(&bytes, 3, 2, 2);
  PutSubBlocks(bytes, ClearedCodes(2, {3, 3, 3, 3, 3, 3}));
  bytes.push_back(0x3B);
  Loaded gif(bytes);
  ASSERT_EQ(gif.result, 0);
  EXPECT_EQ(gif.picture.width, 2);
  EXPECT_EQ(gif.Indices(), (std::vector<int>{1, 2}));
}

TEST(GifBlocks, FailuresGiveTheirResults) {
  Bytes valid = SimpleGif(2, 1, 2, {1, 2});
  auto cut = [&](size_t size) {
    return Bytes(valid.begin(), valid.begin() + static_cast<long>(size));
  };
  Bytes codeSize1 = Header(1);
  PutImage(&codeSize1, 2, 1, 1);
  Bytes codeSize10 = Header(1);
  PutImage(&codeSize10, 2, 1, 10);
  Bytes zeroWidth = Header(1);
  PutImage(&zeroWidth, 0, 1, 2);
  Bytes noCodeSize = Header(1);
  PutImage(&noCodeSize, 2, 1, 2);
  noCodeSize.pop_back();
  Bytes notGif = valid;
  notGif[2] = 'X';
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    bool allocated;
    const char* reason = "";
  } cases[] = {
      {"not GIF", notGif, -9, false},
      {"five bytes", cut(5), -9, false},
      {"short screen descriptor", cut(12), -2, false},
      {"short image descriptor", cut(13 + 12 + 5), -2, false},
      {"trailer only",
       [] {
         Bytes b = Header(1);
         b.push_back(0x3B);
         return b;
       }(),
       -4, false},
      {"end of file before any image", Header(1), -4, false},
      {"unexpected byte",
       [] {
         Bytes b = Header(1);
         b.push_back(0x00);
         return b;
       }(),
       -4, false},
      // Each its own reason, none of them a lack of memory.
      {"code size 1", codeSize1, -4, true, "damaged data: a bad LZW code size"},
      {"code size 10", codeSize10, -4, true, "damaged data: a bad LZW code size"},
      {"no code size", noCodeSize, -7, true,
       "incomplete picture: the file ends after the image descriptor"},
      {"zero width", zeroWidth, -4, false, "damaged data: an image of 0 x 1 pixels"},
  };
  for (const Case& c : cases) {
    Loaded gif(c.bytes);
    EXPECT_EQ(gif.result, c.result) << c.what;
    EXPECT_STREQ(gif.context.reason, c.reason) << c.what;
    if (c.allocated) {
      EXPECT_NE(gif.picture.pixels, nullptr) << c.what;
      EXPECT_STREQ(gif.picture.name, "NONAME") << c.what;  // named by the load dispatch
    } else if (c.result != -1) {
      EXPECT_EQ(gif.picture.pixels, nullptr) << c.what;
    }
  }
  ScopedPicture missing;
  EXPECT_EQ(LoadPictureFile(&missing.picture, "/nonexistent/A.GIF", nullptr), -3);
}

}  // namespace

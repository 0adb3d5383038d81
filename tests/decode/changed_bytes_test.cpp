// Damaged copies of a good file, one row per reader: changed header fields and data bytes, and
// cut files, give a result and stay within the reader's buffers (the sanitizer build checks the
// latter).
#include "decode/bmp.h"
#include "decode/gif.h"
#include "decode/img.h"
#include "decode/pcx.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/bmp_encoder.h"
#include "tests/support/gif_encoder.h"
#include "tests/support/img_encoder.h"
#include "tests/support/pcx_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Mutation {
  const char* name;            // the file's name, its extension the reader's
  Bytes good;                  // the file the copies are made from
  size_t headerSize;           // the fields below lie in it; the data follows
  std::vector<size_t> fields;  // header bytes that a block is sized from
  LoadFunction load;
  uint32_t seed;
};

void PrintTo(const Mutation& m, std::ostream* out) {
  *out << m.name;
}

Mutation ImgRow() {
  ImgFile f{.planes = 4, .patternLength = 3, .lineWidth = 37, .lineCount = 6};
  for (int y = 0; y < 6; ++y) {
    f.data.insert(f.data.end(), {0x00, 0x00, 0xFF, 0x01, 0x00, 0x01, 0x12, 0x34, 0x56, 0x82});
    f.data.insert(f.data.end(), {0x80, 0x05, 1, 2, 3, 4, 5, 0x85, 0x05, 0x00, 0x01, 7, 8, 9, 0x82});
  }
  return {"D.IMG",         BuildImg(f), 16,
          {2, 3, 5, 6, 7}, LoadImg,     1234};  // header length, planes, pattern
}

Mutation PcxRow() {
  PcxFile f{.planes = 4, .xmax = 36, .ymax = 4, .bytesPerLine = 6};
  for (int i = 0; i < 5 * 24; ++i) f.data.push_back(static_cast<uint8_t>(i * 37 % 256));
  f.data = EncodePcxLine(f.data);
  f.trailer = Bytes(769, 0x0C);
  return {"D.PCX", BuildPcx(f), 128, {3, 65, 66, 67}, LoadPcx, 4321};  // bits, planes, line
}

Mutation BmpRow() {
  BmpLayout layout;
  layout.width = 13;
  layout.height = 7;
  layout.bits = 8;
  for (int i = 0; i < 16; ++i)
    layout.colours.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(i * 7)});
  for (int i = 0; i < 16 * 7; ++i) layout.pixels.push_back(static_cast<uint8_t>(i % 16));
  // offset, header size, width, height, planes, bits
  return {"D.BMP", BuildBmp(layout), 54, {10, 11, 14, 18, 19, 22, 23, 26, 28}, LoadBmp, 99};
}

Mutation GifRow() {
  std::vector<uint8_t> table;
  for (int i = 0; i < 16 * 3; ++i) table.push_back(static_cast<uint8_t>(i * 5));
  Bytes b = GifScreen(23, 9, table);
  size_t header = b.size();
  GifImage image;
  image.width = 23;
  image.height = 9;
  image.codeSize = 4;
  PutGifImage(b, image);
  Bytes pixels;
  for (int i = 0; i < 23 * 9; ++i) pixels.push_back(static_cast<uint8_t>(i * 7 % 16));
  PutSubBlocks(b, CompressLzw(pixels, 4));
  b.push_back(0x3B);
  // screen size and flags, image size, flags and code size
  return {"D.GIF", b,  header, {6, 8, 10, header + 5, header + 7, header + 9, header + 10},
          LoadGif, 777};
}

class ChangedBytes : public testing::TestWithParam<Mutation> {};

TEST_P(ChangedBytes, NeverEscapeTheBuffers) {
  const Mutation& m = GetParam();
  uint32_t seed = m.seed;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  TempDir dir;
  std::string path = dir.Join(m.name);
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = m.good;
    for (int change = 0; change < 3; ++change) {
      size_t at = next() % 2 == 0 ? m.fields[next() % m.fields.size()]
                                  : m.headerSize + next() % (bytes.size() - m.headerSize);
      bytes[at] = static_cast<uint8_t>(next());
    }
    if (round % 10 == 0) bytes.resize(m.headerSize + next() % (bytes.size() - m.headerSize));
    ASSERT_TRUE(WriteBytes(path, bytes));
    Picture picture{};
    LoadContext context{};
    int result = LoadWith(m.load, &picture, path, &context);
    EXPECT_TRUE(result == 0 || result == kLoadDamaged || result == kLoadUnsupported ||
                result == kLoadNoMemory || result == kLoadShortRead || result == kLoadTooWide)
        << round << ": " << result;
    // A picture is kept whole, or as far as an incomplete file went.
    if (result == 0 || (result == kLoadShortRead && context.incomplete)) {
      EXPECT_NE(picture.pixels, nullptr) << round;
    }
    FreePicture(&picture);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ChangedBytes,
                         testing::Values(ImgRow(), PcxRow(), BmpRow(), GifRow()),
                         [](const testing::TestParamInfo<Mutation>& info) {
                           return std::string(info.param.name).substr(2);
                         });

}  // namespace

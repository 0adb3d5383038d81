// Headers that declare more pixels than a display bitmap takes are refused by every reader
// before anything is sized from them (-1, with the load context's tooLarge set for the callers'
// message); sizes up to the limit are read as before. A failed load keeps no pixel block.
#include "decode/formats.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/bmp_encoder.h"
#include "tests/support/gif_encoder.h"
#include "tests/support/img_encoder.h"
#include "tests/support/pcx_encoder.h"
#include "tests/decode/support/declared.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The bytes with padding up to size, so that the file holds what its picture needs at least.
Bytes Padded(Bytes bytes, size_t size, uint8_t value) {
  if (bytes.size() < size) bytes.resize(size, value);
  return bytes;
}

// A Windows bitmap header of the given size and 64 bytes of pixels.
Bytes Bmp(uint32_t width, uint32_t height, unsigned bits) {
  BmpLayout layout;
  layout.width = static_cast<int32_t>(width);
  layout.height = static_cast<int32_t>(height);
  layout.bits = static_cast<uint16_t>(bits);
  layout.pixels = Bytes(64, 0x11);
  return BuildBmp(layout);
}

// A PCX header of the given window, planes of 8 bits or one of 1 bit, and a little data.
Bytes Pcx(unsigned width, unsigned height, int planes) {
  PcxFile file;
  file.bits = planes == 1 ? 1 : 8;
  file.planes = static_cast<uint8_t>(planes);
  file.xmax = static_cast<uint16_t>(width - 1);
  file.ymax = static_cast<uint16_t>(height - 1);
  file.bytesPerLine =
      static_cast<uint16_t>(planes == 1 ? (width + 15) / 16 * 2 : width + width % 2);
  file.data = {0xC5, 0x00, 0x12};
  return BuildPcx(file);
}

// A GIF of one image of the given size whose data holds a clear code, one pixel and the end.
Bytes Gif(unsigned width, unsigned height) {
  Bytes b = GifScreen(static_cast<int>(width), static_cast<int>(height), {0, 0, 0, 255, 255, 255});
  GifImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  PutGifImage(b, image);
  PutSubBlocks(b, CompressLzw({1}, 2));
  b.push_back(0x3B);
  return b;
}

// A GEM image header of the given size in eight planes and two records.
Bytes Img(unsigned width, unsigned height) {
  ImgFile file;
  file.planes = 8;
  file.pixelHeight = 85;
  file.lineWidth = static_cast<uint16_t>(width);
  file.lineCount = static_cast<uint16_t>(height);
  file.data = {0xFF, 0x85};
  return BuildImg(file);
}

// A PNG of 8-bit grey declaring the given size, with one small stream of pixel data.
Bytes Png(uint32_t width, uint32_t height) {
  auto chunk = [](const char* type, const Bytes& data) {
    Bytes out = {static_cast<uint8_t>(data.size() >> 24), static_cast<uint8_t>(data.size() >> 16),
                 static_cast<uint8_t>(data.size() >> 8), static_cast<uint8_t>(data.size())};
    size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < out.size(); ++i) {
      crc ^= out[i];
      for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc = ~crc;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(crc >> shift));
    return out;
  };
  Bytes header = {static_cast<uint8_t>(width >> 24),
                  static_cast<uint8_t>(width >> 16),
                  static_cast<uint8_t>(width >> 8),
                  static_cast<uint8_t>(width),
                  static_cast<uint8_t>(height >> 24),
                  static_cast<uint8_t>(height >> 16),
                  static_cast<uint8_t>(height >> 8),
                  static_cast<uint8_t>(height),
                  8,
                  0,
                  0,
                  0,
                  0};
  // A zlib stream of 64 zero bytes: the first rows' filter bytes and pixels.
  Bytes data = {0x78, 0x9C, 0x63, 0x60, 0xA0, 0x0C, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01};
  return Concat({Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, chunk("IHDR", header),
                 chunk("IDAT", data), chunk("IEND", {})});
}

// A little-endian TIFF of 8-bit grey in one strip declaring the given size, 64 bytes of data.
Bytes Tiff(uint32_t width, uint32_t height) {
  Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0, 8, 0};
  auto entry = [&b](unsigned tag, unsigned type, uint32_t value) {
    for (unsigned v : {tag & 0xFF, tag >> 8, type, 0u, 1u, 0u, 0u, 0u})
      b.push_back(static_cast<uint8_t>(v));
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<uint8_t>(value >> shift));
  };
  entry(256, 4, width);
  entry(257, 4, height);
  entry(258, 3, 8);
  entry(259, 3, 1);
  entry(262, 3, 1);
  entry(273, 4, 200);
  entry(278, 4, height);
  entry(279, 4, 64);
  b.resize(200, 0);
  b.resize(264, 0x11);
  return b;
}

// A lossless WebP whose header declares the given size, followed by a few bytes of codes.
Bytes Webp(uint32_t width, uint32_t height) {
  uint32_t size = (width - 1) | (height - 1) << 14;
  Bytes chunk = {0x2F, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                 static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  chunk.resize(chunk.size() + 27, 0);
  uint32_t riff = static_cast<uint32_t>(chunk.size()) + 12;
  Bytes b = {'R', 'I', 'F', 'F'};
  for (uint32_t v : {riff}) {
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<uint8_t>(v >> shift));
  }
  b.insert(b.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
  for (int shift = 0; shift < 32; shift += 8) {
    b.push_back(static_cast<uint8_t>(chunk.size() >> shift));
  }
  return Concat({b, chunk});
}

class DeclaredSize : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    std::memset(&picture, 0, sizeof picture);
  }
  void TearDown() override { FreePicture(&picture); }
  int Load(const std::string& name, const Bytes& bytes) {
    std::string path = dir.Join(name);
    EXPECT_TRUE(WriteBytes(path, bytes));
    context = LoadContext{};
    return LoadPictureFile(&picture, path.c_str(), &context);
  }
  TempDir dir;
  Picture picture;
  LoadContext context;
};

TEST_F(DeclaredSize, EachReaderRefusesMoreThanTheLimitAndReadsUpToIt) {
  ASSERT_EQ(kMaxPicturePixels, int64_t{1} << 27);
  struct Case {
    const char* what;
    const char* name;
    Bytes bytes;
    int result;
    bool tooLarge;
  } cases[] = {
      {"BMP 1431655764 x 1 at 24 bits", "A.BMP", Bmp(1431655764, 1, 24), kLoadNoMemory, true},
      {"BMP 16384 x 8193", "A.BMP", Bmp(16384, 8193, 24), kLoadNoMemory, true},
      // The limit itself: allocated, and the rows the file lacks give the short read (the file
      // holds more than half the rows, so that it is not refused as far too small).
      {"BMP 16384 x 8192", "A.BMP", Padded(Bmp(16384, 8192, 1), 9 << 20, 0x11), kLoadShortRead,
       false},
      {"PCX 4095 x 65536 at 24 bits", "A.PCX", Pcx(4095, 65536, 3), kLoadNoMemory, true},
      {"PCX 4095 x 32777 at 1 bit", "A.PCX", Pcx(4095, 32777, 1), kLoadNoMemory, true},
      {"PCX 4095 x 32776 at 1 bit", "A.PCX", Padded(Pcx(4095, 32776, 1), 600000, 0xFF), kLoadOk,
       false},
      {"GIF 65535 x 65535", "A.GIF", Gif(65535, 65535), kLoadNoMemory, true},
      {"GIF 65535 x 2049", "A.GIF", Gif(65535, 2049), kLoadNoMemory, true},
      {"GIF 65535 x 2048", "A.GIF", Padded(Gif(65535, 2048), 13000, 0), kLoadOk, false},
      {"IMG 4095 x 65535", "A.IMG", Img(4095, 65535), kLoadNoMemory, true},
      {"JPEG 4095 x 65500", "A.JPG", JpegDeclaring(dir, 4095, 65500, false), kLoadNoMemory, true},
      {"JPEG 4096 x 65500", "A.JPG", JpegDeclaring(dir, 4096, 65500, false), kLoadNoMemory, true},
      {"PNG 100000 x 100000", "A.PNG", Png(100000, 100000), kLoadNoMemory, true},
      {"PNG 16384 x 8193", "A.PNG", Png(16384, 8193), kLoadNoMemory, true},
      {"TIFF 100000 x 100000", "A.TIF", Tiff(100000, 100000), kLoadNoMemory, true},
      {"TIFF 4294967295 x 1", "A.TIFF", Tiff(0xFFFFFFFFu, 1), kLoadNoMemory, true},
      {"TIFF 16384 x 8193", "A.TIF", Tiff(16384, 8193), kLoadNoMemory, true},
      // Within the limit but more than the few bytes of the file can hold: refused as damaged
      // before the block is allocated.
      {"PNG 16384 x 8192 in 69 bytes", "A.PNG", Png(16384, 8192), kLoadDamaged, false},
      {"TIFF 16384 x 8192 in 264 bytes", "A.TIF", Tiff(16384, 8192), kLoadDamaged, false},
      {"WebP 16383 x 8192 in 52 bytes", "A.WEBP", Webp(16383, 8192), kLoadDamaged, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_EQ(Load(c.name, c.bytes), c.result);
    EXPECT_EQ(context.tooLarge, c.tooLarge ? 1 : 0);
    EXPECT_EQ(picture.noPicture, c.result != kLoadOk && c.result != kLoadShortRead ? 1 : 0);
    // Nothing was allocated for a refused picture, and a failed load keeps no pixels; an
    // incomplete one keeps the rows read.
    EXPECT_EQ(picture.pixels != nullptr, c.result == kLoadOk || c.result == kLoadShortRead);
    if (c.result == kLoadOk) {
      EXPECT_LE(int64_t{picture.width} * picture.height, kMaxPicturePixels);
    }
  }
}

// A refusal is reported for the load that made it only: the next load starts clean.
TEST_F(DeclaredSize, TheNextLoadClearsTheRefusal) {
  EXPECT_EQ(Load("A.GIF", Gif(65535, 65535)), kLoadNoMemory);
  EXPECT_EQ(context.tooLarge, 1);
  EXPECT_EQ(Load("B.GIF", Gif(4, 4)), kLoadOk);
  EXPECT_EQ(context.tooLarge, 0);
  EXPECT_EQ(Load("C.BMP", Bmp(4, 1000, 24)), kLoadDamaged);  // far too small a file
  EXPECT_EQ(context.tooLarge, 0);
}

}  // namespace

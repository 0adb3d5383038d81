// The DIBs inside the program's bitmap and icon, and damaged files that must be refused.
#include "platform/resources/images.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using taviro::res::DibImage;
using taviro::res::FileData;

// Returns a copy, so a caller can damage the bytes without touching the registered table. An
// unknown type and id give an empty vector.
std::vector<unsigned char> ResourceBytes(int type, int id) {
  RegisterTaviroResources();
  const auto* resource = taviro::res::FindResource(type, id);
  if (!resource) return {};
  const auto* file = static_cast<const FileData*>(resource->data);
  return std::vector<unsigned char>(file->bytes, file->bytes + file->size);
}

// Stores the low byte first, as BMP and ICO files do: 17 becomes 11 00 00 00 in hex. The caller
// must leave four bytes from at onwards.
void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

TEST(ResourceImages, ProgramBitmapAndIcon) {
  std::vector<unsigned char> bmp = ResourceBytes(taviro::res::kBitmap, 900);
  DibImage dib;
  ASSERT_TRUE(taviro::res::BitmapFileDib({bmp.data(), bmp.size()}, &dib));
  EXPECT_EQ(dib.width, 128);
  EXPECT_EQ(dib.height, 16);
  EXPECT_EQ(dib.bitsPerPixel, 4);
  EXPECT_EQ(dib.Info()->bmiHeader.biClrUsed, 16u);
  // The pixels follow the 14-byte file header, the 40-byte info header and 16 palette entries of 4
  // bytes, so they start at offset 118. Comparing pointers also shows that the DIB points into the
  // buffer it was given, which must outlive it.
  EXPECT_EQ(dib.bits, bmp.data() + 14 + 40 + 64);

  std::vector<unsigned char> ico = ResourceBytes(taviro::res::kIcon, 900);
  ASSERT_TRUE(taviro::res::IconFileDib({ico.data(), ico.size()}, 32, &dib));
  EXPECT_EQ(dib.width, 32);
  EXPECT_EQ(dib.height, 32);
  EXPECT_EQ(dib.Info()->bmiHeader.biHeight, 32);  // the colour image alone
  // A row of 32 pixels at 4 bits takes 16 bytes, so the mask starts right after 512 bytes of
  // colour rows.
  EXPECT_EQ(dib.maskBits, dib.bits + 16 * 32);
  // A mask row of 32 one-bit pixels takes 4 bytes; its 128 bytes must end exactly where the file
  // does.
  EXPECT_EQ(dib.maskBits + 4 * 32, ico.data() + ico.size());
}

TEST(ResourceImages, DamagedFilesAreRefused) {
  const std::vector<unsigned char> bmp = ResourceBytes(taviro::res::kBitmap, 900);
  const std::vector<unsigned char> ico = ResourceBytes(taviro::res::kIcon, 900);
  // The damage steps index fixed offsets and compute size() - 1, so an empty buffer must stop the
  // test here.
  ASSERT_FALSE(bmp.empty());
  ASSERT_FALSE(ico.empty());
  struct Case {
    const char* name;
    bool icon;
    std::function<void(std::vector<unsigned char>&)> damage;
  };
  // Each entry changes one thing in an otherwise good file. In the bitmap, offset 10 holds the
  // pixel offset, 14 the header size, 18 the width, 28 the bit count, 30 the compression and 46
  // the colours used. In the icon, offset 4 is the image count, 14 and 18 are the first entry's
  // length and offset. A length of 0xFFFFFFF0 added to an offset of 22 would wrap to 6 in 32 bits,
  // and a height of 63 cannot split into equal colour and mask halves.
  const Case cases[] = {
      {"bitmap cut short", false, [](auto& b) { b.resize(b.size() - 1); }},
      {"bitmap header only", false, [](auto& b) { b.resize(30); }},
      {"bitmap rows past the end", false, [](auto& b) { Put32(b, 10, uint32_t(b.size() - 10)); }},
      {"bitmap huge width", false, [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }},
      {"bitmap width 0", false, [](auto& b) { Put32(b, 18, 0); }},
      {"bitmap compressed", false, [](auto& b) { Put32(b, 30, 2); }},
      {"bitmap 5 bits", false, [](auto& b) { b[28] = 5; }},
      {"bitmap too many colours", false, [](auto& b) { Put32(b, 46, 17); }},
      {"bitmap header size huge", false, [](auto& b) { Put32(b, 14, 0x10000000); }},
      {"icon cut short", true, [](auto& b) { b.resize(b.size() - 1); }},
      {"icon entry past the end", true, [](auto& b) { Put32(b, 18, uint32_t(b.size())); }},
      {"icon length past the end", true, [](auto& b) { Put32(b, 14, 0xFFFFFFF0u); }},
      {"icon no images", true, [](auto& b) { b[4] = 0; }},
      {"icon many entries", true, [](auto& b) { b[4] = 200; }},
      {"icon odd height", true, [](auto& b) { Put32(b, 22 + 8, 63); }},
      {"icon not an icon", true, [](auto& b) { b[2] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps one case's damage out of the next.
    std::vector<unsigned char> bytes = c.icon ? ico : bmp;
    c.damage(bytes);
    DibImage dib;
    FileData file{bytes.data(), bytes.size()};
    EXPECT_FALSE(c.icon ? taviro::res::IconFileDib(file, 32, &dib)
                        : taviro::res::BitmapFileDib(file, &dib));
    // A refusal must also leave the result without a pixel pointer, so that a caller cannot pick
    // up half-filled data.
    EXPECT_EQ(dib.bits, nullptr);
  }
}

}  // namespace

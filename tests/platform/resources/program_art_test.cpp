// Bitmap 900 (the tool bar glyphs) and icon 900 as taviro.rc embeds them, and the generator that
// drew the kept files still drawing exactly them.
#include "platform/resources/resources.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Assembles four bytes with the lowest first: 28 00 00 00 in hex gives 40. The top byte is made
// unsigned before its shift, since a value of 0x80 or more shifted by 24 would not fit an int.
uint32_t Read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// The decoded tool bar as one flat picture, 8 glyphs side by side. At does no range check, so the
// test asserts width and height before it reads pixels.
struct Glyphs {
  int width = 0, height = 0, bits = 0;
  std::vector<uint32_t> rgb;  // top row first, 0xRRGGBB
  uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
};

// Reads the BMP by hand instead of through the platform's image code, so the test judges the
// embedded bytes alone. A missing resource or a wrong header leaves the sizes at 0, which the
// caller's assertions catch.
Glyphs DecodeToolBar() {
  Glyphs g;
  const auto* resource = taviro::res::FindResource(taviro::res::kBitmap, 900);
  if (!resource) return g;
  const auto* file = static_cast<const taviro::res::FileData*>(resource->data);
  const unsigned char* b = file->bytes;
  // 54 bytes are the 14-byte file header and the 40-byte info header. The size test comes first
  // because the later fields, up to offset 49, are read without further checks.
  if (file->size < 54 || b[0] != 'B' || b[1] != 'M' || Read32(b + 14) != 40) return g;
  g.width = int(Read32(b + 18));
  g.height = int(Read32(b + 22));
  g.bits = Read16(b + 28);
  // A count of 0 in this field means the full palette, which is 16 colours at 4 bits.
  uint32_t colours = Read32(b + 46) ? Read32(b + 46) : 16;
  const unsigned char* palette = b + 54;
  const unsigned char* pixels = b + Read32(b + 10);
  // BMP rows are padded to whole 4-byte units: 128 pixels at 4 bits are 512 bits, (512 + 31) / 32
  // = 16 units, so 64 bytes.
  int rowBytes = ((g.width * g.bits + 31) / 32) * 4;
  if (g.bits != 4 || Read32(b + 30) != 0 ||
      size_t(pixels - b) + size_t(rowBytes) * g.height > file->size) {
    return g;
  }
  for (int y = 0; y < g.height; ++y) {
    // The file stores the bottom row first, so for a height of 16 the top row y = 0 is read from
    // stored row 15.
    const unsigned char* row = pixels + size_t(g.height - 1 - y) * rowBytes;
    for (int x = 0; x < g.width; ++x) {
      // Two pixels share a byte, the left one in the high half: x = 5 takes the low half of byte
      // 2.
      unsigned index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 15;
      if (index >= colours) index = 0;
      const unsigned char* c = palette + index * 4;
      // Palette entries hold blue, green, red and a spare byte, so the order is turned round to
      // give 0xRRGGBB.
      g.rgb.push_back(uint32_t(c[2]) << 16 | c[1] << 8 | c[0]);
    }
  }
  return g;
}

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

TEST(ToolBarBitmap, EightGlyphsOf16By16In16Colours) {
  RegisterTaviroResources();
  Glyphs g = DecodeToolBar();
  ASSERT_EQ(g.width, 128);
  ASSERT_EQ(g.height, 16);
  ASSERT_EQ(g.bits, 4);
  for (int glyph = 0; glyph < 8; ++glyph) {
    SCOPED_TRACE("glyph " + std::to_string(glyph));
    // Glyphs come in pairs: an even one is the normal picture and the odd one after it is its
    // disabled form.
    bool disabled = glyph % 2 == 1;
    // Columns that hold ink, and the rows of ink in each column.
    std::vector<int> inkColumns;
    for (int x = 0; x < 16; ++x) {
      // These start values mark a column without ink; the first ink pixel replaces both, so bottom
      // >= 0 later means that the column holds ink.
      int top = 99, bottom = -1;
      for (int y = 0; y < 16; ++y) {
        uint32_t c = g.At(glyph * 16 + x, y);
        ASSERT_TRUE(c == kWhite || c == (disabled ? kGrey : kBlack)) << std::hex << c;
        if (c != kWhite) {
          ASSERT_FALSE(disabled && (x + y) % 2 != 0) << "grey only on every other pixel";
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      if (bottom >= 0) inkColumns.push_back(x);
      if (!disabled && bottom >= 0) {
        EXPECT_LE(bottom - top + 1, 9);
        // An even sum means the column has an odd height and a true middle row: rows 4 to 12 make
        // 9 pixels, and 16 / 2 gives row 8.
        EXPECT_EQ((top + bottom) % 2, 0);  // centred on one row
      }
    }
    // The disabled glyph is the normal one on the checkerboard.
    if (disabled) {
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          bool normalInk = g.At((glyph - 1) * 16 + x, y) == kBlack;
          bool greyInk = g.At(glyph * 16 + x, y) == kGrey;
          EXPECT_EQ(greyInk, normalInk && (x + y) % 2 == 0) << x << "," << y;
        }
      }
      continue;
    }
    // One triangle is 5 columns wide, two are 10; their tallest column is 9 pixels.
    size_t triangles = (glyph / 2 == 0 || glyph / 2 == 3) ? 2 : 1;
    EXPECT_EQ(inkColumns.size(), 5 * triangles);
    int tallest = 0, tallestX = -1, shortestX = -1;
    for (int x : inkColumns) {
      int h = 0;
      for (int y = 0; y < 16; ++y) h += g.At(glyph * 16 + x, y) == kBlack;
      // The strict comparison keeps the leftmost of several equally tall columns, and shortestX
      // below keeps the leftmost tip. With two triangles, both positions therefore come from the
      // left one, and their order tells the direction.
      if (h > tallest) tallest = h, tallestX = x;
      if (h == 1 && shortestX < 0) shortestX = x;
    }
    EXPECT_EQ(tallest, 9);
    // Pointing left: the tip (1 pixel) lies left of the base (9 pixels), and the other way round.
    bool pointsLeft = glyph / 2 <= 1;
    ASSERT_GE(shortestX, 0);
    EXPECT_EQ(shortestX < tallestX, pointsLeft);
  }
}

TEST(ProgramIcon, OneImageOf32By32) {
  RegisterTaviroResources();
  const auto* resource = taviro::res::FindResource(taviro::res::kIcon, 900);
  ASSERT_NE(resource, nullptr);
  const auto* file = static_cast<const taviro::res::FileData*>(resource->data);
  // 22 bytes are the 6-byte icon header and one 16-byte directory entry; 40 more are the image's
  // info header. The directory fields below are read only after this check.
  ASSERT_GE(file->size, 22u + 40u);
  const unsigned char* b = file->bytes;
  EXPECT_EQ(Read16(b + 2), 1);  // icon
  ASSERT_EQ(Read16(b + 4), 1);  // one image
  EXPECT_EQ(b[6], 32);
  EXPECT_EQ(b[7], 32);
  uint32_t size = Read32(b + 14), offset = Read32(b + 18);
  // The sum is widened first so that a large offset and size do not wrap in 32 bits and pass.
  ASSERT_LE(size_t(offset) + size, file->size);
  const unsigned char* dib = b + offset;
  EXPECT_EQ(Read32(dib), 40u);
  EXPECT_EQ(Read32(dib + 4), 32u);
  EXPECT_EQ(Read32(dib + 8), 64u);  // colour rows and mask rows
  EXPECT_EQ(Read16(dib + 14), 4);
  // 40 + 16 palette entries + 32 rows of 16 bytes + 32 mask rows of 4 bytes.
  EXPECT_EQ(size, 40u + 64u + 512u + 128u);
}

// A missing file gives an empty vector. The test below asserts that the kept file is not empty,
// otherwise two missing files would count as equal.
std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the generator into the build directory, so the kept files stay as they are, and compares
// byte by byte. A change to the generator or to a kept file therefore has to come with a change to
// the other.
TEST(ArtGenerator, RedrawsTheKeptFilesExactly) {
  std::string dir = std::string(TAVIRO_BINARY_DIR) + "/resources_art_check";
  // mkdir -p accepts a directory left by an earlier run, && lets a failure of either command reach
  // the exit status, and the single quotes keep paths with blanks whole.
  std::string command = "mkdir -p '" + dir + "' && '" + TAVIRO_MAKE_ART + "' '" + dir + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"toolbar.bmp", "taviro.ico"}) {
    std::vector<char> kept = Slurp(std::string(TAVIRO_SOURCE_DIR) + "/resources/" + name);
    std::vector<char> drawn = Slurp(dir + "/" + name);
    ASSERT_FALSE(kept.empty()) << name;
    EXPECT_EQ(kept, drawn) << name << " differs from what make_art.cpp draws";
  }
}

}  // namespace

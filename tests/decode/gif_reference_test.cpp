// GIF files written by ImageMagick at test time, decoded by us and by ImageMagick: the colours
// of every pixel must agree.
#include "decode/formats.h"
#include "decode/gif.h"

#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Make(const std::string& arguments, const std::string& out) {
  return RunCommand("convert " + arguments + " " + ShellQuote(out) + " 2>/dev/null") == 0;
}

// ImageMagick's decode of the first frame as red, green, blue bytes.
bool ReferenceDecode(const TempDir& dir, const std::string& gif, RgbImage* image) {
  std::string ppm = dir.Join("reference.ppm");
  if (!Make(ShellQuote(gif + "[0]") + " -depth 8", "ppm:" + ppm)) return false;
  return ReadPpm(ppm, image);
}

void ExpectSameColours(const Picture& picture, const RgbImage& reference, const std::string& what) {
  ASSERT_EQ(picture.width, reference.width) << what;
  ASSERT_EQ(picture.height, reference.height) << what;
  int mismatches = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::array<uint8_t, 3> ours = PixelColour(picture, x, y);
      const uint8_t* theirs = &reference.rgb[(static_cast<size_t>(y) * reference.width + x) * 3];
      if (ours[0] != theirs[0] || ours[1] != theirs[1] || ours[2] != theirs[2]) {
        if (++mismatches <= 3) ADD_FAILURE() << what << ": pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
}

// Moves the global colour table of a file into its first image descriptor and leaves an
// inverted copy as the global table, so that only a reader that uses the local one gets the
// colours right.
bool MoveTableToImage(Bytes* gif) {
  Bytes& b = *gif;
  if (b.size() < 13 || !(b[10] & 0x80)) return false;
  int n = b[10] & 7;
  size_t tableSize = static_cast<size_t>(3) << (n + 1);
  Bytes table(b.begin() + 13, b.begin() + 13 + static_cast<long>(tableSize));
  size_t at = 13 + tableSize;
  while (at < b.size() && b[at] == 0x21) {
    at += 2;
    while (at < b.size() && b[at] != 0) at += b[at] + 1u;
    ++at;
  }
  if (at + 10 > b.size() || b[at] != 0x2C || (b[at + 9] & 0x80)) return false;
  for (size_t i = 13; i < 13 + tableSize; ++i) b[i] = static_cast<uint8_t>(~b[i]);
  b[at + 9] = static_cast<uint8_t>((b[at + 9] & 0x40) | 0x80 | n);
  b.insert(b.begin() + static_cast<long>(at + 10), table.begin(), table.end());
  return true;
}

TEST(GifReference, ColoursAgreeWithImageMagick) {
  struct Case {
    int colours;
    bool interlaced;
    bool localTable;
    uint32_t bits;
  } cases[] = {{2, false, false, 1},  {2, true, true, 1},     {4, true, false, 4},
               {4, false, true, 4},   {8, false, false, 4},   {16, true, false, 4},
               {16, false, true, 4},  {128, false, false, 8}, {128, true, true, 8},
               {256, true, false, 8}, {256, false, true, 8}};
  TempDir dir;
  for (const Case& c : cases) {
    std::string what = std::to_string(c.colours) + (c.interlaced ? " interlaced" : "") +
                       (c.localTable ? " local table" : "");
    std::string gif = dir.Join("T.GIF");
    ASSERT_TRUE(Make("-seed 5 -size 53x37 plasma:fractal -colors " + std::to_string(c.colours) +
                         (c.interlaced ? " -interlace GIF" : " -interlace none"),
                     gif))
        << what;
    RgbImage reference;
    ASSERT_TRUE(ReferenceDecode(dir, gif, &reference)) << what;
    if (c.localTable) {
      Bytes bytes = ReadBytes(gif);
      ASSERT_TRUE(MoveTableToImage(&bytes)) << what;
      ASSERT_TRUE(WriteBytes(gif, bytes));
    }

    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, gif.c_str(), nullptr), 0) << what;
    EXPECT_EQ(p.picture.bitsPerPixel, c.bits) << what;
    ExpectSameColours(p.picture, reference, what);
  }
}

// Pictures of more pixels than the reader keeps decoded at once: strings are copied from rows
// already stored and found along the chains once their pixels have left.
TEST(GifReference, LargePicturesAgreeWithImageMagick) {
  struct Case {
    const char* what;
    const char* make;
  } cases[] = {
      {"photograph", "-seed 3 -size 1900x1300 plasma:fractal -colors 256 -interlace none"},
      {"interlaced", "-seed 4 -size 1700x1500 plasma:fractal -blur 0x4 -colors 16 -interlace GIF"},
      {"drawing", "-size 2100x1200 pattern:hexagons -monochrome -interlace none"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string gif = dir.Join("L.GIF");
    ASSERT_TRUE(Make(c.make, gif)) << c.what;
    RgbImage reference;
    ASSERT_TRUE(ReferenceDecode(dir, gif, &reference)) << c.what;
    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, gif.c_str(), nullptr), 0) << c.what;
    ExpectSameColours(p.picture, reference, c.what);
  }
}

TEST(GifReference, AnimationShowsItsFirstFrame) {
  TempDir dir;
  std::string gif = dir.Join("ANIM.GIF");
  ASSERT_TRUE(
      Make("-seed 9 -size 40x30 plasma:fractal \\( -size 40x30 gradient:yellow-navy \\) "
           "-colors 64 -loop 0 -delay 10",
           gif));
  RgbImage reference;
  ASSERT_TRUE(ReferenceDecode(dir, gif, &reference));
  ScopedPicture p;
  ASSERT_EQ(LoadPictureFile(&p.picture, gif.c_str(), nullptr), 0);
  ExpectSameColours(p.picture, reference, "first frame");
}

// A BMP named as a GIF file is refused by the probe and not read further.
TEST(GifReference, ProbeRefusesOtherFormats) {
  TempDir dir;
  std::string gif = dir.Join("X.GIF");
  ASSERT_TRUE(Make("-size 4x4 xc:red", "bmp:" + gif));
  ScopedPicture p;
  EXPECT_EQ(LoadPictureFile(&p.picture, gif.c_str(), nullptr), -8);
  EXPECT_EQ(p.picture.pixels, nullptr);
}

}  // namespace

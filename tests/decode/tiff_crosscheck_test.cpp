// The TIFF reader against Pillow: files written at test time by ImageMagick and tiffcp in each
// compression, depth and colour model, every pixel equal to Pillow's decode of the same file.
#include "decode/formats.h"

#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/loaded.h"
#include "tests/decode/support/peer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table: the shell command that makes a TIFF and what its load must give.
struct Case {
  const char* what;
  const char* writer;  // shell command from IN (a PPM) to OUT
  // Depth of the loaded picture, not of the file: a 4-bit palette or 16-bit grey TIFF is expected
  // at 24, a bilevel one at 1.
  uint32_t storedBits;
  int tolerance;  // the libraries take CMYK to RGB each their own way, a level apart at most
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// Replaces each occurrence of the key. A command may extend a key: IN.tif becomes the quoted
// source path with .tif joined on, which the shell reads as one word, a file beside the source.
std::string Substitute(std::string text, const std::string& key, const std::string& value) {
  // The search goes on after each value put in, which may itself hold the key (a temporary
  // folder's random name can).
  for (size_t at = 0; (at = text.find(key, at)) != std::string::npos; at += value.size())
    text.replace(at, key.size(), value);
  return text;
}

class TiffCrosscheck : public testing::TestWithParam<Case> {};

TEST_P(TiffCrosscheck, EveryPixelMatchesPillow) {
  const Case& c = GetParam();
  TempDir dir;
  std::string source = dir.Join("source.ppm");
  std::string tiff = dir.Join("picture.tif");
  // 100000 colours is above 256, so every pixel is random and the steps play no part. Neither 61
  // nor 37 is a multiple of 8 or 16, so 16 x 16 tiles are cut at the right and bottom (61 = 3 * 16
  // + 13), and a row at 1 bit a pixel ends with 3 spare bits.
  ASSERT_TRUE(WriteSource(source, 61, 37, 100000, {4242u, 1, 1}));
  std::string writer =
      Substitute(Substitute(c.writer, "IN", ShellQuote(source)), "OUT", ShellQuote(tiff));
  ASSERT_EQ(RunCommand(writer + " 2>/dev/null"), 0) << writer;
  RgbaImage reference;
  ASSERT_TRUE(PillowRgba(tiff, false, &reference));

  LoadContext context{};
  // Has to be the same colour as the one given to BackdropMismatches below; it shows through in
  // the row with alpha.
  context.background = RGB(255, 255, 255);
  ScopedPicture p;
  ASSERT_EQ(LoadPictureFile(&p.picture, tiff.c_str(), &context), kLoadOk) << context.reason;
  EXPECT_EQ(p.picture.bitsPerPixel, c.storedBits);
  EXPECT_EQ(context.pageCount, 1);
  // Sizes are asserted, not just expected, because BackdropMismatches reads the picture at each
  // place of the reference.
  ASSERT_EQ(p.picture.width, reference.width);
  ASSERT_EQ(p.picture.height, reference.height);
  std::string first;
  EXPECT_EQ(
      BackdropMismatches(p.picture, reference, RGB(255, 255, 255), false, c.tolerance, &first), 0)
      << first;
}

// The YCbCr row goes through an intermediate TIFF because tiffcp copies from TIFF files. The alpha
// row's i/w rises from 0 in the left column to 60/61 in the right one, so blending is tested at
// many levels.
INSTANTIATE_TEST_SUITE_P(
    Table, TiffCrosscheck,
    testing::Values(
        Case{"uncompressed", "convert IN -compress None OUT", 24, 0},
        Case{"PackBits", "convert IN -compress RLE OUT", 24, 0},
        Case{"LZW", "convert IN -compress LZW OUT", 24, 0},
        Case{"Deflate", "convert IN -compress Zip OUT", 24, 0},
        Case{"JPEG", "convert IN -compress JPEG -quality 90 OUT", 24, 0},
        Case{"JPEG YCbCr", "convert IN IN.tif && tiffcp -c jpeg -p contig IN.tif OUT", 24, 0},
        Case{"tiles", "convert IN -define tiff:tile-geometry=16x16 -compress LZW OUT", 24, 0},
        Case{"fax group 4", "convert IN -monochrome -compress Group4 OUT", 1, 0},
        Case{"fax group 3", "convert IN -monochrome -compress Fax OUT", 1, 0},
        Case{"bilevel min-is-black",
             "convert IN -monochrome -depth 1 -compress LZW -define quantum:polarity=min-is-black "
             "OUT",
             1, 0},
        Case{"grey 2 bits", "convert IN -colorspace Gray -depth 2 OUT", 24, 0},
        Case{"grey 4 bits", "convert IN -colorspace Gray -depth 4 OUT", 24, 0},
        Case{"grey 8 bits", "convert IN -colorspace Gray -depth 8 OUT", 24, 0},
        Case{"grey 16 bits", "convert IN -colorspace Gray -depth 16 OUT", 24, 0},
        Case{"RGB 16 bits", "convert IN -depth 16 -compress LZW OUT", 24, 0},
        Case{"palette 4 bits", "convert IN -colors 16 -type Palette OUT", 24, 0},
        Case{"palette 8 bits", "convert IN -colors 200 -type Palette OUT", 24, 0},
        Case{"CMYK", "convert IN -colorspace CMYK OUT", 24, 1},
        Case{"alpha", "convert IN -alpha set -channel A -fx i/w -compress LZW OUT", 24, 0}));

TEST(TiffPages, TheFirstOfSeveralIsShownAndTheyAreCounted) {
  TempDir dir;
  std::string a = dir.Join("a.ppm"), b = dir.Join("b.ppm"), tiff = dir.Join("pages.tiff");
  ASSERT_TRUE(WriteSource(a, 20, 10, 100000, {1u, 1, 1}));
  ASSERT_TRUE(WriteSource(b, 30, 15, 100000, {2u, 1, 1}));
  // The first page is 20 wide and the other two 30, so the width shows which page was loaded.
  ASSERT_EQ(RunCommand("convert " + ShellQuote(a) + " " + ShellQuote(b) + " " + ShellQuote(b) +
                       " " + ShellQuote(tiff)),
            0);
  RgbaImage reference;
  ASSERT_TRUE(PillowRgba(tiff, false, &reference));
  LoadContext context{};
  ScopedPicture p;
  ASSERT_EQ(LoadPictureFile(&p.picture, tiff.c_str(), &context), kLoadOk);
  EXPECT_EQ(context.pageCount, 3);
  ASSERT_EQ(p.picture.width, 20);
  std::string first;
  EXPECT_EQ(BackdropMismatches(p.picture, reference, 0, false, 0, &first), 0) << first;
}

// Three pages of three kinds joined by tiffcp: each page read by its index is the picture its
// own single-page file holds, turned upright by its own Orientation tag.
TEST(TiffPages, EachPageIsReadByItsIndex) {
  TempDir dir;
  std::string a = dir.Join("a.ppm"), b = dir.Join("b.ppm"), c = dir.Join("c.ppm");
  ASSERT_TRUE(WriteSource(a, 20, 10, 100000, {1u, 1, 1}));
  // With two colours, pixel x, y takes entry (x + y) % 2: neighbours alternate, before -monochrome
  // reduces them to black and white.
  ASSERT_TRUE(WriteSource(b, 33, 17, 2, {2u, 1, 1}));
  ASSERT_TRUE(WriteSource(c, 40, 12, 100000, {3u, 1, 1}));
  std::string pages[3] = {dir.Join("0.tif"), dir.Join("1.tif"), dir.Join("2.tif")};
  std::string tiff = dir.Join("pages.tif");
  // Tag 274 is Orientation, and 6 means a quarter turn clockwise for display, so the 40 x 12 page
  // loads as 12 x 40. It is set before tiffcp joins the pages, so that it belongs to the third
  // page alone.
  std::string make = "convert " + ShellQuote(a) + " -compress LZW " + ShellQuote(pages[0]) +
                     " && convert " + ShellQuote(b) + " -monochrome -compress Group4 " +
                     ShellQuote(pages[1]) + " && convert " + ShellQuote(c) + " -compress Zip " +
                     ShellQuote(pages[2]) + " && tiffset -s 274 6 " + ShellQuote(pages[2]) +
                     " && tiffcp " + ShellQuote(pages[0]) + " " + ShellQuote(pages[1]) + " " +
                     ShellQuote(pages[2]) + " " + ShellQuote(tiff);
  ASSERT_EQ(RunCommand(make + " 2>/dev/null"), 0) << make;
  const uint32_t bits[3] = {24, 1, 24};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    RgbaImage reference;
    // The single-page file serves as reference since ImageMagickRgba decodes just the first
    // picture; upright is true because the load is expected to turn the page as well.
    ASSERT_TRUE(ImageMagickRgba(pages[page], true, &reference));
    LoadContext context{};
    context.page = page;
    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, tiff.c_str(), &context), kLoadOk) << context.reason;
    EXPECT_EQ(context.pageCount, 3);
    // The tag's value is still reported after the turn; the first two pages are upright, which is
    // 1.
    EXPECT_EQ(context.orientation, page == 2 ? 6 : 1);
    EXPECT_EQ(p.picture.bitsPerPixel, bits[page]);
    ASSERT_EQ(p.picture.width, reference.width);
    ASSERT_EQ(p.picture.height, reference.height);
    std::string first;
    EXPECT_EQ(BackdropMismatches(p.picture, reference, 0, false, 0, &first), 0) << first;
  }
}

// A page past the last, of a TIFF or of a one-picture format, is an error with its number, and
// no picture; the count is still told.
TEST(TiffPages, APagePastTheLastIsAnError) {
  TempDir dir;
  std::string source = dir.Join("a.ppm"), tiff = dir.Join("two.tif"), bmp = dir.Join("one.bmp");
  ASSERT_TRUE(WriteSource(source, 8, 8, 100000, {1u, 1, 1}));
  ASSERT_EQ(RunCommand("convert " + ShellQuote(source) + " " + ShellQuote(source) + " " +
                       ShellQuote(tiff) + " && convert " + ShellQuote(source) +
                       " BMP3:" + ShellQuote(bmp)),
            0);
  // page counts from 0 but the message from 1: index 2 of two pages reads as page 3, and -1 as
  // page 0.
  struct {
    std::string path;
    int page, count;
    const char* reason;
  } cases[] = {{tiff, 2, 2, "no page 3 in the file"},
               {tiff, -1, 2, "no page 0 in the file"},
               {bmp, 1, 1, "no page 2 in the file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " page " + std::to_string(c.page));
    LoadContext context{};
    context.page = c.page;
    ScopedPicture p;
    EXPECT_EQ(LoadPictureFile(&p.picture, c.path.c_str(), &context), kLoadDamaged);
    EXPECT_STREQ(context.reason, c.reason);
    EXPECT_EQ(context.pageCount, c.count);
    EXPECT_EQ(p.picture.pixels, nullptr);
  }
}

}  // namespace

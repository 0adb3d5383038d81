// JPEG files written by ImageMagick at test time, decoded by us and by djpeg with the same fast
// integer inverse DCT: true colour byte for byte, palette displays through the library's map.
#include "decode/formats.h"
#include "decode/jpeg.h"

#include "tests/decode/support/files.h"
#include "tests/support/host.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class JpegReference : public ::testing::Test {
 protected:
  void SetUp() override { ResetHost(); }
  void TearDown() override { ResetHost(); }

  // Writes a JPEG with ImageMagick from the given source and options.
  std::string MakeJpeg(const std::string& arguments) {
    std::string path = dir.Join("T.JPG");
    int status = RunCommand("convert " + arguments + " " + ShellQuote(path) + " 2>/dev/null");
    EXPECT_EQ(status, 0) << arguments;
    return path;
  }

  // djpeg's decode with the fast integer inverse DCT, as red, green, blue.
  RgbImage Djpeg(const std::string& jpeg, const std::string& options) {
    std::string ppm = dir.Join("reference.ppm");
    RgbImage image;
    // ppmtoppm turns djpeg's grey output into the same red, green, blue form.
    int status = RunCommand("djpeg -dct fast " + options + " " + ShellQuote(jpeg) +
                            " 2>/dev/null | ppmtoppm >" + ShellQuote(ppm) + " 2>/dev/null");
    EXPECT_EQ(status, 0) << options;
    EXPECT_TRUE(ReadPpm(ppm, &image)) << options;
    return image;
  }

  int Load(const std::string& path) {
    context = LoadContext{};
    return LoadPictureFile(&p.picture, path.c_str(), &context);
  }
  LoadContext context{};

  // Largest difference of a colour channel between our picture and the reference.
  int MaxDifference(const RgbImage& reference) {
    const Picture& picture = p.picture;
    EXPECT_EQ(picture.width, reference.width);
    EXPECT_EQ(picture.height, reference.height);
    if (picture.width != reference.width || picture.height != reference.height) return 256;
    int worst = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        std::array<uint8_t, 3> ours = PixelColour(picture, x, y);
        const uint8_t* theirs = &reference.rgb[(static_cast<size_t>(y) * reference.width + x) * 3];
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(ours[c] - theirs[c]));
      }
    }
    return worst;
  }

  TempDir dir;
  ScopedPicture p;
};

const char kPlasma[] = "-seed 3 -size 61x47 plasma:fractal";

TEST_F(JpegReference, TrueColourEqualsTheLibraryByteForByte) {
  struct Case {
    const char* what;
    std::string arguments;
    const char* djpegOptions;
  } cases[] = {
      {"4:2:0", std::string(kPlasma) + " -quality 85", ""},
      {"4:4:4", std::string(kPlasma) + " -sampling-factor 1x1 -quality 95", ""},
      {"progressive", std::string(kPlasma) + " -interlace JPEG", ""},
      {"rows wider than the line buffer", "-seed 4 -size 1500x9 plasma:fractal", ""},
      {"grey", std::string(kPlasma) + " -colorspace Gray", ""},
  };
  for (const Case& c : cases) {
    std::string jpeg = MakeJpeg(c.arguments);
    RgbImage reference = Djpeg(jpeg, c.djpegOptions);
    ASSERT_EQ(Load(jpeg), 0) << c.what;
    const Picture& picture = p.picture;
    ASSERT_EQ(picture.bitsPerPixel, 24u) << c.what;
    EXPECT_EQ(picture.sourceBits, 24u) << c.what;
    ASSERT_EQ(picture.width, reference.width) << c.what;
    ASSERT_EQ(picture.height, reference.height) << c.what;
    int mismatches = 0;
    for (int y = 0; y < picture.height; ++y) {
      const uint8_t* row =
          picture.pixels + static_cast<size_t>(picture.height - 1 - y) * picture.rowBytes;
      const uint8_t* theirs = &reference.rgb[static_cast<size_t>(y) * reference.width * 3];
      for (int x = 0; x < picture.width; ++x) {
        // Stored blue, green, red.
        if (row[x * 3] != theirs[x * 3 + 2] || row[x * 3 + 1] != theirs[x * 3 + 1] ||
            row[x * 3 + 2] != theirs[x * 3]) {
          ++mismatches;
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << c.what;
    EXPECT_EQ(errorCount, 0) << c.what << ": " << lastErrorText;
  }
}

// Inverted CMYK as ImageMagick writes it: djpeg turns it into red, green, blue as well.
TEST_F(JpegReference, CmykBecomesBlueGreenRed) {
  std::string jpeg = MakeJpeg(std::string(kPlasma) + " -colorspace CMYK -quality 90");
  RgbImage reference = Djpeg(jpeg, "-pnm");
  ASSERT_EQ(Load(jpeg), 0);
  EXPECT_EQ(p.picture.bitsPerPixel, 24u);
  EXPECT_LE(MaxDifference(reference), 1);

  // On a palette display the library cannot map four inks: the picture comes as true colour,
  // to be reduced by the caller.
  displayBits = 8;
  ASSERT_EQ(Load(jpeg), 0) << lastErrorText;
  EXPECT_EQ(p.picture.bitsPerPixel, 24u);
  EXPECT_LE(MaxDifference(reference), 1);
}

// On palette displays the library quantizes; its colour map becomes the palette.
TEST_F(JpegReference, PaletteDisplaysGetTheLibraryColourMap) {
  struct Case {
    const char* what;
    int display;
    std::string arguments;
    const char* djpegOptions;
    uint32_t bits;
  } cases[] = {
      {"colour, 256", 8, std::string(kPlasma), "-colors 256", 8},
      {"colour, 16", 4, std::string(kPlasma), "-colors 16", 4},
      {"grey, 256", 8, std::string(kPlasma) + " -colorspace Gray", "-colors 256", 8},
      {"grey, 16", 4, std::string(kPlasma) + " -colorspace Gray", "-colors 16", 4},
      {"grey, 2", 1, std::string(kPlasma) + " -colorspace Gray", "-colors 2", 1},
  };
  for (const Case& c : cases) {
    std::string jpeg = MakeJpeg(c.arguments);
    RgbImage reference = Djpeg(jpeg, c.djpegOptions);
    displayBits = c.display;
    ASSERT_EQ(Load(jpeg), 0) << c.what << ": " << lastErrorText;
    EXPECT_EQ(p.picture.bitsPerPixel, c.bits) << c.what;
    EXPECT_EQ(p.picture.sourceBits, 24u) << c.what;
    EXPECT_EQ(MaxDifference(reference), 0) << c.what;
    if (std::string(c.what).starts_with("grey")) {
      for (int i = 0; i < (1 << c.bits); ++i) {
        const uint8_t* entry = p.picture.palette + i * 3;
        EXPECT_TRUE(entry[0] == entry[1] && entry[1] == entry[2]) << c.what << " entry " << i;
      }
    }
    if (c.display == 1) {
      // Two grey levels: black and white.
      EXPECT_EQ(p.picture.palette[0] + p.picture.palette[3], 255) << c.what;
    }
  }
  EXPECT_EQ(errorCount, 0) << lastErrorText;
}

TEST_F(JpegReference, TwoColourDisplayRefusesColourFiles) {
  std::string jpeg = MakeJpeg(kPlasma);
  displayBits = 1;
  EXPECT_EQ(Load(jpeg), -8);
  EXPECT_EQ(errorCount, 0);  // the library's words are the load's reason, in no box
  EXPECT_STREQ(context.reason, "Cannot quantize to fewer than 8 colors");
}

}  // namespace

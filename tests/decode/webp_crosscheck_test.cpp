// The WebP reader against Pillow: files made at test time by cwebp and img2webp from PngSuite
// pictures, lossy and lossless, opaque and with alpha, still and animated (its first frame),
// every pixel equal to Pillow's decode laid over the same backdrop.
#include "decode/formats.h"

#include "tests/decode/support/loaded.h"
#include "tests/decode/support/peer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string kSuite = TAVIRO_SOURCE_DIR "/tests/fixtures/pngsuite/";

struct Case {
  const char* what;
  const char* writer;  // shell command writing OUT, with SUITE the PngSuite folder
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

std::string Substitute(std::string text, const std::string& key, const std::string& value) {
  for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

class WebpCrosscheck : public testing::TestWithParam<Case> {};

TEST_P(WebpCrosscheck, EveryPixelMatchesPillowOverEachBackdrop) {
  TempDir dir;
  std::string webp = dir.Join("picture.webp");
  std::string writer = Substitute(Substitute(GetParam().writer, "SUITE", ShellQuote(kSuite)), "OUT",
                                  ShellQuote(webp));
  ASSERT_EQ(RunCommand(writer + " >/dev/null 2>&1"), 0) << writer;
  RgbaImage reference;
  ASSERT_TRUE(PillowRgba(webp, false, &reference));
  for (bool checkerboard : {false, true}) {
    LoadContext context{};
    context.background = RGB(200, 30, 60);
    context.checkerboard = checkerboard;
    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, webp.c_str(), &context), kLoadOk) << context.reason;
    ASSERT_EQ(p.picture.width, reference.width);
    ASSERT_EQ(p.picture.height, reference.height);
    std::string first;
    EXPECT_EQ(BackdropMismatches(p.picture, reference, RGB(200, 30, 60), checkerboard, 0, &first),
              0)
        << first << (checkerboard ? " over the checkerboard" : "");
  }
}

// Pillow gives the first frame of an animation as img2webp made it, which is the file it
// was made from.
INSTANTIATE_TEST_SUITE_P(
    Table, WebpCrosscheck,
    testing::Values(Case{"lossy", "cwebp -q 80 SUITEbasn2c08.png -o OUT"},
                    Case{"lossless", "cwebp -lossless SUITEbasn2c08.png -o OUT"},
                    Case{"lossy with alpha", "cwebp -q 70 SUITEbasn6a08.png -o OUT"},
                    Case{"lossless with alpha", "cwebp -lossless -exact SUITEbasn6a08.png -o OUT"},
                    Case{"animated",
                         "img2webp -lossless SUITEbasn6a08.png SUITEbasn2c08.png -o OUT"}));

}  // namespace

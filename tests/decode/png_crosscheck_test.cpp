// The PNG reader against Pillow on the PngSuite files (tests/fixtures/pngsuite, free to
// redistribute): every pixel of each file, through the load dispatch, equal to Pillow's decode
// laid over the same backdrop, a colour or the checkerboard.
#include "decode/formats.h"

#include "tests/decode/support/loaded.h"
#include "tests/decode/support/peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kSuite = TAVIRO_SOURCE_DIR "/tests/fixtures/pngsuite";

std::vector<std::string> SuiteFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
    if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no specified order; sorting keeps the order of the tests the same
  // between runs.
  std::sort(names.begin(), names.end());
  return names;
}

struct Backdrop {
  COLORREF background;
  bool checkerboard;
};

class PngSuite : public testing::TestWithParam<std::string> {};

TEST_P(PngSuite, EveryPixelMatchesPillowOverEachBackdrop) {
  std::string path = kSuite + "/" + GetParam() + ".png";
  // Decoded once with its alpha kept apart, then laid over each backdrop in turn for the
  // comparison.
  RgbaImage reference;
  ASSERT_TRUE(PillowRgba(path, false, &reference)) << "Pillow could not decode " << path;
  Bytes file = ReadBytes(path);
  // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes. Within them byte 24 is the bit
  // depth and byte 25 the colour type, so both reads stay in range.
  ASSERT_GT(file.size(), 33u);
  int colourType = file[25];
  std::string text(file.begin(), file.end());
  // Types 4 and 6 carry an alpha channel; the other types can be transparent only through a tRNS
  // chunk.
  bool transparent = text.find("tRNS") != std::string::npos || colourType == 4 || colourType == 6;

  for (Backdrop backdrop : {Backdrop{RGB(255, 255, 255), false}, Backdrop{RGB(40, 90, 200), false},
                            Backdrop{RGB(255, 255, 255), true}}) {
    LoadContext context{};
    context.background = backdrop.background;
    context.checkerboard = backdrop.checkerboard;
    ScopedPicture p;
    ASSERT_EQ(LoadPictureFile(&p.picture, path.c_str(), &context), kLoadOk) << context.reason;
    ASSERT_EQ(p.picture.width, reference.width);
    ASSERT_EQ(p.picture.height, reference.height);
    std::string first;
    EXPECT_EQ(BackdropMismatches(p.picture, reference, backdrop.background, backdrop.checkerboard,
                                 0, &first),
              0)
        << first << (backdrop.checkerboard ? " over the checkerboard" : "");
    // Grey and palette files stay palette pictures unless the checkerboard must show through.
    bool palette = (colourType == 0 || colourType == 3) &&
                   !(backdrop.checkerboard && transparent) &&
                   !(colourType == 0 && file[24] == 16 && transparent);
    EXPECT_EQ(p.picture.bitsPerPixel <= 8, palette) << p.picture.bitsPerPixel << " bits";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PngSuite, testing::ValuesIn(SuiteFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The file stem becomes part of the test name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return info.param;
                         });

}  // namespace

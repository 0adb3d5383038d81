// Pictures of any width up to the pixel limit load: camera-sized JPEGs and 10000-pixel-wide
// pictures of every format, each equal to the reference decode of the same file (djpeg for
// JPEG, ImageMagick for the others, the encoded rows for GEM IMG).
#include "decode/formats.h"
#include "tests/decode/support/crosscheck.h"
#include "tests/decode/support/files.h"
#include "tests/decode/support/loaded.h"
#include "tests/support/host.h"
#include "tests/support/img_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WideCase {
  const char* name;  // the file written; its extension picks the writer and the reader
  int width, height;
  const char* options;  // the writer's options (cjpeg for JPEG, else ImageMagick)
};

void PrintTo(const WideCase& c, std::ostream* out) {
  *out << c.name;
}

class WidePictures : public testing::TestWithParam<WideCase> {};

// A colour that changes along the whole row, so that every column is checked.
Bytes GradientPpm(int width, int height) {
  std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  Bytes bytes(header.begin(), header.end());
  bytes.reserve(bytes.size() + static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bytes.push_back(static_cast<uint8_t>(x * 255 / (width - 1)));
      bytes.push_back(static_cast<uint8_t>(y * 255 / (height - 1 > 0 ? height - 1 : 1)));
      bytes.push_back(static_cast<uint8_t>((x / 7) % 200));
    }
  }
  return bytes;
}

TEST_P(WidePictures, LoadAndMatchTheReference) {
  const WideCase& c = GetParam();
  ResetHost();
  TempDir dir;
  std::string path = dir.Join(c.name);
  std::string source = dir.Join("source.ppm");
  std::string ppm = dir.Join("expected.ppm");
  RgbImage expected;
  std::string name = c.name;
  if (name.ends_with(".IMG")) {
    // Bands of the 16 greys of a four-plane picture, white to black as the grey ramp has them.
    std::vector<std::vector<int>> rows(c.height, std::vector<int>(c.width));
    expected.width = c.width;
    expected.height = c.height;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        rows[y][x] = (x / 9 + y) % 16;
        expected.rgb.insert(expected.rgb.end(), 3, static_cast<uint8_t>(255 - rows[y][x] * 17));
      }
    }
    RecordCounts counts;
    ASSERT_TRUE(WriteBytes(path, EncodeImg(rows, 4, 2, counts)));
  } else {
    ASSERT_TRUE(WriteBytes(source, GradientPpm(c.width, c.height)));
    // JPEGs through the library's own tools, with the reader's fast transform; the rest through
    // ImageMagick.
    bool jpeg = name.ends_with(".JPG");
    std::string writer = jpeg ? "cjpeg " + std::string(c.options) + " " + ShellQuote(source) +
                                    " > " + ShellQuote(path)
                              : "convert " + ShellQuote(source) + " " + c.options + " " +
                                    ShellQuote(path) + " 2>/dev/null";
    ASSERT_EQ(RunCommand(writer), 0) << writer;
    std::string reader = jpeg ? "djpeg -dct fast " + ShellQuote(path) + " > " + ShellQuote(ppm)
                              : ImageMagickToPpm(path, ppm);
    ASSERT_EQ(RunCommand(reader), 0) << reader;
    ASSERT_TRUE(ReadPpm(ppm, &expected));
  }

  ScopedPicture p;
  LoadContext context{};
  ASSERT_EQ(LoadPictureFile(&p.picture, path.c_str(), &context), kLoadOk) << context.reason;
  ASSERT_EQ(p.picture.width, c.width);
  ASSERT_EQ(p.picture.height, c.height);
  EXPECT_EQ(errorCount, 0) << lastErrorText;
  std::string first;
  EXPECT_EQ(Mismatches(p.picture, expected, &first), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Formats, WidePictures,
                         testing::Values(WideCase{"CAMERA.JPG", 6000, 4000, "-quality 85"},
                                         WideCase{"PHONE.JPG", 8000, 6000, "-quality 85"},
                                         WideCase{"WIDE.JPG", 10000, 3, "-quality 90"},
                                         WideCase{"WIDE.PCX", 10000, 3, "-type TrueColor"},
                                         WideCase{"WIDE8.PCX", 10000, 3,
                                                  "-colors 200 -type Palette"},
                                         WideCase{"WIDE.BMP", 10000, 3, "-type TrueColor"},
                                         WideCase{"WIDE.GIF", 10000, 3, "-colors 200"},
                                         WideCase{"WIDE.IMG", 10000, 3, ""}),
                         [](const testing::TestParamInfo<WideCase>& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.')) + "_" +
                                  name.substr(name.find('.') + 1);
                         });

}  // namespace

// What the JPEG reader does with files it cannot read in full: results, the library's words as
// the load's reason (never in the error box), and no fault on damaged data (the sanitizer build
// checks the last).
#include "decode/formats.h"
#include "decode/jpeg.h"

#include "tests/decode/support/files.h"
#include "tests/support/host.h"
#include "tests/decode/support/loaded.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class JpegErrors : public ::testing::Test {
 protected:
  void SetUp() override { ResetHost(); }
  void TearDown() override { ResetHost(); }

  std::string Make(const std::string& arguments, const std::string& name = "T.JPG") {
    std::string path = dir.Join(name);
    EXPECT_EQ(RunCommand("convert " + arguments + " " + ShellQuote(path) + " 2>/dev/null"), 0);
    return path;
  }

  TempDir dir;
  ScopedPicture p;
};

TEST_F(JpegErrors, ProbeAcceptsEveryFile) {
  std::string path = dir.Join("A.JPG");
  ASSERT_TRUE(WriteBytes(path, {'B', 'M'}));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ProbeJpeg(file), 1);
  EXPECT_EQ(std::ftell(file), 0);  // nothing read
  std::fclose(file);
}

TEST_F(JpegErrors, LibraryErrorsBecomeTheReason) {
  struct Case {
    const char* what;
    Bytes content;
    const char* message;
  } cases[] = {
      {"a bitmap", {'B', 'M', 0x36, 0, 0, 0, 0, 0}, "Not a JPEG file: starts with 0x42 0x4d"},
      {"empty", {}, "Empty input file"},
      {"marker only", {0xFF, 0xD8}, "JPEG datastream contains no image"},
  };
  for (const Case& c : cases) {
    ResetHost();
    std::string path = dir.Join("E.JPG");
    ASSERT_TRUE(WriteBytes(path, c.content));
    LoadContext context{};
    EXPECT_EQ(LoadPictureFile(&p.picture, path.c_str(), &context), -8) << c.what;
    EXPECT_EQ(p.picture.noPicture, 1) << c.what;
    EXPECT_STREQ(context.reason, c.message) << c.what;
    EXPECT_STREQ(DescribeLoadResult(-8, &context), c.message) << c.what;
  }
  EXPECT_EQ(errorCount, 0);
}

TEST_F(JpegErrors, TruncatedFileIsAnIncompletePicture) {
  std::string whole = Make("-seed 3 -size 64x48 plasma:fractal -quality 90");
  Bytes bytes = ReadBytes(whole);
  ASSERT_GT(bytes.size(), 1000u);
  bytes.resize(bytes.size() / 2);
  std::string cut = dir.Join("CUT.JPG");
  ASSERT_TRUE(WriteBytes(cut, bytes));
  LoadContext context{};
  EXPECT_EQ(LoadWith(LoadJpeg, &p.picture, cut, &context), kLoadShortRead);
  EXPECT_EQ(context.incomplete, 1);
  EXPECT_STREQ(context.reason, "Premature end of JPEG file");
  EXPECT_EQ(errorCount, 0);
  EXPECT_EQ(p.picture.width, 64);
  EXPECT_STREQ(p.picture.name, "NONAME");  // the dispatcher names the picture
  // Through the dispatch the rows read are kept, named after the file.
  ScopedPicture kept;
  EXPECT_EQ(LoadPictureFile(&kept.picture, cut.c_str(), &context), kLoadShortRead);
  EXPECT_NE(kept.picture.pixels, nullptr);
  EXPECT_EQ(std::string(kept.picture.name), cut);
}

TEST_F(JpegErrors, AnyWidthUpToTheLimitLoads) {
  for (int width : {4095, 4096, 16000}) {
    std::string path = Make("-size " + std::to_string(width) + "x2 xc:gray40");
    EXPECT_EQ(LoadWith(LoadJpeg, &p.picture, path), 0) << width;
    EXPECT_EQ(p.picture.width, width);
  }
  EXPECT_EQ(errorCount, 0);
}

TEST_F(JpegErrors, MissingFile) {
  EXPECT_EQ(LoadWith(LoadJpeg, &p.picture, dir.Join("NONE.JPG")), -3);
  EXPECT_EQ(errorCount, 0);
}

// Damaged and cut files, colour and grey, on true-colour and palette displays: each load ends
// in a result code, and the next load works again.
TEST_F(JpegErrors, DamagedFilesEndInAResult) {
  std::string colour = Make("-seed 5 -size 40x33 plasma:fractal -quality 80", "C.JPG");
  std::string grey = Make("-seed 5 -size 40x33 plasma:fractal -colorspace Gray", "G.JPG");
  std::mt19937 random(11);
  std::string damaged = dir.Join("D.JPG");
  for (const std::string& source : {colour, grey}) {
    Bytes original = ReadBytes(source);
    for (int round = 0; round < 60; ++round) {
      Bytes bytes = original;
      if (round % 4 == 0) {
        bytes.resize(random() % bytes.size());
      } else {
        for (int i = 0; i < 1 + round % 5; ++i) {
          bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
      }
      ASSERT_TRUE(WriteBytes(damaged, bytes));
      displayBits = round % 3 == 0 ? 8 : 32;
      int result = LoadWith(LoadJpeg, &p.picture, damaged);
      // A damaged frame header may also declare a size that is refused or cannot be allocated.
      EXPECT_TRUE(result == 0 || result == -8 || result == -7 || result == -4 || result == -1)
          << round << ": " << result;
    }
  }
  ResetHost();
  EXPECT_EQ(LoadWith(LoadJpeg, &p.picture, colour), 0);
  EXPECT_EQ(errorCount, 0);
}

}  // namespace

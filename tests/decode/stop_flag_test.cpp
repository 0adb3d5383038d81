// A load whose picture is no longer wanted ends at its next row: the caller's stop flag makes
// every reader return the stopped result, keeping nothing.
#include "decode/formats.h"
#include "tests/decode/support/files.h"
#include "tests/support/img_encoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

TEST(StopFlag, EveryReaderStopsAtItsNextRow) {
  TempDir dir;
  std::vector<std::string> paths;
  for (const char* name : {"A.BMP", "A.PCX", "A.GIF", "A.JPG", "P.JPG"}) {
    std::string path = dir.Join(name);
    // P.JPG is progressive: its scans are read before the first row.
    std::string options = std::string(name) == "P.JPG" ? "-interlace Plane " : "";
    ASSERT_EQ(
        RunCommand("convert -size 40x30 plasma: " + options + ShellQuote(path) + " 2>/dev/null"),
        0);
    paths.push_back(path);
  }
  RecordCounts counts;
  paths.push_back(dir.Join("A.IMG"));
  ASSERT_TRUE(WriteBytes(paths.back(), EncodeImg({{1, 2, 3}, {3, 2, 1}}, 2, 2, counts)));

  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::atomic<int> stop{1};
    LoadContext context{};
    context.stop = &stop;
    Picture picture{};
    EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), &context), kLoadStopped);
    EXPECT_EQ(picture.pixels, nullptr);
    EXPECT_EQ(picture.noPicture, 1);
    stop = 0;
    EXPECT_EQ(LoadPictureFile(&picture, path.c_str(), &context), kLoadOk);
    EXPECT_NE(picture.pixels, nullptr);
    FreePicture(&picture);
  }
}

}  // namespace

// Loads and reductions on two threads at once share nothing: pictures of every format, loaded
// and reduced on two threads together, come out pixel for pixel as loading them one after the
// other does. Built with the thread sanitizer in the test script's thread build.
#include "decode/formats.h"
#include "reduce/reduce.h"
#include "tests/support/files.h"
#include "tests/support/img_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// What a load and a reduction to a display depth leave: the result, the layout, the pixels and
// the palette.
struct Outcome {
  int result = 0;
  int width = 0, height = 0;
  uint32_t bits = 0;
  std::vector<uint8_t> pixels, palette;
  bool operator==(const Outcome&) const = default;
};

Outcome LoadAndReduce(const std::string& path, int displayBits) {
  Picture picture{};
  LoadContext context{};
  Outcome outcome;
  outcome.result = LoadPictureFile(&picture, path.c_str(), &context);
  if (outcome.result == kLoadOk && !ReduceToDisplay(&picture, displayBits)) outcome.result = 1;
  outcome.width = picture.width;
  outcome.height = picture.height;
  outcome.bits = picture.bitsPerPixel;
  if (picture.pixels) outcome.pixels.assign(picture.pixels, picture.pixels + picture.imageSize);
  if (picture.palette) {
    outcome.palette.assign(picture.palette, picture.palette + (3u << picture.bitsPerPixel));
  }
  FreePicture(&picture);
  return outcome;
}

// A GEM IMG of four planes: bands of 16 greys with a diagonal.
Bytes GemPicture(int width, int height) {
  std::vector<std::vector<int>> rows(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rows[y][x] = (x / 7 + y / 5 + (x == y ? 8 : 0)) % 16;
  }
  RecordCounts counts;
  return EncodeImg(rows, 4, 2, counts);
}

TEST(ConcurrentLoads, TwoThreadsGiveWhatOneAfterTheOtherGives) {
  TempDir dir;
  std::string source = dir.Join("source.ppm");
  ASSERT_EQ(RunCommand("convert -seed 4 -size 640x480 plasma:fractal -depth 8 " +
                       ShellQuote(source) + " 2>/dev/null"),
            0);
  std::vector<std::string> paths;
  for (const char* name : {"A.BMP", "A.PCX", "A.GIF", "A.JPG", "B.BMP"}) {
    std::string path = dir.Join(name);
    // B.BMP is a palette picture of 16 colours, so that palette sources are reduced too.
    std::string options = std::string(name) == "B.BMP" ? "-colors 16 -type Palette " : "";
    ASSERT_EQ(RunCommand("convert " + ShellQuote(source) + " " + options + ShellQuote(path) +
                         " 2>/dev/null"),
              0)
        << name;
    paths.push_back(path);
  }
  paths.push_back(dir.Join("A.IMG"));
  ASSERT_TRUE(WriteBytes(paths.back(), GemPicture(700, 300)));

  // One after the other, at two display depths.
  const int depths[] = {8, 4};
  std::vector<Outcome> expected[2];
  for (int d = 0; d < 2; ++d) {
    for (const std::string& path : paths) {
      expected[d].push_back(LoadAndReduce(path, depths[d]));
      ASSERT_EQ(expected[d].back().result, kLoadOk) << path;
    }
  }

  // Two threads, each through every picture, starting at different ones so that different
  // formats run at the same time, several rounds.
  std::vector<Outcome> got[2];
  auto run = [&](int t) {
    for (int round = 0; round < 3; ++round) {
      for (size_t i = 0; i < paths.size(); ++i) {
        size_t at = (i + t * 3) % paths.size();
        Outcome outcome = LoadAndReduce(paths[at], depths[t]);
        if (round == 0) got[t].push_back(outcome);
        if (!(outcome == expected[t][at])) got[t].push_back(Outcome{-100});
      }
    }
  };
  std::thread first(run, 0), second(run, 1);
  first.join();
  second.join();
  for (int t = 0; t < 2; ++t) {
    ASSERT_EQ(got[t].size(), paths.size()) << "a later round differed, thread " << t;
    for (size_t i = 0; i < paths.size(); ++i) {
      size_t at = (i + t * 3) % paths.size();
      EXPECT_TRUE(got[t][i] == expected[t][at]) << paths[at] << ", thread " << t;
    }
  }
}

}  // namespace

// A photograph-sized picture, rows wider than 4096 bytes, reduced to every palette depth.
#include "reduce/reduce.h"
#include "tests/reduce/support/pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 1600, kHeight = 1200;

// Gradients in three directions plus a little noise from a fixed linear congruential sequence.
void FillPhoto(Picture* picture) {
  // The fixed seed and the wrapping unsigned arithmetic give the same picture on every run.
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top four bits, 0 to 15, become noise of -8 to 7, shared by the three channels of a
      // pixel. Without the clamp a 0 with noise -8 would wrap to 248.
      int noise = static_cast<int>(seed >> 28) - 8;
      auto channel = [noise](int v) { return static_cast<uint8_t>(std::clamp(v + noise, 0, 255)); };
      SetTrueColour(picture, x, y,
                    {channel(x * 255 / kWidth), channel(y * 255 / kHeight),
                     channel((x + y) * 255 / (kWidth + kHeight))});
    }
  }
}

// The squared differences of the three channels are summed per pixel and divided by the pixels
// only, so an error of e in each channel gives 3 * e * e.
double MeanSquaredError(const Picture* source, const Picture* target) {
  double total = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Bgr a = TrueColourAt(source, x, y);
      Bgr b = PaletteEntry(target, IndexAt(target, x, y));
      double db = a.blue - b.blue, dg = a.green - b.green, dr = a.red - b.red;
      total += db * db + dg * dg + dr * dr;
    }
  }
  return total / (static_cast<double>(kWidth) * kHeight);
}

TEST(ReduceColoursPhoto, EveryIndexIsAnEntryMadeAndErrorFallsWithDepth) {
  OwnedPicture source(24, kWidth, kHeight);
  FillPhoto(source.get());
  ASSERT_GT(source->rowBytes, 4096u);
  std::vector<uint8_t> before(source->pixels, source->pixels + source->imageSize);

  // The entries that the median cut makes for this picture at each depth.
  std::vector<uint32_t> map(kColourKeys, 0);
  CountColours(source.get(), map.data());

  double previousError = 1e12;
  for (int bits : {1, 4, 8}) {
    std::vector<uint32_t> counts = map;
    std::vector<uint8_t> palette(256 * 3);
    MedianCut cut{};
    int made = SplitColourBoxes(&cut, counts.data(), palette.data(), 1 << bits);
    ASSERT_EQ(made, 1 << bits) << "many colours fill every entry";

    OwnedPicture target(bits, kWidth, kHeight);
    ReduceInto(source.get(), target);

    std::vector<int> uses(made, 0);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        int index = IndexAt(target.get(), x, y);
        ASSERT_LT(index, made) << x << "," << y;
        ++uses[index];
      }
    }
    int usedEntries = 0;
    for (int n : uses) usedEntries += n > 0;
    EXPECT_GT(usedEntries, made * 3 / 4) << bits << " bits";

    double error = MeanSquaredError(source.get(), target.get());
    EXPECT_LT(error, previousError) << bits << " bits";
    // Entries that are the mean of their pixels' real colours beat the averages of their keys.
    std::vector<uint8_t> real(target->palette, target->palette + made * 3);
    std::copy(palette.begin(), palette.begin() + made * 3, target->palette);
    EXPECT_LT(error, MeanSquaredError(source.get(), target.get())) << bits << " bits";
    std::copy(real.begin(), real.end(), target->palette);
    previousError = error;
  }
  EXPECT_LT(previousError, 3 * 12.0 * 12.0);  // 8 bits: within about 12 per channel
  EXPECT_EQ(std::vector<uint8_t>(source->pixels, source->pixels + source->imageSize), before);
}

}  // namespace

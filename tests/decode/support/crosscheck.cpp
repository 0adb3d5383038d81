/*
 * Makes source pictures for outside tools to convert and counts where a decoded picture departs
 * from the reference. One seeded generator supplies the colour table first and then any random
 * pixels, so equal arguments give equal files.
 */
#include "tests/decode/support/crosscheck.h"

#include "tests/decode/support/loaded.h"

#include <algorithm>

bool WriteSource(const std::string& path, int width, int height, int colours,
                 const SourcePattern& pattern) {
  uint32_t seed = pattern.seed;
  auto next = [&seed]() {
    // Unsigned arithmetic wraps by definition, which keeps the sequence the same everywhere. The
    // result comes from bits 16 to 23 because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  Bytes table;
  for (int i = 0; i < 256 * 3; ++i) table.push_back(next());
  if (pattern.twoAreBlackAndWhite && colours == 2) {
    std::fill(table.begin(), table.begin() + 3, 0);
    std::fill(table.begin() + 3, table.begin() + 6, 255);
  }
  std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  Bytes bytes(header.begin(), header.end());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (colours > 256) {
        for (int c = 0; c < 3; ++c) bytes.push_back(next());
      } else {
        // With run 2, xStep 3, yStep 5 and 16 colours, pixel 5,1 takes (2 * 3 + 5) % 16 = entry
        // 11. The run must not be 0, and negative steps could give an index before the table.
        int index = ((x / pattern.run) * pattern.xStep + y * pattern.yStep) % colours;
        bytes.insert(bytes.end(), table.begin() + index * 3, table.begin() + index * 3 + 3);
      }
    }
  }
  return WriteBytes(path, bytes);
}

std::string ImageMagickToPpm(const std::string& file, const std::string& ppm) {
  // The depth of 8 bits gives the maxval of 255 that ReadPpm insists on.
  return "convert " + ShellQuote(file) + " -depth 8 ppm:" + ShellQuote(ppm);
}

// The reference sets the area compared, so the picture must be at least that large; check its size
// beforehand. `first` stays untouched when nothing differs.
int Mismatches(const Picture& picture, const RgbImage& reference, std::string* first) {
  int count = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      auto ours = PixelColour(picture, x, y);
      const uint8_t* theirs = &reference.rgb[(static_cast<size_t>(y) * reference.width + x) * 3];
      if (ours[0] != theirs[0] || ours[1] != theirs[1] || ours[2] != theirs[2]) {
        if (count++ == 0) {
          *first = "at " + std::to_string(x) + "," + std::to_string(y) + ": ours " +
                   std::to_string(ours[0]) + "," + std::to_string(ours[1]) + "," +
                   std::to_string(ours[2]) + " theirs " + std::to_string(theirs[0]) + "," +
                   std::to_string(theirs[1]) + "," + std::to_string(theirs[2]);
        }
      }
    }
  }
  return count;
}

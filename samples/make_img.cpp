// Writes the GEM IMG samples: a pattern drawn by formula, encoded by the tests' encoder
// (tests/support/img_encoder.h) with solid runs, bit strings, pattern runs and vertical
// replication, so that every record kind of the format occurs.
// Usage: make_img PLANES WIDTH HEIGHT OUT
#include "tests/support/img_encoder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Colour index of a pixel: concentric rings over diagonal bands.
int Index(int x, int y, int width, int height, int planes) {
  int dx = x - width / 2, dy = y - height / 2;
  int ring = (dx * dx + dy * dy) / (width * 4);
  int band = (x + y) / 16;
  int colours = 1 << planes;
  return (ring + band) % colours;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_img PLANES WIDTH HEIGHT OUT\n");
    return 2;
  }
  int planes = std::atoi(argv[1]), width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (planes < 1 || planes > 8 || width < 1 || width > 4095 || height < 1) return 2;
  // Blocks of 8 rows that start in the upper half repeat their first row, so that they go out
  // replicated; the lower half changes every row.
  std::vector<std::vector<int>> rows(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y) {
    int block = y / 8 * 8;
    int sourceY = block < height / 2 ? block : y;
    for (int x = 0; x < width; ++x) rows[y][x] = Index(x, sourceY, width, height, planes);
  }
  RecordCounts counts;
  Bytes out = EncodeImg(rows, planes, 1, counts);
  FILE* file = std::fopen(argv[4], "wb");
  if (!file) return 1;
  bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && ok ? 0 : 1;
}

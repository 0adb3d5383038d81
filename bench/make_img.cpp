// make_img IN.pbm|IN.pgm PLANES OUT.IMG: a GEM IMG file of a netpbm picture, through the tests'
// own encoder (netpbm's writer cannot be used for wide pictures). A PBM gives one plane with
// black as 1; a PGM's grey values are taken as palette indices of PLANES bits.
#include "tests/support/files.h"
#include "tests/support/img_encoder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool ReadNumber(FILE* file, int* value) {
  int c = std::fgetc(file);
  while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '#') {
    if (c == '#')
      while (c != '\n' && c != EOF) c = std::fgetc(file);
    c = std::fgetc(file);
  }
  if (c < '0' || c > '9') return false;
  *value = 0;
  while (c >= '0' && c <= '9') {
    *value = *value * 10 + (c - '0');
    c = std::fgetc(file);
  }
  return true;  // the one white space character after the number is consumed
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_img IN.pbm|IN.pgm PLANES OUT.IMG\n");
    return 2;
  }
  FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  char magic[2];
  int width = 0, height = 0, maxval = 1;
  if (std::fread(magic, 1, 2, in) != 2 || magic[0] != 'P' || (magic[1] != '4' && magic[1] != '5') ||
      !ReadNumber(in, &width) || !ReadNumber(in, &height) ||
      (magic[1] == '5' && !ReadNumber(in, &maxval)) || maxval > 255) {
    std::fprintf(stderr, "make_img: %s: not a binary PBM or PGM\n", argv[1]);
    return 1;
  }
  int planes = std::atoi(argv[2]);
  std::vector<std::vector<int>> rows(height, std::vector<int>(width));
  std::vector<unsigned char> line(magic[1] == '4' ? (width + 7) / 8 : width);
  for (int y = 0; y < height; ++y) {
    if (std::fread(line.data(), 1, line.size(), in) != line.size()) return 1;
    for (int x = 0; x < width; ++x) {
      rows[y][x] = magic[1] == '4' ? line[x / 8] >> (7 - x % 8) & 1 : line[x] & ((1 << planes) - 1);
    }
  }
  std::fclose(in);
  RecordCounts counts;
  Bytes file = EncodeImg(rows, planes, 2, counts);
  return WriteBytes(argv[3], file) ? 0 : 1;
}

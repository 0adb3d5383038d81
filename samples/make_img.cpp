// Writes the GEM IMG samples: a pattern drawn by formula, encoded with solid runs, bit strings,
// pattern runs and vertical replication, so that every record kind of the format occurs.
// Usage: make_img PLANES WIDTH HEIGHT OUT
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Word(std::vector<unsigned char>& out, int value) {
  out.push_back((unsigned char)(value >> 8));
  out.push_back((unsigned char)value);
}

// Colour index of a pixel: concentric rings over diagonal bands.
int Index(int x, int y, int width, int height, int planes) {
  int dx = x - width / 2, dy = y - height / 2;
  int ring = (dx * dx + dy * dy) / (width * 4);
  int band = (x + y) / 16;
  int colours = 1 << planes;
  return (ring + band) % colours;
}

// One plane line: runs of equal 0x00 or 0xFF bytes become solid runs, everything else bit strings.
void EncodePlane(std::vector<unsigned char>& out, const std::vector<unsigned char>& line) {
  size_t i = 0;
  while (i < line.size()) {
    size_t run = i;
    while (run < line.size() && line[run] == line[i] && run - i < 127) ++run;
    if ((line[i] == 0x00 || line[i] == 0xFF) && run - i >= 2) {
      out.push_back((unsigned char)((line[i] ? 0x80 : 0x00) | (run - i)));
      i = run;
      continue;
    }
    if (run - i >= 3) {  // a pattern run of one byte
      out.push_back(0x00);
      out.push_back((unsigned char)(run - i));
      out.push_back(line[i]);
      i = run;
      continue;
    }
    size_t end = i + 1;
    while (end < line.size() && end - i < 255 &&
           !(end + 1 < line.size() && line[end] == line[end + 1]))
      ++end;
    out.push_back(0x80);
    out.push_back((unsigned char)(end - i));
    for (size_t k = i; k < end; ++k) out.push_back(line[k]);
    i = end;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: make_img PLANES WIDTH HEIGHT OUT\n");
    return 2;
  }
  int planes = atoi(argv[1]), width = atoi(argv[2]), height = atoi(argv[3]);
  if (planes < 1 || planes > 8 || width < 1 || width > 4095 || height < 1) return 2;
  int bytes = (width + 7) / 8;
  std::vector<unsigned char> out;
  // Header: version 1, 8 words, planes, pattern length 1, pixel size 85 x 85 micrometres.
  for (int word : {1, 8, planes, 1, 85, 85, width, height}) Word(out, word);
  int y = 0;
  while (y < height) {
    // Rows that repeat the one before are sent once with a replication count.
    int repeat = 1;
    while (y + repeat < height && repeat < 255 && (y + repeat) % 8 != 0) ++repeat;
    // The pattern only changes every 8 rows in its upper half, so replicate there.
    if (y >= height / 2) repeat = 1;
    if (repeat > 1) {
      out.push_back(0x00);
      out.push_back(0x00);
      out.push_back(0xFF);
      out.push_back((unsigned char)repeat);
    }
    int sourceY = y >= height / 2 ? y : y / 8 * 8;
    for (int k = 0; k < planes; ++k) {
      std::vector<unsigned char> line(bytes, 0);
      for (int x = 0; x < width; ++x) {
        if (Index(x, sourceY, width, height, planes) >> k & 1) line[x / 8] |= 0x80 >> (x % 8);
      }
      EncodePlane(out, line);
    }
    y += repeat;
  }
  FILE* file = fopen(argv[4], "wb");
  if (!file) return 1;
  bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
  return fclose(file) == 0 && ok ? 0 : 1;
}

// Checks pixels of a screenshot for the end-to-end tests. Coordinates are screen pixels, rects
// are half open ([x0, x1) x [y0, y1)), colours are RRGGBB in hex.
//   check_png pixel FILE X Y RRGGBB            the pixel has the colour
//   check_png rect FILE X0 Y0 X1 Y1 RRGGBB     every pixel of the rect has it
//   check_png count FILE X0 Y0 X1 Y1 RRGGBB MIN [MAX]   so many pixels of the rect have it
//   check_png centre FILE X0 Y0 X1 Y1 RRGGBB CX CY TOL  the box around those pixels is centred
//   check_png shifted A B X0 Y0 X1 Y1 DX DY    B at (x, y) equals A at (x + DX, y + DY)
//   check_png matches FILE X Y REF MEAN TOL FRACTION   the block of FILE at (X, Y) of REF's size
//       is REF within a mean channel difference of MEAN, with at most FRACTION (0 to 1) of its
//       pixels off by more than TOL in some channel
//   check_png inpalette FILE X0 Y0 X1 Y1 REF   every pixel of the rect has a colour of REF
// Exit status 0 when the check holds, 1 when it fails (with what was found), 2 on bad usage.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool ReadPng(const char* path, Image* image) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND,
               nullptr);
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  int channels = png_get_channels(png, info);
  png_bytepp rows = png_get_rows(png, info);
  image->pixels.resize(static_cast<size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const png_byte* p = rows[y] + x * channels;
      uint32_t value =
          channels >= 3 ? (p[0] << 16) | (p[1] << 8) | p[2] : (p[0] << 16) | (p[0] << 8) | p[0];
      image->pixels[static_cast<size_t>(y) * image->width + x] = value;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: check_png pixel|rect|count|centre FILE ...\n");
  return 2;
}

bool ParseColour(const char* text, uint32_t* colour) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 16);
  if (end == text || *end != '\0' || value > 0xFFFFFF) return false;
  *colour = static_cast<uint32_t>(value);
  return true;
}

// Clips the rect to the image; false when it lies wholly outside.
bool ClipRect(const Image& image, int* x0, int* y0, int* x1, int* y1) {
  if (*x0 < 0) *x0 = 0;
  if (*y0 < 0) *y0 = 0;
  if (*x1 > image.width) *x1 = image.width;
  if (*y1 > image.height) *y1 = image.height;
  return *x0 < *x1 && *y0 < *y1;
}

}  // namespace

// B's rect equals A's rect moved by (dx, dy): the view scrolled by that many pixels.
int CheckShifted(int argc, char** argv) {
  if (argc != 10) return Usage();
  Image a, b;
  if (!ReadPng(argv[2], &a) || !ReadPng(argv[3], &b)) {
    std::fprintf(stderr, "check_png: cannot read %s or %s\n", argv[2], argv[3]);
    return 1;
  }
  int x0 = std::atoi(argv[4]), y0 = std::atoi(argv[5]), x1 = std::atoi(argv[6]);
  int y1 = std::atoi(argv[7]), dx = std::atoi(argv[8]), dy = std::atoi(argv[9]);
  if (!ClipRect(b, &x0, &y0, &x1, &y1)) return 1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int ax = x + dx, ay = y + dy;
      if (ax < 0 || ay < 0 || ax >= a.width || ay >= a.height || a.At(ax, ay) != b.At(x, y)) {
        std::fprintf(stderr, "check_png: %s %d,%d is %06X, %s %d,%d differs\n", argv[3], x, y,
                     b.At(x, y), argv[2], ax, ay);
        return 1;
      }
    }
  }
  return 0;
}

// A block of the screenshot is a reference picture, within a tolerance.
int CheckMatches(int argc, char** argv) {
  if (argc != 9) return Usage();
  Image shot, ref;
  if (!ReadPng(argv[2], &shot) || !ReadPng(argv[5], &ref)) {
    std::fprintf(stderr, "check_png: cannot read %s or %s\n", argv[2], argv[5]);
    return 1;
  }
  int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
  double meanLimit = std::atof(argv[6]), fractionLimit = std::atof(argv[8]);
  int tolerance = std::atoi(argv[7]);
  if (x0 < 0 || y0 < 0 || x0 + ref.width > shot.width || y0 + ref.height > shot.height) {
    std::fprintf(stderr, "check_png: %dx%d at %d,%d does not fit in %dx%d\n", ref.width, ref.height,
                 x0, y0, shot.width, shot.height);
    return 1;
  }
  double total = 0;
  long off = 0;
  int worst = 0;
  for (int y = 0; y < ref.height; ++y) {
    for (int x = 0; x < ref.width; ++x) {
      uint32_t a = shot.At(x0 + x, y0 + y), b = ref.At(x, y);
      int largest = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        total += d;
        if (d > largest) largest = d;
      }
      if (largest > tolerance) ++off;
      if (largest > worst) worst = largest;
    }
  }
  double pixels = static_cast<double>(ref.width) * ref.height;
  double mean = total / (3 * pixels);
  double fraction = off / pixels;
  if (mean > meanLimit || fraction > fractionLimit) {
    std::fprintf(stderr,
                 "check_png: mean difference %.3f (limit %.3f), %.4f of the pixels off by more "
                 "than %d (limit %.4f), largest %d\n",
                 mean, meanLimit, fraction, tolerance, fractionLimit, worst);
    return 1;
  }
  std::printf("check_png: mean difference %.3f, %.4f off by more than %d, largest %d\n", mean,
              fraction, tolerance, worst);
  return 0;
}

// Every pixel of a rect has one of the colours of a reference picture.
int CheckInPalette(int argc, char** argv) {
  if (argc != 8) return Usage();
  Image shot, ref;
  if (!ReadPng(argv[2], &shot) || !ReadPng(argv[7], &ref)) {
    std::fprintf(stderr, "check_png: cannot read %s or %s\n", argv[2], argv[7]);
    return 1;
  }
  int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]);
  int y1 = std::atoi(argv[6]);
  if (!ClipRect(shot, &x0, &y0, &x1, &y1)) return 1;
  std::vector<bool> colours(1 << 24, false);
  for (uint32_t c : ref.pixels) colours[c] = true;
  long outside = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!colours[shot.At(x, y)]) {
        if (outside == 0)
          std::fprintf(stderr, "check_png: %s %d,%d is %06X, which %s lacks\n", argv[2], x, y,
                       shot.At(x, y), argv[7]);
        ++outside;
      }
  if (outside) std::fprintf(stderr, "check_png: %ld pixels in all\n", outside);
  return outside ? 1 : 0;
}

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const char* command = argv[1];
  if (std::strcmp(command, "shifted") == 0) return CheckShifted(argc, argv);
  if (std::strcmp(command, "matches") == 0) return CheckMatches(argc, argv);
  if (std::strcmp(command, "inpalette") == 0) return CheckInPalette(argc, argv);
  Image image;
  if (!ReadPng(argv[2], &image)) {
    std::fprintf(stderr, "check_png: cannot read %s\n", argv[2]);
    return 1;
  }
  uint32_t colour = 0;
  if (std::strcmp(command, "pixel") == 0) {
    if (argc != 6 || !ParseColour(argv[5], &colour)) return Usage();
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
      std::fprintf(stderr, "check_png: %d,%d is outside %dx%d\n", x, y, image.width, image.height);
      return 1;
    }
    if (image.At(x, y) != colour) {
      std::fprintf(stderr, "check_png: %s pixel %d,%d is %06X, not %06X\n", argv[2], x, y,
                   image.At(x, y), colour);
      return 1;
    }
    return 0;
  }
  if (argc < 8) return Usage();
  int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
  int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
  if (!ParseColour(argv[7], &colour)) return Usage();
  if (!ClipRect(image, &x0, &y0, &x1, &y1)) {
    std::fprintf(stderr, "check_png: the rect lies outside the %dx%d screen\n", image.width,
                 image.height);
    return 1;
  }
  long matches = 0;
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (image.At(x, y) != colour) {
        if (std::strcmp(command, "rect") == 0) {
          std::fprintf(stderr, "check_png: %s pixel %d,%d is %06X, not %06X\n", argv[2], x, y,
                       image.At(x, y), colour);
          return 1;
        }
        continue;
      }
      ++matches;
      if (x < minX) minX = x;
      if (y < minY) minY = y;
      if (x > maxX) maxX = x;
      if (y > maxY) maxY = y;
    }
  }
  if (std::strcmp(command, "rect") == 0) return argc == 8 ? 0 : Usage();
  if (std::strcmp(command, "count") == 0) {
    if (argc != 9 && argc != 10) return Usage();
    long low = std::atol(argv[8]);
    long high = argc == 10 ? std::atol(argv[9]) : (long)(x1 - x0) * (y1 - y0);
    if (matches < low || matches > high) {
      std::fprintf(stderr, "check_png: %ld pixels of %06X, not %ld to %ld\n", matches, colour, low,
                   high);
      return 1;
    }
    return 0;
  }
  if (std::strcmp(command, "centre") == 0) {
    if (argc != 11) return Usage();
    int cx = std::atoi(argv[8]), cy = std::atoi(argv[9]), tolerance = std::atoi(argv[10]);
    if (matches == 0) {
      std::fprintf(stderr, "check_png: no pixel of %06X\n", colour);
      return 1;
    }
    int foundX = (minX + maxX + 1) / 2, foundY = (minY + maxY + 1) / 2;
    if (std::abs(foundX - cx) > tolerance || std::abs(foundY - cy) > tolerance) {
      std::fprintf(stderr, "check_png: %06X spans %d,%d-%d,%d, centre %d,%d, not %d,%d\n", colour,
                   minX, minY, maxX, maxY, foundX, foundY, cx, cy);
      return 1;
    }
    return 0;
  }
  return Usage();
}

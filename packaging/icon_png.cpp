// Writes the program's icon as a PNG of a given size for the desktop's icon theme:
//   taviro_icon_png ICON.ico SIZE OUT.png
// Takes the first image of the icon file (1, 4 or 8 bits with a palette, and its transparency
// mask) and scales it by area averaging, so 16 pixels is the mean of 2 x 2 and 48 pixels blends
// the edges instead of doubling every other row.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Premultiplied colour lets Scale average the four parts alike: a transparent pixel adds neither
// colour nor alpha, so edges do not darken.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // colour premultiplied by alpha, all 0 to 1
};

// Pixel (x, y) is at y * width + x.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;  // top row first
};

// Reads a little-endian number of up to four bytes: 02 01 gives 0x0102. The range is not checked
// here, so callers compare sizes first.
uint32_t Get(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// Returns false so that a caller can report and give up in one return statement.
bool Fail(const char* what) {
  std::fprintf(stderr, "taviro_icon_png: %s\n", what);
  return false;
}

// Checks every size and offset before the pixel loop, which then indexes without further tests.
// The image is set only after all checks have passed.
bool ReadIcon(const std::vector<uint8_t>& file, Image* image) {
  // 22 bytes are the 6-byte icon header and the 16-byte entry of the first image.
  if (file.size() < 22 || Get(file, 0, 2) != 0 || Get(file, 2, 2) != 1 || Get(file, 4, 2) < 1)
    return Fail("not an icon file");
  uint32_t size = Get(file, 14, 4), offset = Get(file, 18, 4);
  // The size is compared with what remains after offset, because offset + size could wrap around
  // in 32 bits. At least 40 bytes are needed for the header fields read below.
  if (offset > file.size() || size > file.size() - offset || size < 40)
    return Fail("the icon's image lies outside the file");
  std::vector<uint8_t> dib(file.begin() + offset, file.begin() + offset + size);
  uint32_t header = Get(dib, 0, 4);
  int width = static_cast<int>(Get(dib, 4, 4));
  // A stored height of 64 means 32 rows of colour and 32 rows of mask. A negative height stays
  // below 1 and is refused.
  int height = static_cast<int>(Get(dib, 8, 4)) / 2;  // the height counts both masks
  int bits = static_cast<int>(Get(dib, 14, 2));
  if (header < 40 || header > size || width < 1 || width > 256 || height < 1 || height > 256 ||
      (bits != 1 && bits != 4 && bits != 8))
    return Fail("only icons of 1, 4 or 8 bits up to 256 pixels are read");
  uint32_t colours = Get(dib, 32, 4);
  // Zero stands for a full palette, such as 16 colours at 4 bits; a larger count than the bits can
  // address is cut to that.
  if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  size_t palette = header, xorRows = palette + 4 * colours;
  // Rows are padded to whole 32-bit units: 33 pixels of 4 bits are 132 bits, which take five units
  // or 20 bytes.
  size_t xorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  size_t andRows = xorRows + xorStride * height;
  // The mask comes last, so this one test also covers the palette and the colour rows.
  if (andRows + andStride * height > dib.size()) return Fail("the icon's image is cut short");

  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height, Rgba{});
  for (int y = 0; y < height; ++y) {
    size_t stored = static_cast<size_t>(height - 1 - y);  // rows are stored bottom row first
    const uint8_t* row = dib.data() + xorRows + stored * xorStride;
    const uint8_t* mask = dib.data() + andRows + stored * andStride;
    for (int x = 0; x < width; ++x) {
      // The pixel keeps the zeros it was assigned above.
      if (mask[x / 8] & (0x80 >> (x % 8))) continue;  // transparent
      int bit = x * bits;
      // The leftmost pixel is in the highest bits. At 4 bits, x = 2 gives bit 8 and takes the
      // upper half of row[1]; x = 3 gives bit 12 and takes the lower half.
      unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      // A short palette may not hold every index the bits can express; such pixels take the first
      // colour.
      if (index >= colours) index = 0;
      const uint8_t* bgr = dib.data() + palette + 4 * index;
      image->pixels[static_cast<size_t>(y) * width + x] = {bgr[2] / 255.0, bgr[1] / 255.0,
                                                           bgr[0] / 255.0, 1.0};
    }
  }
  return true;
}

// Each target pixel is the mean of the source area it covers, weighted by overlap.
Image Scale(const Image& source, int size) {
  Image target;
  target.width = target.height = size;
  target.pixels.assign(static_cast<size_t>(size) * size, Rgba{});
  // Source pixels per target pixel, separately for each direction, so an icon that is not square
  // is stretched to a square. Below 1 the icon is enlarged.
  double sx = static_cast<double>(source.width) / size;
  double sy = static_cast<double>(source.height) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum;
      double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      // From 32 to 48 pixels sx is 2/3, so target x = 1 covers 0.667 to 1.333 and takes half its
      // colour from each of source columns 0 and 1. The tests against the source size keep a
      // rounded-up edge from reading past the last row or column.
      for (int v = static_cast<int>(y0); v < source.height && v < y1; ++v) {
        double h = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
        for (int u = static_cast<int>(x0); u < source.width && u < x1; ++u) {
          double w = (std::min<double>(u + 1, x1) - std::max<double>(u, x0)) * h;
          const Rgba& p = source.pixels[static_cast<size_t>(v) * source.width + u];
          sum.r += p.r * w;
          sum.g += p.g * w;
          sum.b += p.b * w;
          sum.a += p.a * w;
        }
      }
      // The weights of one target pixel add up to this area, so dividing by it gives the mean.
      double area = sx * sy;
      target.pixels[static_cast<size_t>(y) * size + x] = {sum.r / area, sum.g / area, sum.b / area,
                                                          sum.a / area};
    }
  }
  return target;
}

// The limits catch values that rounding in the sums has pushed slightly outside 0 to 1.
uint8_t Byte(double value) {
  long v = std::lround(value * 255.0);
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// libpng's errors jump back here; nothing of this frame changes after the setjmp.
bool WriteRows(png_structp png, png_infop info, FILE* file, const Image& image, uint8_t* row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.pixels[static_cast<size_t>(y) * image.width + x];
      // A red pixel half covered has r = 0.5 and a = 0.5 and is written as 255, 0, 0, 128. With
      // zero alpha the divisor is 1, which avoids dividing by zero.
      double a = p.a > 0 ? p.a : 1;  // undo the premultiplication
      row[x * 4] = Byte(p.r / a);
      row[x * 4 + 1] = Byte(p.g / a);
      row[x * 4 + 2] = Byte(p.b / a);
      row[x * 4 + 3] = Byte(p.a);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

// The PNG is written beside the target and renamed only when complete, so a failure leaves an
// existing file at path as it was.
bool WritePng(const Image& image, const std::string& path) {
  std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return Fail(std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The row buffer belongs to this frame, not to WriteRows, so a jump out of libpng passes over no
  // destructor.
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
  bool ok = png && info && WriteRows(png, info, file, image, row.data());
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show only here. It has to come
  // before the rename.
  if (std::fclose(file) != 0) ok = false;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return Fail("cannot write the PNG");
  }
  return true;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when reading or writing failed and 0 when the PNG is in
// place.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: taviro_icon_png ICON.ico SIZE OUT.png\n");
    return 2;
  }
  // Text that is no number gives 0, which the range test refuses.
  int size = std::atoi(argv[2]);
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "taviro_icon_png: SIZE is from 1 to 1024\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    Fail("cannot open the icon file");
    return 1;
  }
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image icon;
  if (!ReadIcon(file, &icon)) return 1;
  return WritePng(Scale(icon, size), argv[3]) ? 0 : 1;
}

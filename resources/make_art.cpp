// Draws the tool bar glyphs (toolbar.bmp) and the program icon (taviro.ico) of taviro.rc.
//   taviro_make_art OUTPUT_DIR
// The files it writes are kept in resources/; run it again only to change the pictures.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The 16 colours of a VGA display, in their usual index order.
constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
enum Colour : uint8_t {
  kBlack = 0,
  kDarkRed = 1,
  kDarkGreen = 2,
  kOlive = 3,
  kNavy = 4,
  kTeal = 6,
  kSilver = 7,
  kGrey = 8,
  kRed = 9,
  kGreen = 10,
  kYellow = 11,
  kBlue = 12,
  kCyan = 14,
  kWhite = 15
};

struct Image {
  int width, height;
  std::vector<uint8_t> pixels;  // colour indices, top row first
  Image(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint8_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPINFOHEADER, the palette and the 4-bit rows (bottom row first, padded to 4 bytes).
void PutDib(std::vector<uint8_t>& out, const Image& image, int headerHeight, uint32_t imageSize) {
  Put32(out, 40);
  Put32(out, uint32_t(image.width));
  Put32(out, uint32_t(headerHeight));
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
  for (const auto& c : kPalette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    out.push_back(0);
  }
  int rowBytes = ((image.width * 4 + 31) / 32) * 4;
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(size_t(rowBytes), 0);
    for (int x = 0; x < image.width; ++x) {
      uint8_t v = image.pixels[size_t(y) * image.width + x];
      row[size_t(x / 2)] |= (x % 2 == 0) ? uint8_t(v << 4) : v;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// A filled triangle 5 wide and 9 high with its tip at column tipX, pointing left (dir -1) or
// right (dir +1), rows top..top+8. Disabled glyphs take every other pixel only.
void Triangle(Image& image, int originX, int tipX, int top, int dir, bool disabled) {
  for (int k = 0; k < 5; ++k) {
    int x = tipX - dir * k;
    for (int y = top + 4 - k; y <= top + 4 + k; ++y) {
      if (disabled && (x + y) % 2 != 0) continue;
      image.At(originX + x, y) = disabled ? kGrey : kBlack;
    }
  }
}

std::vector<uint8_t> ToolBarBitmap() {
  Image image(128, 16, kWhite);
  constexpr int kTop = 3;  // rows 3..11: the triangles sit in the middle of the 16 rows
  for (int glyph = 0; glyph < 8; ++glyph) {
    int originX = glyph * 16;
    bool disabled = glyph % 2 == 1;
    switch (glyph / 2) {
      case 0:  // First: two triangles pointing left
        Triangle(image, originX, 3, kTop, -1, disabled);
        Triangle(image, originX, 8, kTop, -1, disabled);
        break;
      case 1:  // Previous
        Triangle(image, originX, 5, kTop, -1, disabled);
        break;
      case 2:  // Next
        Triangle(image, originX, 10, kTop, 1, disabled);
        break;
      case 3:  // Last: two triangles pointing right
        Triangle(image, originX, 7, kTop, 1, disabled);
        Triangle(image, originX, 12, kTop, 1, disabled);
        break;
    }
  }
  std::vector<uint8_t> dib;
  PutDib(dib, image, image.height, 64 * 16);
  std::vector<uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  Put32(file, uint32_t(14 + dib.size()));
  Put32(file, 0);
  Put32(file, 14 + 40 + 64);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// A framed landscape picture with a magnifying glass over its corner: a picture viewer.
std::vector<uint8_t> ProgramIcon() {
  Image image(32, 32, kBlack);
  std::vector<bool> opaque(32 * 32, false);
  auto paint = [&](int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
    image.At(x, y) = colour;
    opaque[size_t(y) * 32 + x] = true;
  };
  // Frame: black outline, olive wood, then the picture.
  for (int y = 3; y <= 26; ++y) {
    for (int x = 1; x <= 28; ++x) {
      bool edge = y == 3 || y == 26 || x == 1 || x == 28;
      bool wood = y <= 5 || y >= 24 || x <= 3 || x >= 26;
      paint(x, y, edge ? kBlack : wood ? kOlive : kCyan);
    }
  }
  // Sun.
  for (int y = 7; y <= 11; ++y) {
    for (int x = 19; x <= 23; ++x) {
      int dx = x - 21, dy = y - 9;
      if (dx * dx + dy * dy <= 5) paint(x, y, kYellow);
    }
  }
  // Hills: a dark one behind a light one.
  for (int x = 4; x <= 25; ++x) {
    int back = 15 + (x - 11) * (x - 11) / 12;
    int front = 18 + (x - 20) * (x - 20) / 10;
    for (int y = 6; y <= 23; ++y) {
      if (y >= front)
        paint(x, y, kGreen);
      else if (y >= back)
        paint(x, y, kDarkGreen);
    }
  }
  // Magnifying glass: a ring with a silver lens and a handle down to the right.
  for (int y = 14; y <= 30; ++y) {
    for (int x = 14; x <= 31; ++x) {
      int dx = x - 21, dy = y - 21;
      int d = dx * dx + dy * dy;
      if (d <= 12)
        paint(x, y, (dx + dy) < -2 ? kWhite : kSilver);
      else if (d <= 22)
        paint(x, y, d <= 17 ? kNavy : kBlack);
    }
  }
  for (int i = 0; i < 6; ++i) {
    paint(25 + i, 25 + i, kDarkRed);
    paint(26 + i, 25 + i, kRed);
    paint(25 + i, 26 + i, kBlack);
  }
  (void)kTeal;
  (void)kBlue;

  const uint32_t xorSize = 16 * 32, andSize = 4 * 32;
  std::vector<uint8_t> dib;
  PutDib(dib, image, 64, xorSize + andSize);  // an icon's height counts both masks
  for (int y = 31; y >= 0; --y) {
    uint8_t row[4] = {0, 0, 0, 0};
    for (int x = 0; x < 32; ++x) {
      if (!opaque[size_t(y) * 32 + x]) row[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    dib.insert(dib.end(), row, row + 4);
  }
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);  // an icon
  Put16(file, 1);  // one image
  file.push_back(32);
  file.push_back(32);
  file.push_back(16);
  file.push_back(0);
  Put16(file, 1);
  Put16(file, 4);
  Put32(file, uint32_t(dib.size()));
  Put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    std::fprintf(stderr, "taviro_make_art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: taviro_make_art OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok =
      Write(dir + "/toolbar.bmp", ToolBarBitmap()) && Write(dir + "/taviro.ico", ProgramIcon());
  return ok ? 0 : 1;
}

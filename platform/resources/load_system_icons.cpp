// The system icons of message boxes and windows, drawn as classic 32 x 32 pixel art.
#include "platform/resources/icon_data.h"

#include <cmath>

namespace taviro::res {
namespace {

constexpr int kSize = 32;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kYellow = 0xFFFF00,
                   kBlue = 0x0000FF, kNavy = 0x000080, kGrey = 0x808080, kSilver = 0xC0C0C0;

struct Canvas {
  std::vector<uint32_t> rgb = std::vector<uint32_t>(kSize * kSize, 0);
  std::vector<uint8_t> clear = std::vector<uint8_t>(kSize * kSize, 1);
  void Set(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    rgb[y * kSize + x] = colour;
    clear[y * kSize + x] = 0;
  }
  void Box(int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, colour);
  }
  // A filled disc with a one-pixel outline, centred at (cx, cy).
  void Disc(double cx, double cy, double radius, uint32_t fill, uint32_t outline) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= radius - 1)
          Set(x, y, fill);
        else if (d <= radius)
          Set(x, y, outline);
      }
  }
  // Rows of a glyph: '#' takes the colour, other characters leave the pixel alone.
  void Glyph(int left, int top, const char* const* rows, int count, uint32_t colour) {
    for (int r = 0; r < count; ++r)
      for (int c = 0; rows[r][c]; ++c)
        if (rows[r][c] == '#') Set(left + c, top + r, colour);
  }
};

const char* const kQuestion[] = {
    "  ######  ", " ######## ", "###    ###", "###    ###", "       ###",
    "      ### ", "     ###  ", "    ###   ", "    ###   ", "    ###   ",
    "          ", "    ###   ", "    ###   ",
};
const char* const kBang[] = {
    "###", "###", "###", "###", "###", "###", " # ", " # ", "   ", "###", "###",
};
const char* const kInfo[] = {
    " ### ", " ### ", "     ", "#### ", " ### ", " ### ", " ### ", " ### ", " ### ", "#####",
};

// A speech balloon: a white disc with a tail to the lower left.
void Balloon(Canvas& c) {
  c.Disc(17, 13, 13, kWhite, kBlack);
  for (int i = 0; i < 6; ++i) {
    c.Set(8 - i, 23 + i, kBlack);
    for (int x = 9 - i; x < 11; ++x) c.Set(x, 23 + i, i == 5 ? kBlack : kWhite);
  }
}

HICON Draw(int id) {
  Canvas c;
  switch (id) {
    case 32512: {  // IDI_APPLICATION: a window with a blue caption
      c.Box(2, 4, 30, 28, kBlack);
      c.Box(3, 5, 29, 27, kWhite);
      c.Box(3, 5, 29, 9, kNavy);
      c.Box(25, 6, 28, 8, kSilver);
      c.Box(4, 28, 31, 29, kGrey);
      c.Box(30, 5, 31, 29, kGrey);
      break;
    }
    case 32513: {  // IDI_HAND: a red disc with a white cross
      c.Disc(16, 16, 15, kRed, kBlack);
      for (int i = 0; i < 13; ++i)
        for (int w = -1; w <= 1; ++w) {
          c.Set(10 + i + w, 10 + i, kWhite);
          c.Set(22 - i + w, 10 + i, kWhite);
        }
      break;
    }
    case 32514: {  // IDI_QUESTION: a balloon with a blue question mark
      Balloon(c);
      c.Glyph(12, 7, kQuestion, 13, kBlue);
      break;
    }
    case 32515: {  // IDI_EXCLAMATION: a yellow triangle with an exclamation mark
      for (int y = 2; y < 30; ++y) {
        int half = (y - 2) / 2 + 1;
        for (int x = 16 - half; x < 16 + half; ++x)
          c.Set(x, y, (x == 16 - half || x == 15 + half || y == 29) ? kBlack : kYellow);
      }
      c.Glyph(14, 12, kBang, 11, kBlack);
      break;
    }
    case 32516: {  // IDI_ASTERISK: a balloon with a blue "i"
      Balloon(c);
      c.Glyph(15, 6, kInfo, 10, kBlue);
      break;
    }
    default:
      return nullptr;
  }
  return MakeIcon(kSize, kSize, c.rgb, c.clear, true);
}

}  // namespace

HICON SystemIcon(int id) {
  static HICON icons[5] = {};
  if (id < 32512 || id > 32516) return nullptr;
  HICON& icon = icons[id - 32512];
  if (icon == nullptr) icon = Draw(id);
  return icon;
}

}  // namespace taviro::res

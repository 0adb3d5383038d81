// HALFTONE stretching as a box filter: every destination pixel averages the source area it
// covers, each source pixel weighted by the part of it that lies under the destination pixel.
// Shrinking a large picture so keeps its detail as an even colour instead of dropping rows and
// columns; enlarging gives each destination pixel the mix of the (at most two) source pixels
// under it. Integer weights keep the sums exact.
#include "platform/gdi/objects.h"

#include <new>
#include <vector>

namespace taviro::gdi {
namespace {

// The source pixels under each destination pixel of one axis: destination pixel i covers
// [i * source, (i + 1) * source) and source pixel j covers [j * dest, (j + 1) * dest), both in
// units of 1 / (source * dest) of the whole span, so the weights of one pixel sum to source.
struct Axis {
  std::vector<int> first;  // per destination pixel: index of its first source pixel
  std::vector<int> start;  // per destination pixel: its first weight in weights
  std::vector<uint32_t> weights;
};

bool MakeAxis(int dest, int source, int from, int to, Axis* axis) {
  try {
    axis->first.resize(static_cast<size_t>(to - from));
    axis->start.resize(static_cast<size_t>(to - from) + 1);
    axis->weights.clear();
    axis->weights.reserve(static_cast<size_t>(to - from) * 3);
    for (int i = from; i < to; ++i) {
      long long begin = static_cast<long long>(i) * source;
      long long end = begin + source;
      int j0 = static_cast<int>(begin / dest);
      int j1 = static_cast<int>((end - 1) / dest);
      axis->first[static_cast<size_t>(i - from)] = j0;
      axis->start[static_cast<size_t>(i - from)] = static_cast<int>(axis->weights.size());
      for (int j = j0; j <= j1; ++j) {
        long long a = static_cast<long long>(j) * dest, b = a + dest;
        long long covered = (b < end ? b : end) - (a > begin ? a : begin);
        axis->weights.push_back(static_cast<uint32_t>(covered));
      }
    }
    axis->start[static_cast<size_t>(to - from)] = static_cast<int>(axis->weights.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Source pixels outside the source's bounds repeat its edge pixels.
inline int Clamp(int v, int low, int high) {
  return v < low ? low : (v >= high ? high - 1 : v);
}

// Colours of the display's device values, as the screen shows them now.
struct RgbOf {
  bool direct = false;  // 24 and 32 bits: the value is the colour
  uint32_t table[256] = {};
  explicit RgbOf(int bits) {
    direct = bits == 24 || bits == 32;
    if (bits <= 8)
      for (uint32_t v = 0; v < 256; ++v) table[v] = DeviceToRgb(v);
  }
  uint32_t operator()(uint32_t value) const {
    if (direct) return value & 0xFFFFFF;
    if (value < 256) return table[value];
    return DeviceToRgb(value);
  }
};

// Averaged colours to device values of the destination. On a palette display the nearest entry
// of the DC's palette; a small cache keeps photographs from searching it per pixel.
struct ValueOf {
  Dc& dc;
  int bits;
  std::vector<uint32_t> keys, values;
  ValueOf(Dc& d, int b) : dc(d), bits(b) {
    if (bits == 8) {
      keys.assign(1 << 16, 0xFFFFFFFFu);
      values.assign(1 << 16, 0);
    }
  }
  uint32_t operator()(uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (bits == 24 || bits == 32) return rgb;
    if (bits != 8) return DeviceValue(RGB(r, g, b));
    size_t slot = ((rgb * 2654435761u) >> 16) & 0xFFFF;
    if (keys[slot] != rgb) {
      keys[slot] = rgb;
      values[slot] = NearestPaletteValue(dc.state.palette, r, g, b);
    }
    return values[slot];
  }
};

}  // namespace

bool HalftoneStretch(Dc& dest, Surface& to, POINT d, int width, int height, RECT box,
                     const SourcePixels& from, RECT sourceClip, POINT s, int sourceWidth,
                     int sourceHeight, uint32_t code, uint32_t pattern, uint32_t mask) {
  if (Empty(box) || Empty(sourceClip)) return true;
  Axis across, down;
  if (!MakeAxis(width, sourceWidth, box.left - d.x, box.right - d.x, &across) ||
      !MakeAxis(height, sourceHeight, box.top - d.y, box.bottom - d.y, &down))
    return false;
  int columns = box.right - box.left;
  std::vector<uint64_t> sums;  // red, green, blue of each destination pixel of one row
  std::vector<uint32_t> rowSums, narrowRow;
  int clipWidth = sourceClip.right - sourceClip.left;
  try {
    sums.resize(static_cast<size_t>(columns) * 3);
    rowSums.resize(static_cast<size_t>(columns) * 3);
    if (from.narrow) narrowRow.resize(static_cast<size_t>(clipWidth));
  } catch (const std::bad_alloc&) {
    return false;
  }
  RgbOf rgbOf(DisplayBits());
  ValueOf valueOf(dest, DisplayBits());
  uint64_t total = static_cast<uint64_t>(sourceWidth) * static_cast<uint64_t>(sourceHeight);
  for (LONG ty = box.top; ty < box.bottom; ++ty) {
    size_t row = static_cast<size_t>(ty - box.top);
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = down.start[row]; k < down.start[row + 1]; ++k) {
      int sy =
          Clamp(s.y + down.first[row] + (k - down.start[row]), sourceClip.top, sourceClip.bottom);
      const uint32_t* in =
          from.Row(sy, sourceClip.left, clipWidth, narrowRow.data()) - sourceClip.left;
      // One source row filtered across: sums of at most 255 x sourceWidth per channel.
      for (int c = 0; c < columns; ++c) {
        uint32_t r = 0, g = 0, b = 0;
        int base = s.x + across.first[static_cast<size_t>(c)];
        int w0 = across.start[static_cast<size_t>(c)],
            w1 = across.start[static_cast<size_t>(c) + 1];
        for (int w = w0; w < w1; ++w) {
          int sx = Clamp(base + (w - w0), sourceClip.left, sourceClip.right);
          uint32_t colour = rgbOf(in[sx]);
          uint32_t weight = across.weights[static_cast<size_t>(w)];
          r += ((colour >> 16) & 0xFF) * weight;
          g += ((colour >> 8) & 0xFF) * weight;
          b += (colour & 0xFF) * weight;
        }
        rowSums[3 * c] = r;
        rowSums[3 * c + 1] = g;
        rowSums[3 * c + 2] = b;
      }
      uint64_t weight = down.weights[static_cast<size_t>(k)];
      for (size_t i = 0; i < sums.size(); ++i) sums[i] += rowSums[i] * weight;
    }
    uint32_t* out = to.pixels.data() + static_cast<size_t>(ty) * to.width + box.left;
    for (int c = 0; c < columns; ++c) {
      uint32_t r = static_cast<uint32_t>((sums[3 * c] + total / 2) / total);
      uint32_t g = static_cast<uint32_t>((sums[3 * c + 1] + total / 2) / total);
      uint32_t b = static_cast<uint32_t>((sums[3 * c + 2] + total / 2) / total);
      uint32_t value =
          valueOf(PackRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)));
      out[c] = code == 0xCC ? value : TernaryRop(code, pattern, value, out[c]) & mask;
    }
  }
  return true;
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

int SetStretchBltMode(HDC hdc, int mode) {
  Dc* dc = ToDc(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = dc->state.stretchMode;
  dc->state.stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC hdc) {
  Dc* dc = ToDc(hdc);
  return dc ? dc->state.stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  Dc* dc = ToDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.brushOrigin;
  dc->state.brushOrigin = POINT{x, y};
  return TRUE;
}

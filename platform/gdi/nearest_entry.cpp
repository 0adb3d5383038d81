// The candidate lists of the colour cube's cells, filled as colours come.
#include "platform/gdi/nearest_entry.h"

#include <algorithm>
#include <new>

namespace taviro::gdi {
namespace {

inline int Square(int v) {
  return v * v;
}

// Squared distance from value to the nearest and to the farthest of low to low + side - 1.
inline int NearOnAxis(int value, int low, int side) {
  int below = low - value, above = value - (low + side - 1);
  return Square(std::max({below, above, 0}));
}
inline int FarOnAxis(int value, int low, int side) {
  return Square(std::max(value - low, low + side - 1 - value));
}

}  // namespace

bool NearestEntries::Reset(const uint32_t* colours, int count) {
  distinct_.count = 0;
  cellFirst_.clear();
  blockFirst_.clear();
  pool_.clear();
  if (colours == nullptr || count <= 0 || count > 256) return false;
  for (int i = 0; i < count; ++i) {
    red_[i] = static_cast<int>((colours[i] >> 16) & 0xFF);
    green_[i] = static_cast<int>((colours[i] >> 8) & 0xFF);
    blue_[i] = static_cast<int>(colours[i] & 0xFF);
    bool seen = false;
    for (int k = 0; k < distinct_.count && !seen; ++k) {
      seen = distinct_.red[k] == red_[i] && distinct_.green[k] == green_[i] &&
             distinct_.blue[k] == blue_[i];
    }
    if (seen) continue;
    distinct_.red[distinct_.count] = red_[i];
    distinct_.green[distinct_.count] = green_[i];
    distinct_.blue[distinct_.count] = blue_[i];
    distinct_.index[distinct_.count++] = i;
  }
  try {
    cellFirst_.assign(kCells, kUnfilled);
    blockFirst_.assign(kBlocks, kUnfilled);
    pool_.reserve(size_t{1} << 16);
    wholeList_ = 0;
    for (int k = 0; k < distinct_.count; ++k)
      pool_.push_back(static_cast<uint32_t>(distinct_.index[k]));
    if (distinct_.count == 1) pool_.push_back(pool_.back());  // two at least, as every list
    pool_.push_back(kEnd);
  } catch (const std::bad_alloc&) {
    distinct_.count = 0;
    cellFirst_.clear();
    blockFirst_.clear();
    pool_.clear();
    return false;
  }
  return true;
}

uint32_t NearestEntries::AddList(const Colours& from, int lowRed, int lowGreen, int lowBlue,
                                 int side) {
  // No colour of the box is farther from its nearest entry than bound, so an entry whose least
  // distance to the box is beyond bound is never the nearest to any of them.
  int near[256];
  int bound = 1 << 30;
  for (int k = 0; k < from.count; ++k) {
    near[k] = NearOnAxis(from.red[k], lowRed, side) + NearOnAxis(from.green[k], lowGreen, side) +
              NearOnAxis(from.blue[k], lowBlue, side);
    int far = FarOnAxis(from.red[k], lowRed, side) + FarOnAxis(from.green[k], lowGreen, side) +
              FarOnAxis(from.blue[k], lowBlue, side);
    bound = std::min(bound, far);
  }
  // Past the limit a box is searched in full rather than given a list of its own.
  if (pool_.size() > kPoolLimit) return wholeList_;
  size_t first = pool_.size();
  try {
    for (int k = 0; k < from.count; ++k) {
      if (near[k] <= bound)
        pool_.push_back(static_cast<uint32_t>(near[k]) << 8 | static_cast<uint32_t>(from.index[k]));
    }
    std::sort(pool_.begin() + static_cast<std::ptrdiff_t>(first), pool_.end());
    // Nearest measures the first two without looking: a single candidate is given twice.
    if (pool_.size() == first + 1) pool_.push_back(pool_.back());
    pool_.push_back(kEnd);
  } catch (const std::bad_alloc&) {
    pool_.resize(first);
    return wholeList_;
  }
  return static_cast<uint32_t>(first);
}

uint32_t NearestEntries::Fill(uint32_t cell) {
  int red = static_cast<int>(cell & 31), green = static_cast<int>((cell >> 5) & 31),
      blue = static_cast<int>(cell >> 10);
  // The cell's candidates are among those of the block of 4 x 4 x 4 cells it lies in: an entry
  // that can be nearest to a colour of the cell can be so in the block.
  uint32_t block = static_cast<uint32_t>((blue >> 2) << 6 | (green >> 2) << 3 | (red >> 2));
  uint32_t first = blockFirst_[block];
  if (first == kUnfilled) {
    first = AddList(distinct_, (red >> 2) * 32, (green >> 2) * 32, (blue >> 2) * 32, 32);
    blockFirst_[block] = first;
  }
  Colours candidates;
  candidates.count = 0;
  for (const uint32_t* p = pool_.data() + first; *p != kEnd; ++p) {
    int index = static_cast<int>(*p & 0xFF);
    candidates.red[candidates.count] = red_[index];
    candidates.green[candidates.count] = green_[index];
    candidates.blue[candidates.count] = blue_[index];
    candidates.index[candidates.count++] = index;
  }
  return cellFirst_[cell] = AddList(candidates, red * 8, green * 8, blue * 8, 8);
}

}  // namespace taviro::gdi

// The nearest palette entry for many colours in a row, as a stretch on a palette display asks
// for one per destination pixel. The colour cube is cut into cells of 8 x 8 x 8 colours, keyed
// by the top 5 bits of each channel (blue high, red low). The first colour that falls in a cell
// gives the cell the entries that can be nearest to any of its colours; a search then measures
// those alone, in order of their least distance to the cell, and stops at the first one that
// cannot come nearer than the best so far. The answer is that of a search of the whole palette:
// the least squared distance, the lowest index among equals.
//
// A record of the caller's: cells are filled as colours come, so two stretches on two threads
// each keep their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace taviro::gdi {

class NearestEntries {
 public:
  // Takes count colours (0x00RRGGBB), at most 256, and forgets the cells of any before. False
  // for none or more than 256, or when memory runs out: Nearest must not be called then.
  bool Reset(const uint32_t* colours, int count);
  // Index of the colour nearest to r, g, b (0 to 255 each).
  int Nearest(int r, int g, int b) {
    uint32_t cell = static_cast<uint32_t>((b >> 3) << 10 | (g >> 3) << 5 | (r >> 3));
    uint32_t first = cellFirst_[cell];
    if (first == kUnfilled) first = Fill(cell);
    const uint32_t* candidate = pool_.data() + first;
    // Each candidate: its least distance to the cell above bit 8, its colour's index below. A
    // colour's distance is weighed the same way, so that the least of them is the nearest entry
    // and among equals the one of the lowest index. The first two are measured without a
    // question (a list holds two at least), which is most often all it takes; the search goes
    // on while a candidate could come as near, and kEnd is beyond every distance.
    uint32_t best = std::min(Weighed(candidate[0], r, g, b), Weighed(candidate[1], r, g, b));
    for (candidate += 2; *candidate <= (best | 0xFF); ++candidate)
      best = std::min(best, Weighed(*candidate, r, g, b));
    return static_cast<int>(best & 0xFF);
  }

 private:
  // The squared distance of the candidate's colour to r, g, b above bit 8, its index below.
  uint32_t Weighed(uint32_t candidate, int r, int g, int b) const {
    uint32_t index = candidate & 0xFF;
    int dr = red_[index] - r, dg = green_[index] - g, db = blue_[index] - b;
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db) << 8 | index;
  }

  static constexpr uint32_t kUnfilled = 0xFFFFFFFFu;
  static constexpr uint32_t kEnd = 0xFFFFFFFFu;  // above any packed candidate
  static constexpr int kCells = 1 << 15;
  // Beyond this many candidates in all, a cell takes the whole list of distinct colours.
  static constexpr size_t kPoolLimit = size_t{1} << 21;

  static constexpr int kBlocks = 1 << 9;  // blocks of 4 x 4 x 4 cells

  // Colours side by side, for the loops over them.
  struct Colours {
    int red[256], green[256], blue[256];
    int index[256];
    int count;
  };

  // Gives the cell its candidates (from those of its block) and returns where they start.
  uint32_t Fill(uint32_t cell);
  // Appends the list of those of from that can be nearest to a colour of the box of side^3
  // colours from low; where it starts.
  uint32_t AddList(const Colours& from, int lowRed, int lowGreen, int lowBlue, int side);

  int red_[256] = {}, green_[256] = {}, blue_[256] = {};  // every colour by its index
  // Distinct colours only, each with the lowest index it has: a later equal entry never wins.
  Colours distinct_{};
  std::vector<uint32_t> cellFirst_;   // per cell: where its candidates start in pool_
  std::vector<uint32_t> blockFirst_;  // per block: likewise
  std::vector<uint32_t> pool_;        // candidate lists, each ended by kEnd
  uint32_t wholeList_ = 0;            // the list of every distinct colour, at distance 0
};

}  // namespace taviro::gdi

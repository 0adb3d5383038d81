// GIF files for the tests and the fuzz seeds: the screen and image descriptors from their fields,
// data in sub-blocks, a writer of variable-width codes and a plain LZW compressor.
#pragma once

#include "tests/support/bytes.h"

// Signature and logical screen descriptor, then the global colour table when `table` is not
// empty. A table of 3 * 2^(n+1) bytes gets n as its size in the flags.
Bytes GifScreen(int width, int height, const Bytes& table, const char* signature = "GIF89a");

struct GifImage {
  int left = 0, top = 0, width = 1, height = 1;
  bool interlaced = false;
  Bytes localTable;  // empty: none
  int codeSize = 2;
};

// Image descriptor, local colour table and the code size byte.
void PutGifImage(Bytes& out, const GifImage& image);

// Data in sub-blocks of at most 255 bytes, with or without the terminator.
void PutSubBlocks(Bytes& out, const Bytes& data, bool terminator = true);

// Packs codes least significant bit first, widening them as a decoder expects: after each code
// that adds a table entry, the width grows when the table reaches 2^width (up to 12 bits).
class GifCodeWriter {
 public:
  explicit GifCodeWriter(int codeSize) : codeSize_(codeSize) { Reset(); }

  // A code that adds no entry: a clear code, the end code or the first code after a clear.
  void Put(int code, bool addsEntry = true);
  void Clear();
  void End() { Put((1 << codeSize_) + 1, false); }
  // The packed bytes, the last partial byte included.
  Bytes Data() const;
  int width() const { return width_; }

 private:
  void Reset();
  int codeSize_;
  int width_ = 0;
  int next_ = 0;
  Bytes bytes_;
  uint8_t current_ = 0;
  int bits_ = 0;
};

// The packed codes of the pixels (each below 2^codeSize): a clear code, the codes of a plain
// LZW compression that clears the table when it is full, and the end code.
Bytes CompressLzw(const Bytes& pixels, int codeSize);

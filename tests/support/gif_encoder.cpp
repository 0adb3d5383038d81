/*
 * Builds GIF files piece by piece: the screen header, image headers and sub-blocks are appended as
 * bytes, while GifCodeWriter packs codes of growing width into a bit stream. CompressLzw drives
 * that writer to encode pixels, and PutSubBlocks cuts such data into the lengths the format
 * allows. The writer counts table entries as a decoder would, so both change the code width at the
 * same code.
 */
#include "tests/support/gif_encoder.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The size field of a colour table: n where the table holds 2^(n+1) entries.
uint8_t TableSizeBits(const Bytes& table) {
  // Compares bytes at 3 per entry: 12 bytes are 4 entries and give 1. Five entries give 2, which
  // announces 8, so a table should come with a power of two entries.
  uint8_t n = 0;
  while (n < 7 && (size_t{3} << (n + 1)) < table.size()) ++n;
  return n;
}

}  // namespace

Bytes GifScreen(int width, int height, const Bytes& table, const char* signature) {
  // Takes exactly 6 characters, so the signature must have at least that many.
  Bytes out(signature, signature + 6);
  PutLe16(out, static_cast<uint32_t>(width));
  PutLe16(out, static_cast<uint32_t>(height));
  out.push_back(table.empty() ? 0 : static_cast<uint8_t>(0x80 | TableSizeBits(table)));
  out.push_back(0);  // background
  out.push_back(0);  // aspect
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

void PutGifImage(Bytes& out, const GifImage& image) {
  out.push_back(0x2C);
  PutLe16(out, static_cast<uint32_t>(image.left));
  PutLe16(out, static_cast<uint32_t>(image.top));
  PutLe16(out, static_cast<uint32_t>(image.width));
  PutLe16(out, static_cast<uint32_t>(image.height));
  int flags = image.interlaced ? 0x40 : 0;
  if (!image.localTable.empty()) flags |= 0x80 | TableSizeBits(image.localTable);
  out.push_back(static_cast<uint8_t>(flags));
  out.insert(out.end(), image.localTable.begin(), image.localTable.end());
  out.push_back(static_cast<uint8_t>(image.codeSize));
}

void PutSubBlocks(Bytes& out, const Bytes& data, bool terminator) {
  // A length has to fit in one byte: 600 bytes become blocks of 255, 255 and 90. Empty data leaves
  // only the terminator.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t length = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<long>(at),
               data.begin() + static_cast<long>(at + length));
  }
  if (terminator) out.push_back(0);
}

// Packs the code lowest bit first, then counts the decoder's new entry if there is one. With code
// size 2 the width starts at 3 and next_ at 6; the second added entry makes next_ 8, so the code
// after it has 4 bits. The width stops at 12.
void GifCodeWriter::Put(int code, bool addsEntry) {
  for (int i = 0; i < width_; ++i) {
    if (code & (1 << i)) current_ |= static_cast<uint8_t>(1 << bits_);
    if (++bits_ == 8) {
      bytes_.push_back(current_);
      current_ = 0;
      bits_ = 0;
    }
  }
  if (addsEntry && next_ < 4096) {
    ++next_;
    if (next_ == (1 << width_) && width_ < 12) ++width_;
  }
}

void GifCodeWriter::Clear() {
  // Written before the reset, as the decoder still reads this code at the old width.
  Put(1 << codeSize_, false);
  Reset();
}

Bytes GifCodeWriter::Data() const {
  Bytes data = bytes_;
  // The last, partly filled byte goes out with zeros in its upper bits; the writer itself is
  // unchanged.
  if (bits_ > 0) data.push_back(current_);
  return data;
}

void GifCodeWriter::Reset() {
  width_ = codeSize_ + 1;
  // The two codes after the pixel values are the clear and end codes: with code size 2 they are 4
  // and 5, and entries start at 6.
  next_ = (1 << codeSize_) + 2;
}

// Extends the current string as long as the table knows it, then writes its code. Pixels 1, 1, 1
// at code size 2 give clear 4, then 1, then 6 for the pair just entered, then the end code. Each
// pixel must be below 1 << codeSize.
Bytes CompressLzw(const Bytes& pixels, int codeSize) {
  GifCodeWriter writer(codeSize);
  writer.Clear();
  // Handled apart, since there is no first pixel to start a prefix from.
  if (pixels.empty()) {
    writer.End();
    return writer.Data();
  }
  // The compressor's table runs one entry ahead of the decoder's: it adds the string it could
  // not extend as it writes the prefix's code, the decoder when it reads the code after.
  std::map<std::pair<int, int>, int> table;
  int next = (1 << codeSize) + 2;
  bool first = true;  // the first code after a clear adds no entry for the decoder
  int prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    auto key = std::make_pair(prefix, static_cast<int>(pixels[i]));
    auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    writer.Put(prefix, !first);
    first = false;
    if (next < 4096) {
      table[key] = next++;
    } else {
      // The table is full. The prefix is already written, so both sides start afresh, and the
      // current pixel begins the next string.
      writer.Clear();
      table.clear();
      next = (1 << codeSize) + 2;
      first = true;
    }
    prefix = pixels[i];
  }
  // The loop writes a string only when the next pixel breaks it, so the last one is still pending
  // here.
  writer.Put(prefix, !first);
  writer.End();
  return writer.Data();
}

#include "tests/support/img_encoder.h"

#include <algorithm>

namespace {

void PutBigWord(Bytes& bytes, int value) {
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}

}  // namespace

Bytes PlaneBytes(const std::vector<int>& row, int planes) {
  size_t lineBytes = (row.size() + 7) / 8;
  Bytes out(lineBytes * planes, 0);
  for (int k = 0; k < planes; ++k) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] >> k & 1) out[k * lineBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return out;
}

void EncodePlane(const uint8_t* plane, size_t size, int patternLength, Bytes& out,
                 RecordCounts& counts) {
  size_t i = 0;
  while (i < size) {
    size_t solid = 0;
    if (plane[i] == 0x00 || plane[i] == 0xFF) {
      while (i + solid < size && plane[i + solid] == plane[i] && solid < 127) ++solid;
    }
    size_t repeats = 0;
    size_t n = static_cast<size_t>(patternLength);
    while (i + (repeats + 1) * n <= size && repeats < 255 &&
           std::equal(plane + i, plane + i + n, plane + i + repeats * n)) {
      ++repeats;
    }
    if (repeats >= 2 && repeats * n > solid) {
      out.push_back(0x00);
      out.push_back(static_cast<uint8_t>(repeats));
      out.insert(out.end(), plane + i, plane + i + n);
      i += repeats * n;
      ++counts.patterns;
    } else if (solid > 0) {
      out.push_back(static_cast<uint8_t>((plane[i] ? 0x80 : 0x00) | solid));
      i += solid;
      ++counts.solids;
    } else {
      size_t count = 0;
      while (i + count < size && count < 255 && plane[i + count] != 0x00 &&
             plane[i + count] != 0xFF) {
        ++count;
      }
      out.push_back(0x80);
      out.push_back(static_cast<uint8_t>(count));
      out.insert(out.end(), plane + i, plane + i + count);
      i += count;
      ++counts.bitStrings;
    }
  }
}

Bytes EncodeImg(const std::vector<std::vector<int>>& rows, int planes, int patternLength,
                RecordCounts& counts) {
  int width = static_cast<int>(rows[0].size());
  Bytes out;
  for (int word : {1, 8, planes, patternLength, 85, 85, width, static_cast<int>(rows.size())}) {
    PutBigWord(out, word);
  }
  size_t lineBytes = (rows[0].size() + 7) / 8;
  for (size_t y = 0; y < rows.size();) {
    size_t same = 1;
    while (y + same < rows.size() && rows[y + same] == rows[y] && same < 255) ++same;
    if (same > 1) {
      out.insert(out.end(), {0x00, 0x00, 0xFF, static_cast<uint8_t>(same)});
      ++counts.replications;
    }
    Bytes line = PlaneBytes(rows[y], planes);
    for (int k = 0; k < planes; ++k) {
      EncodePlane(line.data() + k * lineBytes, lineBytes, patternLength, out, counts);
    }
    y += same;
  }
  return out;
}

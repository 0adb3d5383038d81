/*
 * Encodes rows of palette indices as scan-line records and puts a header before them. EncodeImg
 * groups equal rows, splits one row of each group into bit planes with PlaneBytes and has
 * EncodePlane pick the records. The Put functions append bytes without checking ranges, so their
 * callers keep counts within limits.
 */
#include "tests/support/img_encoder.h"

#include <algorithm>

Bytes BuildImg(const ImgFile& file) {
  Bytes out;
  for (uint16_t word : {file.version, file.headerLength, file.planes, file.patternLength,
                        file.pixelWidth, file.pixelHeight, file.lineWidth, file.lineCount}) {
    PutBe16(out, word);
  }
  out.insert(out.end(), file.extension.begin(), file.extension.end());
  // Only ever pads: with headerLength 10 the bare 16 bytes grow to 20, while an extension longer
  // than headerLength says is written whole.
  if (out.size() < 2u * file.headerLength) out.resize(2u * file.headerLength, 0);
  out.insert(out.end(), file.data.begin(), file.data.end());
  return out;
}

Bytes XimgExtension(const std::vector<uint16_t>& levels) {
  Bytes out{'X', 'I', 'M', 'G'};
  PutBe16(out, 0);
  for (uint16_t level : levels) PutBe16(out, level);
  return out;
}

void PutImgReplication(Bytes& out, int count) {
  out.insert(out.end(), {0x00, 0x00, 0xFF, static_cast<uint8_t>(count)});
}

// repeats must not be 0, since 00 00 opens a replication.
void PutImgPatternRun(Bytes& out, const uint8_t* pattern, size_t patternLength, int repeats) {
  out.push_back(0x00);
  out.push_back(static_cast<uint8_t>(repeats));
  out.insert(out.end(), pattern, pattern + patternLength);
}

// The colour takes bit 7, which leaves 1 to 127 for the count: five set bytes give 0x85. A count
// of 0 would give 0x80 or 0x00, which open other records.
void PutImgSolidRun(Bytes& out, bool set, int count) {
  out.push_back(static_cast<uint8_t>((set ? 0x80 : 0x00) | count));
}

void PutImgBitString(Bytes& out, const uint8_t* bytes, int count) {
  out.push_back(0x80);
  out.push_back(static_cast<uint8_t>(count));
  out.insert(out.end(), bytes, bytes + count);
}

Bytes PlaneBytes(const std::vector<int>& row, int planes) {
  size_t lineBytes = (row.size() + 7) / 8;
  Bytes out(lineBytes * planes, 0);
  for (int k = 0; k < planes; ++k) {
    for (size_t x = 0; x < row.size(); ++x) {
      // Row {1, 2} with two planes gives 0x80 in plane 0 and 0x40 in plane 1; index bits from
      // `planes` upward are dropped.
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
    // The first comparison matches the pattern with itself, so a repeat needs 2. With length 2,
    // four zero bytes stay a solid run (4 is not above 4), but 200 become a pattern run, as solid
    // stops at 127.
    if (repeats >= 2 && repeats * n > solid) {
      PutImgPatternRun(out, plane + i, n, static_cast<int>(repeats));
      i += repeats * n;
      ++counts.patterns;
    } else if (solid > 0) {
      PutImgSolidRun(out, plane[i] != 0, static_cast<int>(solid));
      i += solid;
      ++counts.solids;
    } else {
      // plane[i] is neither 0x00 nor 0xFF here, so count reaches at least 1 and the outer loop
      // advances.
      size_t count = 0;
      while (i + count < size && count < 255 && plane[i + count] != 0x00 &&
             plane[i + count] != 0xFF) {
        ++count;
      }
      PutImgBitString(out, plane + i, static_cast<int>(count));
      i += count;
      ++counts.bitStrings;
    }
  }
}

Bytes EncodeImg(const std::vector<std::vector<int>>& rows, int planes, int patternLength,
                RecordCounts& counts) {
  ImgFile file;
  file.planes = static_cast<uint16_t>(planes);
  file.patternLength = static_cast<uint16_t>(patternLength);
  file.pixelHeight = 85;
  file.lineWidth = static_cast<uint16_t>(rows[0].size());
  file.lineCount = static_cast<uint16_t>(rows.size());
  // The first row sets the width for all, so there must be one, and the others must be as long.
  size_t lineBytes = (rows[0].size() + 7) / 8;
  for (size_t y = 0; y < rows.size();) {
    size_t same = 1;
    while (y + same < rows.size() && rows[y + same] == rows[y] && same < 255) ++same;
    if (same > 1) {
      PutImgReplication(file.data, static_cast<int>(same));
      ++counts.replications;
    }
    Bytes line = PlaneBytes(rows[y], planes);
    for (int k = 0; k < planes; ++k) {
      EncodePlane(line.data() + k * lineBytes, lineBytes, patternLength, file.data, counts);
    }
    y += same;
  }
  return BuildImg(file);
}

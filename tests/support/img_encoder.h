// GEM IMG files for the tests, the fuzz seeds, the benchmarks and the samples: a file from the
// fields of its header and its records as stored, the records one by one, and an encoder of
// rows of palette indices that uses every kind of record (line replication, pattern runs, solid
// runs, bit strings).
#pragma once

#include "tests/support/bytes.h"

#include <cstddef>

struct ImgFile {
  uint16_t version = 1;
  uint16_t headerLength = 8;  // in words
  uint16_t planes = 1;
  uint16_t patternLength = 2;
  uint16_t pixelWidth = 85, pixelHeight = 170;  // microns
  uint16_t lineWidth = 8;
  uint16_t lineCount = 1;
  Bytes extension;  // header words after the eight; padded with zeros to headerLength
  Bytes data;       // scan-line records
};

// The eight header words, the extension and the records.
Bytes BuildImg(const ImgFile& file);

// The header extension of an XIMG palette: its mark, the RGB model and the levels (0 to 1000)
// of red, green and blue of each entry in turn.
Bytes XimgExtension(const std::vector<uint16_t>& levels);

// The records, appended to out. A replication makes the next scan line stand for `count` rows.
void PutImgReplication(Bytes& out, int count);
void PutImgPatternRun(Bytes& out, const uint8_t* pattern, size_t patternLength, int repeats);
void PutImgSolidRun(Bytes& out, bool set, int count);  // count bytes of 0xFF or of 0x00
void PutImgBitString(Bytes& out, const uint8_t* bytes, int count);

// How many records of each kind the encoder wrote.
struct RecordCounts {
  int replications = 0, patterns = 0, bitStrings = 0, solids = 0;
};

// The scan line of a row: planes of (width + 7) / 8 bytes, plane 0 holding bit 0.
Bytes PlaneBytes(const std::vector<int>& row, int planes);

// Encodes one plane line: solid runs for 0x00 and 0xFF, pattern runs where a pattern repeats,
// bit strings for the rest.
void EncodePlane(const uint8_t* plane, size_t size, int patternLength, Bytes& out,
                 RecordCounts& counts);

// A whole file: the header (pixels of 85 microns), then each run of equal rows as one
// replicated line.
Bytes EncodeImg(const std::vector<std::vector<int>>& rows, int planes, int patternLength,
                RecordCounts& counts);

// A small GEM IMG encoder for the tests, the benchmarks and the samples: rows of palette indices
// into a file that uses every kind of record (line replication, pattern runs, solid runs, bit
// strings).
#pragma once

#include "tests/support/files.h"

#include <vector>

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

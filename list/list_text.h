// A list file's text held whole in memory, split into records in place: the same records, parts
// and limits as the block reader's (record_reader.h), with each part made a NUL-terminated text
// where it lies instead of being copied. And the test a line to be written needs.
#pragma once

#include <cstddef>

// The first CR, LF, "|" or NUL from from on, or end when there is none before it.
const char* FindRecordMark(const char* from, const char* end);
// The same a byte at a time: the form used where the wide one is not built.
const char* FindRecordMarkBytewise(const char* from, const char* end);

// The CRs and LFs among the n bytes at text: each ends a record when the text is read.
size_t CountLineEnds(const char* text, size_t n);

struct TextRecord {
  char* text;  // the path part (tags and path), NUL-terminated
  size_t textLength;
  char* comment;  // the comment part, NUL-terminated; none without a "|"
  size_t commentLength;
  char first;  // the record's first character, NUL for an empty record
};

// Splits off the record at *at, which lies before end, and moves *at past the run of line ends
// after it. Writes a NUL after each part, so end itself must be writable (one byte past the text).
void SplitRecord(char** at, char* end, TextRecord* record);

// Reading a list file's records a block at a time: a record runs up to a CR or LF, and a run of
// line ends separates two records. Its path part runs up to the first "|", its comment part
// after it; characters beyond a part's room are dropped, so an over-long line stays one record,
// and a NUL byte ends the part it is in.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

#include "list/picture_list.h"

struct ListRecord {
  char text[kEntryTextMax];
  size_t textLength;
  char comment[kCommentMax];
  size_t commentLength;
  char first;  // the record's first character, NUL for an empty record
};

class RecordReader {
 public:
  // Reads file from where it stands, blockSize bytes at a time.
  RecordReader(std::FILE* file, size_t blockSize);
  bool Ready() const { return buffer_ != nullptr; }  // false: no memory for the block
  // The next record; false at the end of the file or after a read error.
  bool Next(ListRecord* record);
  bool Failed() const { return failed_; }

 private:
  // Where a record being read stands: in its path or its comment part, and whether a NUL byte
  // ended either.
  struct Parts {
    bool inComment = false;
    bool textCut = false;
    bool commentCut = false;
  };
  bool Fill();  // true when unread bytes are in the block
  // Adds the block's bytes from from to to (within one record) to the record's parts.
  void Take(ListRecord* record, size_t from, size_t to, Parts* parts);

  std::FILE* file_;
  size_t blockSize_;
  std::unique_ptr<char[]> buffer_;
  size_t position_ = 0;
  size_t end_ = 0;
  // Where the next CR, LF, "|" and NUL of the block are (end_ when it has none): each is looked
  // for once.
  size_t nextCr_ = static_cast<size_t>(-1);
  size_t nextLf_ = static_cast<size_t>(-1);
  size_t nextBar_ = static_cast<size_t>(-1);
  size_t nextNul_ = static_cast<size_t>(-1);
  bool failed_ = false;
};

#include "list/record_reader.h"

#include <cstring>
#include <new>

namespace {
constexpr size_t kUnknownPosition = static_cast<size_t>(-1);
}  // namespace

RecordReader::RecordReader(std::FILE* file, size_t blockSize)
    : file_(file), blockSize_(blockSize), buffer_(new (std::nothrow) char[blockSize]) {}

bool RecordReader::Fill() {
  if (position_ < end_) return true;
  if (failed_ || buffer_ == nullptr) return false;
  size_t got = std::fread(buffer_.get(), 1, blockSize_, file_);
  if (got == 0 && std::ferror(file_)) failed_ = true;
  position_ = 0;
  end_ = got;
  nextCr_ = nextLf_ = nextBar_ = nextNul_ = kUnknownPosition;
  return got > 0;
}

namespace {

// The next c at or after from, or end when the block has none after it. A position found before
// is reused while from has not passed it: no c lies between.
size_t Find(const char* block, size_t from, size_t end, char c, size_t* cached) {
  if (*cached != kUnknownPosition && *cached >= from) return *cached;
  const void* hit = std::memchr(block + from, c, end - from);
  *cached = hit != nullptr ? static_cast<size_t>(static_cast<const char*>(hit) - block) : end;
  return *cached;
}

void Append(char* part, size_t* length, size_t room, const char* text, size_t n) {
  size_t take = room - *length < n ? room - *length : n;
  std::memcpy(part + *length, text, take);
  *length += take;
}

}  // namespace

void RecordReader::Take(ListRecord* record, size_t from, size_t to, Parts* parts) {
  const char* block = buffer_.get();
  while (from < to) {
    // A NUL byte of a damaged file ends the part it is in, as it would end the C string.
    size_t nul = Find(block, from, end_, '\0', &nextNul_);
    if (!parts->inComment) {
      size_t bar = Find(block, from, end_, '|', &nextBar_);
      size_t pathEnd = bar < to ? bar : to;
      if (!parts->textCut)
        Append(record->text, &record->textLength, kEntryTextMax, block + from,
               (nul < pathEnd ? nul : pathEnd) - from);
      parts->textCut = parts->textCut || nul < pathEnd;
      if (bar >= to) return;
      parts->inComment = true;
      from = bar + 1;
      continue;
    }
    if (!parts->commentCut)
      Append(record->comment, &record->commentLength, kCommentMax, block + from,
             (nul < to ? nul : to) - from);
    parts->commentCut = parts->commentCut || nul < to;
    return;
  }
}

bool RecordReader::Next(ListRecord* record) {
  if (!Fill()) return false;
  record->textLength = 0;
  record->commentLength = 0;
  const char first = buffer_[position_];
  record->first = first == '\r' || first == '\n' ? '\0' : first;
  Parts parts;
  for (;;) {
    const char* block = buffer_.get();
    size_t lf = Find(block, position_, end_, '\n', &nextLf_);
    size_t cr = Find(block, position_, end_, '\r', &nextCr_);
    if (cr > lf) cr = lf;
    Take(record, position_, cr, &parts);
    position_ = cr;
    if (cr < end_) break;      // the record ends at a line end
    if (!Fill()) return true;  // or at the end of the file
  }
  // The run of line ends, which may reach into the next block.
  for (;;) {
    while (position_ < end_ && (buffer_[position_] == '\r' || buffer_[position_] == '\n'))
      ++position_;
    if (position_ < end_ || !Fill()) break;
  }
  return true;
}

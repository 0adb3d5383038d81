#include "list/list_text.h"

#include "list/picture_list.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsMark(char c) {
  return c == '\r' || c == '\n' || c == '|' || c == '\0';
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

const char* FindRecordMarkBytewise(const char* from, const char* end) {
  while (from < end && !IsMark(*from)) ++from;
  return from;
}

const char* FindRecordMark(const char* from, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: the marks are rare beside path characters.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i bar = _mm_set1_epi8('|');
  const __m128i nul = _mm_setzero_si128();
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, bar), _mm_cmpeq_epi8(bytes, nul)));
    const int found = _mm_movemask_epi8(marks);
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
    from += 16;
  }
#endif
  return FindRecordMarkBytewise(from, end);
}

size_t CountLineEnds(const char* text, size_t n) {
  const char* end = text + n;
  size_t count = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (end - text >= 16) {
    // Each byte lane counts its line ends (a match is -1, taken away), at most 255 of them
    // before the lanes are summed.
    __m128i lanes = zero;
    for (int round = 0; round < 255 && end - text >= 16; ++round, text += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
      lanes =
          _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; text < end; ++text) count += IsLineEnd(*text) ? 1 : 0;
  return count;
}

void SplitRecord(char** at, char* end, TextRecord* record) {
  char* start = *at;
  record->first = IsLineEnd(*start) ? '\0' : *start;
  // The first "|" ends the path part; a NUL ends the part it is in, as it ends a C string.
  char* bar = nullptr;
  char* pathNul = nullptr;
  char* commentNul = nullptr;
  char* mark = start;
  for (;;) {
    mark = const_cast<char*>(FindRecordMark(mark, end));
    if (mark == end || IsLineEnd(*mark)) break;
    if (*mark == '|') {
      if (bar == nullptr) bar = mark;
    } else if (bar == nullptr) {
      if (pathNul == nullptr) pathNul = mark;
    } else if (commentNul == nullptr) {
      commentNul = mark;
    }
    ++mark;
  }
  char* lineEnd = mark;
  char* pathEnd = pathNul != nullptr ? pathNul : bar != nullptr ? bar : lineEnd;
  size_t textLength = static_cast<size_t>(pathEnd - start);
  if (textLength > static_cast<size_t>(kEntryTextMax)) textLength = kEntryTextMax;
  record->text = start;
  record->textLength = textLength;
  record->comment = nullptr;
  record->commentLength = 0;
  if (bar != nullptr) {
    char* comment = bar + 1;
    size_t commentLength =
        static_cast<size_t>((commentNul != nullptr ? commentNul : lineEnd) - comment);
    if (commentLength > static_cast<size_t>(kCommentMax)) commentLength = kCommentMax;
    record->comment = comment;
    record->commentLength = commentLength;
    comment[commentLength] = '\0';  // at most the line end
  }
  start[textLength] = '\0';  // at most the "|" or the line end
  // The run of line ends; the first of them may now be the NUL written over it.
  if (lineEnd < end) ++lineEnd;
  while (lineEnd < end && IsLineEnd(*lineEnd)) ++lineEnd;
  *at = lineEnd;
}

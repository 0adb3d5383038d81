/*
 * Matches file names against wildcard patterns and puts names in order. Both public functions fold
 * bytes through Upper, which changes only a to z, so other bytes compare by their unsigned value
 * whatever the locale. Nothing is kept between calls.
 */
#include "platform/kernel/file_pattern.h"

#include <cstring>
#include <vector>

namespace {

unsigned char Upper(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

bool OnlyStars(const char* text) {
  for (; *text; ++text)
    if (*text != '*') return false;
  return true;
}

}  // namespace

bool MatchFilePattern(const char* pattern, const char* name) {
  const size_t p = std::strlen(pattern);
  const size_t n = std::strlen(name);
  // matches[i * (n + 1) + j]: pattern from i matches name from j. A table instead of
  // backtracking keeps patterns with many stars linear in their size.
  std::vector<char> matches((p + 1) * (n + 1), 0);
  auto at = [&](size_t i, size_t j) -> char& { return matches[i * (n + 1) + j]; };
  at(p, n) = 1;
  for (size_t i = p; i-- > 0;) {
    const char c = pattern[i];
    // With the name used up, "*.*" still matches "README": at i = 1 the rest after the dot is "*",
    // so at(1, 6) is 1. An empty rest counts too, so "README." matches "README".
    at(i, n) = (c == '*' && at(i + 1, n)) || (c == '.' && OnlyStars(pattern + i + 1));
    for (size_t j = n; j-- > 0;) {
      if (c == '*')
        at(i, j) = at(i + 1, j) || at(i, j + 1);
      else if (c == '?')
        at(i, j) = at(i + 1, j + 1);
      else
        at(i, j) = Upper(c) == Upper(name[j]) && at(i + 1, j + 1);
    }
  }
  return at(0, 0) != 0;
}

bool FileNameBefore(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    unsigned char x = Upper(a[i]), y = Upper(b[i]);
    if (x != y) return x < y;
    if (x == 0) break;
  }
  return std::strcmp(a, b) < 0;
}

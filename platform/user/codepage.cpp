// Text from the host arrives as UTF-8; the program's characters are Windows-1252 bytes.
#include "platform/user/window.h"

namespace taviro::user {

namespace {

// Code points of the bytes 0x80-0x9F; zero where the byte has no character.
const char32_t kHighBytes[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point starting at *s, advancing s past it; -1 (one byte skipped) when the bytes are
// not well-formed UTF-8.
long NextCodePoint(const unsigned char*& s) {
  unsigned char lead = *s++;
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return -1;
  long code = lead & (0x3F >> extra);
  const unsigned char* p = s;
  for (int i = 0; i < extra; ++i, ++p) {
    if ((*p & 0xC0) != 0x80) return -1;  // also stops at the terminating zero
    code = (code << 6) | (*p & 0x3F);
  }
  static const long kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  s = p;
  return code;
}

int ByteFor(long code) {
  if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF))
    return static_cast<int>(code);
  for (int i = 0; i < 32; ++i)
    if (kHighBytes[i] && kHighBytes[i] == static_cast<char32_t>(code)) return 0x80 + i;
  return -1;  // control characters and everything the code page lacks
}

}  // namespace

std::string Windows1252FromUtf8(const char* utf8) {
  std::string out;
  if (!utf8) return out;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    long code = NextCodePoint(s);
    int byte = code < 0 ? -1 : ByteFor(code);
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace taviro::user

/*
 * Reads a binary PPM whole, then takes width, height and maxval in turn with one cursor that ends
 * up at the pixel data. A failed read may already have changed the image's width or height.
 */
#include "tests/decode/support/files.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Next header number of a PPM, skipping blanks and comments.
bool ReadPpmNumber(const Bytes& bytes, size_t* at, int* value) {
  while (*at < bytes.size()) {
    char c = static_cast<char>(bytes[*at]);
    if (c == '#') {
      while (*at < bytes.size() && bytes[*at] != '\n') ++*at;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++*at;
    } else {
      break;
    }
  }
  if (*at >= bytes.size() || bytes[*at] < '0' || bytes[*at] > '9') return false;
  long number = 0;
  while (*at < bytes.size() && bytes[*at] >= '0' && bytes[*at] <= '9') {
    number = number * 10 + (bytes[*at] - '0');
    // Testing after each digit keeps the number at 10000009 or less, so it cannot overflow however
    // many digits follow.
    if (number > 1000000) return false;
    ++*at;
  }
  *value = static_cast<int>(number);
  return true;
}

}  // namespace

bool ReadPpm(const std::string& path, RgbImage* image) {
  Bytes bytes = ReadBytes(path);
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return false;
  size_t at = 2;
  int maxval = 0;
  if (!ReadPpmNumber(bytes, &at, &image->width) || !ReadPpmNumber(bytes, &at, &image->height) ||
      !ReadPpmNumber(bytes, &at, &maxval) || maxval != 255) {
    return false;
  }
  // Exactly one byte is skipped, since the first pixel byte may itself have the value of a blank.
  ++at;  // the one blank after maxval
  size_t size = static_cast<size_t>(image->width) * image->height * 3;
  if (bytes.size() < at + size) return false;
  image->rgb.assign(bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(at + size));
  return true;
}

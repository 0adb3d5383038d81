// File helpers for the decode tests: the shared temporary directories, whole files and shell
// commands, and reading the PPM pictures the reference tools write.
#pragma once

#include "tests/support/files.h"

#include <string>

// A decoded picture as red, green, blue bytes per pixel, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  Bytes rgb;
};

// Reads a binary PPM (P6, maxval 255); false when the file is not one.
bool ReadPpm(const std::string& path, RgbImage* image);

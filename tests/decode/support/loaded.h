// Pictures loaded from bytes a test has built: the file is written to a fresh directory, read by
// one of the readers, and the picture freed when the object goes.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"
#include "tests/decode/support/files.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

using Colour = std::array<uint8_t, 3>;

// Colour of the pixel at x, y (0 = top row) as red, green, blue, through the palette if any.
Colour PixelColour(const Picture& picture, int x, int y);

// A picture freed when the object goes.
struct ScopedPicture {
  Picture picture{};
  ScopedPicture() = default;
  ScopedPicture(const ScopedPicture&) = delete;
  ScopedPicture& operator=(const ScopedPicture&) = delete;
  ~ScopedPicture() { FreePicture(&picture); }
};

// A reader's load function: 0 or the reader's error code.
using LoadFunction = int (*)(Picture* picture, FILE* file, LoadContext* context);

// Opens path and reads it with one reader, as the load dispatch would after its probe; -3 when
// the file cannot be opened. context may be null.
int LoadWith(LoadFunction load, Picture* picture, const std::string& path,
             LoadContext* context = nullptr);

struct LoadedPicture {
  TempDir dir;
  std::string path;
  Picture picture{};
  int result = 0;  // what the load function returned
  LoadContext context{};

  // Writes the bytes as `name` in a fresh directory and loads them with `load`.
  LoadedPicture(const Bytes& bytes, const char* name, LoadFunction load);
  ~LoadedPicture();
  LoadedPicture(const LoadedPicture&) = delete;
  LoadedPicture& operator=(const LoadedPicture&) = delete;

  // Colour of the pixel at x, y (0 = top row) as red, green, blue.
  Colour At(int x, int y) const;
  // Palette entry i as stored in the picture (blue, green, red).
  Colour Entry(int i) const;
  // Palette indices of row y (0 = top row).
  std::vector<int> Row(int y) const;
  int Index(int x, int y) const { return Row(y)[x]; }
  // Palette indices of all pixels, top row first.
  std::vector<int> Indices() const;
};

// The parts one after another.
Bytes Concat(std::initializer_list<Bytes> parts);

/*
 * Runs one reader over bytes written to a temporary file and turns the stored picture back into
 * colours and palette indices. The LoadedPicture constructor writes the file and loads it at once.
 * Its result should be checked before pixels are asked for, since the accessors read through
 * picture without testing that the load succeeded.
 */
#include "tests/decode/support/loaded.h"

Colour PixelColour(const Picture& picture, int x, int y) {
  // Rows lie bottom up: in a picture 3 high, y = 0 starts 2 * rowBytes into the buffer.
  const uint8_t* row =
      picture.pixels + static_cast<size_t>(picture.height - 1 - y) * picture.rowBytes;
  if (picture.bitsPerPixel == 24) return {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
  int index = 0;
  switch (picture.bitsPerPixel) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 takes byte 1 shifted right by 5.
      index = (row[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      break;
    default:
      index = row[x];
      break;
  }
  const uint8_t* entry = picture.palette + index * 3;
  return {entry[2], entry[1], entry[0]};
}

// dir is declared before path in the class, so the directory exists when Join names the file in
// it.
LoadedPicture::LoadedPicture(const Bytes& bytes, const char* name, LoadFunction load)
    : path(dir.Join(name)) {
  WriteBytes(path, bytes);
  result = LoadWith(load, &picture, path, &context);
}

int LoadWith(LoadFunction load, Picture* picture, const std::string& path, LoadContext* context) {
  LoadContext defaults{};
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return kLoadCannotOpen;
  int result = load(picture, file, context ? context : &defaults);
  std::fclose(file);
  return result;
}

LoadedPicture::~LoadedPicture() {
  FreePicture(&picture);
}

Colour LoadedPicture::At(int x, int y) const {
  return PixelColour(picture, x, y);
}

Colour LoadedPicture::Entry(int i) const {
  const uint8_t* e = picture.palette + i * 3;
  return {e[0], e[1], e[2]};
}

std::vector<int> LoadedPicture::Row(int y) const {
  // Room for one byte a pixel even when the row is stored at one bit a pixel.
  std::vector<uint8_t> row(static_cast<size_t>(picture.rowBytes) * 8 + 8);
  GetPictureRow(&picture, y, row.data());
  return std::vector<int>(row.begin(), row.begin() + picture.width);
}

std::vector<int> LoadedPicture::Indices() const {
  std::vector<int> all;
  for (int y = 0; y < picture.height; ++y) {
    std::vector<int> row = Row(y);
    all.insert(all.end(), row.begin(), row.end());
  }
  return all;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

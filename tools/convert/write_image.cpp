/*
 * Turns a picture into a PNG through libpng or hands it to the netpbm writer, as the ending of the
 * name decides. WriteImageFile checks the name and the picture, writes to a temporary file beside
 * the target, closes it and renames it only when the writing succeeded. WritePng borrows the file
 * and both row buffers from it and frees only its own libpng structures.
 */
#include "tools/convert/write_image.h"

#include "tools/convert/write_netpbm.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr size_t kWriteBufferBytes = size_t{1} << 20;

bool EndsWith(const char* path, const char* suffix) {
  size_t length = std::strlen(path);
  size_t suffixLength = std::strlen(suffix);
  return length >= suffixLength && strcasecmp(path + length - suffixLength, suffix) == 0;
}

// libpng reports errors by a jump; nothing with a destructor lives in this frame.
bool WritePng(const Picture* picture, FILE* file, uint8_t* indices, uint8_t* rgb) {
  // The null handlers leave libpng's default error handling, which prints to stderr and jumps back
  // to the setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Has to come before the writing calls, which report failure by a jump; png and info are not
  // assigned after it, so both still hold their values when a jump lands here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width),
               static_cast<png_uint_32>(picture->height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (picture->bitsPerPixel == 24) {
    // The picture's own rows, blue first, which the library turns round as it writes them.
    png_set_bgr(png);
    // Rows are stored bottom up: with height 3, y = 0 takes stored row 2.
    for (int y = 0; y < picture->height; ++y) {
      png_write_row(
          png, picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes);
    }
  } else {
    for (int y = 0; y < picture->height; ++y) {
      RgbRow(picture, y, indices, rgb);
      png_write_row(png, rgb);
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool ImageFileNameKnown(const char* path) {
  return EndsWith(path, ".png") || EndsWith(path, ".ppm") || EndsWith(path, ".pnm");
}

int WriteImageFile(const Picture* picture, const char* path) {
  if (!ImageFileNameKnown(path)) {
    std::fprintf(stderr, "taviro-convert: %s: the output name must end in .png, .ppm or .pnm\n",
                 path);
    return -1;
  }
  if (!picture->pixels || picture->width < 1 || picture->height < 1) {
    std::fprintf(stderr, "taviro-convert: no picture to write\n");
    return -1;
  }
  std::string temporary = std::string(path) + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "taviro-convert: %s: %s\n", path, std::strerror(errno));
    return -1;
  }
  // A megabyte a write rather than a row or less; the buffer is not cleared, only filled.
  // Without the memory the stream keeps its own small buffer.
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kWriteBufferBytes]);
  // setvbuf has to come before the first write, and buffer has to live until fclose has flushed
  // it.
  if (buffer) std::setvbuf(file, buffer.get(), _IOFBF, kWriteBufferBytes);
  bool written = false;
  if (EndsWith(path, ".png")) {
    std::vector<uint8_t> indices(static_cast<size_t>(picture->width) * 3);
    std::vector<uint8_t> rgb(indices.size());
    written = WritePng(picture, file, indices.data(), rgb.data());
  } else {
    NetpbmKind kind = EndsWith(path, ".pnm") ? SmallestNetpbmKind(picture) : NetpbmKind::kColour;
    written = WriteNetpbm(picture, kind, file);
  }
  // fclose flushes the last buffered bytes, so a full disk may show only here.
  if (std::fclose(file) != 0) written = false;
  // The rename is tried only after a complete write; if either fails, the temporary file is
  // removed and the target is not replaced.
  if (!written || std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "taviro-convert: %s: cannot write the picture\n", path);
    return -1;
  }
  return 0;
}

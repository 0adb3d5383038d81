#include "decode/png.h"

#include "decode/composite.h"
#include "decode/orientation.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// How the library's rows become the picture's.
enum class Layout {
  kDirect,    // the library writes the picture's own rows: 1, 4, 8-bit indices or blue, green, red
  kIndices,   // one index a byte (2-bit files), put into a 4-bit picture
  kComposite  // red, green, blue, alpha laid over the backdrop
};

// Everything one LoadPng call holds. libpng leaves by longjmp on an error, so the frame that
// calls setjmp keeps no object with a destructor; what it owns lives here and is let go by
// ReleasePngLoad on every way out.
struct PngLoad {
  png_structp png;
  png_infop info;
  FILE* file;
  LoadContext* context;
  Picture* picture;
  Layout layout;
  bool interlaced;
  bool ended;           // the file ended before the library was done
  bool noMemory;        // the library ran out of memory
  bool errorTold;       // context->reason holds an error's words, not a warning's
  int rowsRead;         // rows of the last pass read
  size_t libraryBytes;  // bytes of one library row
  uint8_t* image;       // library rows of a converted interlaced picture, all of them
  uint8_t* row;         // one library row of a converted picture
  uint8_t* line;        // one picture row in blue, green, red
  png_bytep* rows;      // where each library row goes
};

void ReleasePngLoad(PngLoad* load) {
  if (load->png) png_destroy_read_struct(&load->png, load->info ? &load->info : nullptr, nullptr);
  std::free(load->image);
  std::free(load->row);
  std::free(load->line);
  std::free(load->rows);
  load->png = nullptr;
  load->info = nullptr;
  load->image = load->row = load->line = nullptr;
  load->rows = nullptr;
}

// The first error's words, else the first warning's.
void Remember(PngLoad* load, const char* text, bool error) {
  if (load->errorTold || (!error && load->context->reason[0] != '\0')) return;
  load->errorTold = error;
  std::snprintf(load->context->reason, sizeof load->context->reason, "%s", text);
}

void PngError(png_structp png, png_const_charp text) {
  auto* load = static_cast<PngLoad*>(png_get_error_ptr(png));
  Remember(load, text, true);
  // The library words every failed allocation so.
  if (std::strstr(text, "memory")) load->noMemory = true;
  png_longjmp(png, 1);
}

void PngWarning(png_structp png, png_const_charp text) {
  auto* load = static_cast<PngLoad*>(png_get_error_ptr(png));
  Remember(load, text, false);
}

void PngRead(png_structp png, png_bytep data, size_t length) {
  auto* load = static_cast<PngLoad*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, load->file) != length) {
    load->ended = true;
    png_error(png, "the file ends early");
  }
}

uint8_t GreyLevel(int value, int depth) {
  return static_cast<uint8_t>(value * 255 / ((1 << depth) - 1));
}

// The palette of a palette or grey file, transparent entries laid over the background colour.
void SetPngPalette(PngLoad* load, int colourType, int depth) {
  Picture* picture = load->picture;
  if (!picture->palette) return;
  int entries = 1 << picture->bitsPerPixel;
  uint8_t rgb[256 * 3] = {};
  uint8_t alpha[256];
  std::memset(alpha, 255, sizeof alpha);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(load->png, load->info, &colours, &count);
    for (int i = 0; i < count && i < 256; ++i) {
      rgb[i * 3] = colours[i].red;
      rgb[i * 3 + 1] = colours[i].green;
      rgb[i * 3 + 2] = colours[i].blue;
    }
    png_bytep transparency = nullptr;
    int transparent = 0;
    if (png_get_tRNS(load->png, load->info, &transparency, &transparent, nullptr) && transparency) {
      for (int i = 0; i < transparent && i < 256; ++i) alpha[i] = transparency[i];
    }
  } else {
    int levels = 1 << (depth > 8 ? 8 : depth);
    for (int i = 0; i < levels; ++i)
      std::memset(rgb + i * 3, GreyLevel(i, depth > 8 ? 8 : depth), 3);
    png_color_16p key = nullptr;
    if (depth <= 8 && png_get_tRNS(load->png, load->info, nullptr, nullptr, &key) && key &&
        key->gray < levels) {
      alpha[key->gray] = 0;
    }
  }
  for (int i = 0; i < entries && i < 256; ++i) {
    uint8_t out[3];
    CompositeOverColour(rgb + i * 3, alpha[i], load->context->background, out);
    picture->palette[i * 3] = out[2];
    picture->palette[i * 3 + 1] = out[1];
    picture->palette[i * 3 + 2] = out[0];
  }
}

// Whether a palette or grey file has any pixel value that is not opaque.
bool HasTransparency(PngLoad* load) {
  return png_get_valid(load->png, load->info, PNG_INFO_tRNS) != 0;
}

// The library's transforms and the picture depth for the file's colour type; 0 for a layout
// of blue, green, red.
int ChooseLayout(PngLoad* load, int colourType, int depth) {
  png_structp png = load->png;
  bool checkerboard = load->context->checkerboard != 0;
  bool palette = colourType == PNG_COLOR_TYPE_PALETTE ||
                 (colourType == PNG_COLOR_TYPE_GRAY && (depth <= 8 || !HasTransparency(load)));
  if (palette && !(checkerboard && HasTransparency(load))) {
    if (depth == 16) png_set_strip_16(png);
    if (depth == 2) {
      png_set_packing(png);
      load->layout = Layout::kIndices;
      return 4;
    }
    load->layout = Layout::kDirect;
    return depth > 8 ? 8 : depth;
  }
  if (colourType == PNG_COLOR_TYPE_RGB && !HasTransparency(load)) {
    if (depth == 16) png_set_strip_16(png);
    png_set_bgr(png);
    load->layout = Layout::kDirect;
    return 24;
  }
  png_set_expand(png);
  if (depth == 16) png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  load->layout = Layout::kComposite;
  return 24;
}

// Library row y into the picture.
void ConvertRow(PngLoad* load, const uint8_t* from, int y) {
  Picture* picture = load->picture;
  if (load->layout == Layout::kIndices) {
    PutPictureRow(from, picture, y);
    return;
  }
  static const int kOrder[4] = {0, 1, 2, 3};
  Backdrop backdrop{load->context->background, load->context->checkerboard};
  CompositeRow(from, kOrder, AlphaKind::kStraight, picture->width, y, backdrop, load->line);
  PutPictureRow(load->line, picture, y);
}

// The rows of an interlaced picture that were read into the whole-picture buffer.
void ConvertImage(PngLoad* load) {
  for (int y = 0; y < load->picture->height; ++y) {
    ConvertRow(load, load->image + static_cast<size_t>(y) * load->libraryBytes, y);
  }
}

// What the jump back from the library leaves: an early end after some rows keeps them.
int FinishAfterError(PngLoad* load) {
  if (load->ended && load->rowsRead > 0 && load->picture->pixels) {
    if (load->image) ConvertImage(load);
    load->context->incomplete = 1;
    return kLoadShortRead;
  }
  return load->noMemory ? kLoadNoMemory : kLoadDamaged;
}

int ReadPngRows(PngLoad* load, int passes) {
  Picture* picture = load->picture;
  int height = picture->height;
  for (int pass = 0; pass < passes; ++pass) {
    load->rowsRead = 0;
    for (int y = 0; y < height; ++y) {
      if (LoadStopped(load->context)) return kLoadStopped;
      png_bytep target;
      if (load->layout == Layout::kDirect) {
        target = picture->pixels + static_cast<size_t>(height - 1 - y) * picture->rowBytes;
      } else if (load->image) {
        target = load->image + static_cast<size_t>(y) * load->libraryBytes;
      } else {
        target = load->row;
      }
      png_read_row(load->png, target, nullptr);
      if (load->layout != Layout::kDirect && !load->image) ConvertRow(load, target, y);
      load->rowsRead = y + 1;
    }
  }
  if (load->image) ConvertImage(load);
  return kLoadOk;
}

void ReadOrientation(PngLoad* load) {
  png_uint_32 size = 0;
  png_bytep exif = nullptr;
  if (png_get_eXIf_1(load->png, load->info, &size, &exif) && exif) {
    load->context->orientation = ReadExifOrientation(exif, size);
  }
}

// Sized blocks for the rows that are converted, after the declared size was accepted.
int AllocateRows(PngLoad* load) {
  Picture* picture = load->picture;
  load->libraryBytes = png_get_rowbytes(load->png, load->info);
  if (load->layout == Layout::kComposite) {
    load->line = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(picture->width) * 3));
    if (!load->line) return kLoadNoMemory;
  }
  if (load->layout == Layout::kDirect) return kLoadOk;
  if (load->interlaced) {
    load->image = static_cast<uint8_t*>(std::calloc(picture->height, load->libraryBytes));
    return load->image ? kLoadOk : kLoadNoMemory;
  }
  load->row = static_cast<uint8_t*>(std::malloc(load->libraryBytes));
  return load->row ? kLoadOk : kLoadNoMemory;
}

// Between setjmp and the library's last call: no object with a destructor in this frame.
int ReadPng(PngLoad* load) {
  if (setjmp(png_jmpbuf(load->png))) return FinishAfterError(load);
  png_set_read_fn(load->png, load, PngRead);
  // Chunks of text and the like are kept small; the pixels' size is checked below.
  png_set_chunk_malloc_max(load->png, 8u << 20);
  png_set_user_limits(load->png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(load->png, load->info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(load->png, load->info, &width, &height, &depth, &colourType, &interlace, nullptr,
               nullptr);
  if (CheckDeclaredSize(width, height, load->context) != kLoadOk) return kLoadNoMemory;
  // Deflate packs at most 1032 bytes into one (runs of 258 in codes of a quarter byte).
  int channels = png_get_channels(load->png, load->info);
  uint64_t rawBytes = (uint64_t{width} * channels * depth + 7) / 8 * height + height;
  if (CheckFileCanHold(load->context, width, height, channels * depth, StreamSize(load->file),
                       rawBytes / 1032) != kLoadOk) {
    load->errorTold = true;
    return kLoadDamaged;
  }
  int bits = ChooseLayout(load, colourType, depth);
  load->interlaced = interlace != PNG_INTERLACE_NONE;
  int passes = png_set_interlace_handling(load->png);
  png_read_update_info(load->png, load->info);
  ReadOrientation(load);

  if (AllocatePicture(load->picture, bits, static_cast<int>(width), static_cast<int>(height)) !=
          kLoadOk ||
      AllocateRows(load) != kLoadOk) {
    return kLoadNoMemory;
  }
  if (bits <= 8) SetPngPalette(load, colourType, depth);

  int result = ReadPngRows(load, passes);
  if (result != kLoadOk) return result;
  png_read_end(load->png, load->info);
  ReadOrientation(load);  // an eXIf chunk may follow the pixels
  return kLoadOk;
}

}  // namespace

int ProbePng(FILE* file) {
  uint8_t signature[8];
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature) return 0;
  return png_sig_cmp(signature, 0, sizeof signature) == 0;
}

int LoadPng(Picture* picture, FILE* file, LoadContext* context) {
  PngLoad load{};
  load.file = file;
  load.context = context;
  load.picture = picture;
  load.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &load, PngError, PngWarning);
  if (load.png) load.info = png_create_info_struct(load.png);
  if (!load.png || !load.info) {
    ReleasePngLoad(&load);
    return kLoadNoMemory;
  }
  int result = ReadPng(&load);
  ReleasePngLoad(&load);
  // A failure of the reader's own (a size refused) is not worded by an earlier warning.
  if (result != kLoadOk && result != kLoadShortRead && !load.errorTold) context->reason[0] = '\0';
  return result;
}

#include "decode/jpeg.h"

#include "decode/host.h"
#include "decode/orientation.h"

#include <cstdio>

#include <jerror.h>
#include <cstdlib>
#include <new>

namespace {

// Everything one LoadJpeg call works with, the error path's jump target included. It lives on
// the heap, reached through a pointer LoadJpeg never changes after setjmp, so that after the
// jump back it holds what the library and the reader last stored, not values cached in
// registers. The library's error manager comes first, so that the error exit finds the record.
struct JpegLoad {
  jpeg_error_mgr errors;
  std::jmp_buf jumpBuffer;  // set by LoadJpeg before its first library call
  jpeg_decompress_struct info;
  jpeg_progress_mgr progress;
  LoadContext* context;
  bool created;
  bool cutShort;      // the library met the end of the file before the picture's end
  bool tooManyScans;  // refused by the progress monitor
  bool stopped;       // the caller's stop flag, seen by the progress monitor
  uint8_t* line;      // one row of blue, green, red for the converted layouts
  JSAMPROW* rows;     // where each library row goes in the picture
};

JpegLoad* LoadOf(j_common_ptr info) {
  return reinterpret_cast<JpegLoad*>(info->err);
}

void ReleaseJpegLoad(JpegLoad* load, bool abort) {
  if (load->created) {
    if (abort) jpeg_abort_decompress(&load->info);
    jpeg_destroy_decompress(&load->info);
    load->created = false;
  }
  std::free(load->line);
  load->line = nullptr;
  std::free(load->rows);
  load->rows = nullptr;
}

// The library's words into the load's reason, where the caller shows them as it shows any
// reader's: no box of the reader's own, which would also count into the load time.
void KeepLibraryMessage(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  LoadContext* context = LoadOf(info)->context;
  std::snprintf(context->reason, sizeof context->reason, "%s", text);
}

// More scans than any encoder writes make a file that costs a full pass each: a bomb.
constexpr int kMaxScans = 100;
// What the library may take for a progressive picture's coefficients: enough for the largest
// picture the pixel limit lets through.
constexpr long kMaxLibraryMemory = 512L << 20;

void WatchScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  JpegLoad* load = LoadOf(info);
  if (LoadStopped(load->context)) {
    load->stopped = true;
  } else if (decompress->input_scan_number > kMaxScans) {
    load->tooManyScans = true;
  } else {
    return;
  }
  std::longjmp(load->jumpBuffer, 1);
}

// Warnings: the first is kept as the reason, unless the end of the file comes later, which
// says more.
void JpegEmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  JpegLoad* load = LoadOf(info);
  bool eof = info->err->msg_code == JWRN_JPEG_EOF;
  if (info->err->num_warnings++ == 0 || (eof && !load->cutShort)) KeepLibraryMessage(info);
  if (eof) load->cutShort = true;
}

uint8_t Scale(unsigned a, unsigned b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

// One library row of components bytes per pixel into blue, green, red triples.
void ToBlueGreenRed(const uint8_t* row, int width, int components, uint8_t* out) {
  for (int x = 0; x < width; ++x, out += 3) {
    const uint8_t* p = row + static_cast<size_t>(x) * components;
    if (components < 3) {
      // Grey, or two components of no colour model: the first serves as grey, so that nothing
      // is read past the pixel.
      out[0] = out[1] = out[2] = p[0];
    } else if (components == 4) {
      // Stored inverted, as Adobe's applications write CMYK: each value is 255 minus the ink.
      out[0] = Scale(p[2], p[3]);
      out[1] = Scale(p[1], p[3]);
      out[2] = Scale(p[0], p[3]);
    } else {
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
    }
  }
}

// The library's colour map as red, green, blue triples into the picture's palette.
void CopyLibraryColourMap(Picture* picture, const jpeg_decompress_struct* info) {
  uint8_t triples[256 * 3] = {};
  int count = info->actual_number_of_colors;
  if (count > 256) count = 256;
  int shift = info->data_precision > 8 ? info->data_precision - 8 : 0;
  bool rgb = info->out_color_space == JCS_RGB;
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 3; ++c) {
      int row = rgb ? c : 0;
      triples[i * 3 + c] = static_cast<uint8_t>(info->colormap[row][i] >> shift);
    }
  }
  if (picture->palette) CopyPalette(triples, picture->palette, count, 0);
}

// Files of three components or grey, which the library can give as blue, green, red itself.
bool UseBlueGreenRed(const jpeg_decompress_struct* info) {
#ifdef JCS_EXTENSIONS
  switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
      return info->num_components == 1;
    case JCS_YCbCr:
    case JCS_RGB:
      return info->num_components == 3;
    default:
      return false;
  }
#else
  return false;
#endif
}

// One library row at a time through the line buffer, for the layouts the library cannot write
// as the picture keeps them: four inks, two components, and palettes of fewer than 8 bits.
int ReadConvertedRows(JpegLoad* load, Picture* picture, bool palette) {
  jpeg_decompress_struct* info = &load->info;
  int width = static_cast<int>(info->output_width);
  int components = info->output_components;
  JSAMPARRAY rows = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(width * components), 1);
  load->line = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * 3));
  if (!load->line) return kLoadNoMemory;
  uint8_t* line = load->line;
  while (info->output_scanline < info->output_height) {
    if (LoadStopped(load->context)) return kLoadStopped;
    int y = static_cast<int>(info->output_scanline);
    jpeg_read_scanlines(info, rows, 1);
    if (palette) {
      PutPictureRow(rows[0], picture, y);
    } else {
      ToBlueGreenRed(rows[0], width, components, line);
      PutPictureRow(line, picture, y);
    }
  }
  return kLoadOk;
}

}  // namespace

int ProbeJpeg(FILE* file) {
  return 1;
}

void JpegErrorExit(j_common_ptr info) {
  KeepLibraryMessage(info);
  std::longjmp(LoadOf(info)->jumpBuffer, 1);
}

void JpegOutputMessage(j_common_ptr info) {
  KeepLibraryMessage(info);
}

// Plain C-style code between setjmp and the jump: nothing here has a destructor to skip.
namespace {

int ReadJpeg(JpegLoad* const load, Picture* picture, FILE* file, LoadContext* context) {
  jpeg_decompress_struct* info = &load->info;
  info->err = jpeg_std_error(&load->errors);
  load->errors.error_exit = JpegErrorExit;
  load->errors.output_message = JpegOutputMessage;
  load->errors.emit_message = JpegEmitMessage;
  load->context = context;
  int64_t fileSize = StreamSize(file);

  // Set before the first call that can fail, jpeg_create_decompress included.
  if (setjmp(load->jumpBuffer)) {
    int code = load->errors.msg_code;
    ReleaseJpegLoad(load, true);
    if (load->stopped) return kLoadStopped;
    if (load->tooManyScans) {
      return LoadFailure(context, kLoadDamaged, "damaged data: more than %d scans", kMaxScans);
    }
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) {
      context->tooLarge = 1;
      return LoadFailure(context, kLoadNoMemory,
                         "picture too large: the decoder needs more than %ld MB",
                         kMaxLibraryMemory >> 20);
    }
    return kLoadRejected;
  }
  jpeg_create_decompress(info);
  load->created = true;
  info->mem->max_memory_to_use = kMaxLibraryMemory;
  load->progress.progress_monitor = WatchScans;
  info->progress = &load->progress;
  jpeg_stdio_src(info, file);
  jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);  // EXIF, for the camera's orientation
  jpeg_read_header(info, TRUE);
  for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
    if (m->marker == JPEG_APP0 + 1)
      context->orientation = ReadExifOrientation(m->data, m->data_length);
    if (context->orientation != 1) break;
  }

  // Each 8x8 block of the first component costs a bit at least, in Huffman-coded files (the
  // arithmetic coder can go below that).
  if (CheckDeclaredSize(info->image_width, info->image_height, context) != kLoadOk) {
    ReleaseJpegLoad(load, false);
    return kLoadNoMemory;
  }
  if (!info->arith_code) {
    uint64_t blocks =
        (uint64_t{info->image_width} + 7) / 8 * ((uint64_t{info->image_height} + 7) / 8);
    int fits =
        CheckFileCanHold(context, info->image_width, info->image_height, 24, fileSize, blocks / 8);
    if (fits != kLoadOk) {
      ReleaseJpegLoad(load, false);
      return fits;
    }
  }

  int displayBits = DisplayColourBits();
  // The library's quantizers cannot map four inks to a colour map; such files come as true
  // colour, and the callers reduce them like any other picture deeper than the display.
  bool palette = displayBits < 9 && info->out_color_space != JCS_CMYK;
  if (palette) {
    info->quantize_colors = TRUE;
    info->desired_number_of_colors = 1 << displayBits;
  }
  info->dct_method = JDCT_IFAST;
#ifdef JCS_EXTENSIONS
  // The library writes blue, green, red itself (grey files too), and palette indices, so that
  // rows of 24 or 8 bits go straight into the picture, many a call.
  if (!palette && UseBlueGreenRed(info)) info->out_color_space = JCS_EXT_BGR;
#endif

  jpeg_calc_output_dimensions(info);
  // The library reads no pixel data before the picture is allocated, so a declared size that no
  // display could take is refused here.
  if (CheckDeclaredSize(info->output_width, info->output_height, context) != kLoadOk) {
    ReleaseJpegLoad(load, false);
    return kLoadNoMemory;
  }
  int width = static_cast<int>(info->output_width);
  if (AllocatePicture(picture, palette ? displayBits : 24, width,
                      static_cast<int>(info->output_height)) != 0) {
    ReleaseJpegLoad(load, false);
    return kLoadNoMemory;
  }
  picture->sourceBits = 24;

  bool direct = palette ? picture->bitsPerPixel == 8 : UseBlueGreenRed(info);
  jpeg_start_decompress(info);
  if (direct) {
    size_t height = info->output_height;
    load->rows = static_cast<JSAMPROW*>(std::malloc(height * sizeof(JSAMPROW)));
    if (!load->rows) {
      ReleaseJpegLoad(load, true);
      return kLoadNoMemory;
    }
    // Row y of the library is counted from the top; the picture keeps its bottom row first.
    for (size_t y = 0; y < height; ++y) {
      load->rows[y] = picture->pixels + (height - 1 - y) * picture->rowBytes;
    }
    while (info->output_scanline < info->output_height) {
      if (LoadStopped(context)) {
        ReleaseJpegLoad(load, true);
        return kLoadStopped;
      }
      jpeg_read_scanlines(info, load->rows + info->output_scanline,
                          info->output_height - info->output_scanline);
    }
  } else if (int rows = ReadConvertedRows(load, picture, palette); rows != kLoadOk) {
    ReleaseJpegLoad(load, true);
    return rows;
  }

  if (palette) CopyLibraryColourMap(picture, info);

  // A cut file ends in the library's grey: the rows before the cut are the picture's.
  bool cutShort = load->cutShort;
  jpeg_finish_decompress(info);
  ReleaseJpegLoad(load, false);
  if (!cutShort) return kLoadOk;
  context->incomplete = 1;
  return kLoadShortRead;
}

}  // namespace

int LoadJpeg(Picture* picture, FILE* file, LoadContext* context) {
  JpegLoad* load = new (std::nothrow) JpegLoad{};
  if (!load) return kLoadNoMemory;
  int result = ReadJpeg(load, picture, file, context);
  delete load;
  return result;
}

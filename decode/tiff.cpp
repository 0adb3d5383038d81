#include "decode/tiff.h"

#include "decode/composite.h"

#include <tiffio.h>

#include <bit>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// One load's state, reached from the library's handlers through their user data, so that
// loads on several threads never share a handler's target.
struct TiffLoad {
  FILE* file;
  LoadContext* context;
  bool errorTold;  // context->reason holds an error's words, not a warning's
  bool noMemory;
};

void Tell(TiffLoad* load, bool error, const char* format, va_list arguments) {
  if (load->errorTold || (!error && load->context->reason[0] != '\0')) return;
  load->errorTold = error;
  std::vsnprintf(load->context->reason, sizeof load->context->reason, format, arguments);
  // The library words a failed allocation in several ways ("Out of memory", "malloc(...)
  // failed", "Cannot allocate ...", "No space for ...", its maps' "Insertion in ... failed").
  const char* text = load->context->reason;
  if (error && (std::strstr(text, "emory") || std::strstr(text, "alloc") ||
                std::strstr(text, "No space") || std::strstr(text, "Insertion in"))) {
    load->noMemory = true;
  }
}

// Nonzero: handled, the library's process-wide handlers (which print) are not called.
int TiffError(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  Tell(static_cast<TiffLoad*>(user), true, format, arguments);
  return 1;
}

int TiffWarning(TIFF*, void* user, const char*, const char* format, va_list arguments) {
  Tell(static_cast<TiffLoad*>(user), false, format, arguments);
  return 1;
}

// The library reads the stream the load dispatch opened; it never writes nor closes it.
FILE* Stream(thandle_t handle) {
  return static_cast<TiffLoad*>(static_cast<void*>(handle))->file;
}

tmsize_t TiffRead(thandle_t handle, void* data, tmsize_t size) {
  return static_cast<tmsize_t>(std::fread(data, 1, static_cast<size_t>(size), Stream(handle)));
}

tmsize_t TiffWrite(thandle_t, void*, tmsize_t) {
  return 0;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  FILE* file = Stream(handle);
#ifdef _WIN32
  if (_fseeki64(file, static_cast<long long>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(_ftelli64(file));
#else
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(ftello(file));
#endif
}

int TiffClose(thandle_t) {
  return 0;
}

toff_t TiffSize(thandle_t handle) {
  FILE* file = Stream(handle);
#ifdef _WIN32
  long long at = _ftelli64(file);
  _fseeki64(file, 0, SEEK_END);
  long long size = _ftelli64(file);
  _fseeki64(file, at, SEEK_SET);
#else
  off_t at = ftello(file);
  fseeko(file, 0, SEEK_END);
  off_t size = ftello(file);
  fseeko(file, at, SEEK_SET);
#endif
  return size < 0 ? 0 : static_cast<toff_t>(size);
}

int TiffMap(thandle_t, void**, toff_t*) {
  return 0;
}

void TiffUnmap(thandle_t, void*, toff_t) {}

// Closes the library's handle and frees the blocks of one load on every way out.
struct TiffHandles {
  TIFF* tiff = nullptr;
  TIFFRGBAImage image{};
  bool begun = false;
  uint32_t* band = nullptr;
  uint8_t* line = nullptr;
  ~TiffHandles() {
    if (begun) TIFFRGBAImageEnd(&image);
    if (tiff) TIFFClose(tiff);
    _TIFFfree(band);
    std::free(line);
  }
};

// The result of a failed read: rows already read are kept when some were.
int AfterFailure(TiffLoad* load, int rowsRead) {
  if (rowsRead > 0) {
    load->context->incomplete = 1;
    return kLoadShortRead;
  }
  return load->noMemory ? kLoadNoMemory : kLoadDamaged;
}

// Bilevel strips, the form of fax and document scans, as 1-bit pictures row by row.
bool IsBilevel(TIFF* tiff) {
  uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
  return bits == 1 && samples == 1 && !TIFFIsTiled(tiff) &&
         (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
}

int ReadBilevel(Picture* picture, int width, int height, TiffLoad* load, TiffHandles* handles) {
  TIFF* tiff = handles->tiff;
  uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  if (AllocatePicture(picture, 1, width, height) != kLoadOk) {
    return kLoadNoMemory;
  }
  if (picture->palette) {
    // The start palette is white then black, which is how a min-is-white page is stored.
    if (photometric == PHOTOMETRIC_MINISBLACK) {
      std::memset(picture->palette, 0, 3);
      std::memset(picture->palette + 3, 255, 3);
    }
  }
  tmsize_t scanline = TIFFScanlineSize(tiff);
  handles->line = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(scanline)));
  if (!handles->line) return kLoadNoMemory;
  size_t bytes = (static_cast<size_t>(picture->width) + 7) / 8;
  if (static_cast<size_t>(scanline) < bytes) return kLoadDamaged;
  for (int y = 0; y < picture->height; ++y) {
    if (LoadStopped(load->context)) return kLoadStopped;
    if (TIFFReadScanline(tiff, handles->line, static_cast<uint32_t>(y), 0) < 0) {
      return AfterFailure(load, y);
    }
    uint8_t* row =
        picture->pixels + static_cast<size_t>(picture->height - 1 - y) * picture->rowBytes;
    std::memcpy(row, handles->line, bytes);
    // Bits past the last pixel are padding, left 0 as the picture's rows keep them.
    if (picture->width % 8) row[bytes - 1] &= static_cast<uint8_t>(0xFF00 >> (picture->width % 8));
  }
  return kLoadOk;
}

// Every other page through the library's RGBA reader, a band of strips or tiles at a time. The
// rows are asked for in the file's own order, so that the library turns nothing: the one turn
// upright comes after the load, from context->orientation.
int ReadColour(Picture* picture, int width, int height, TiffLoad* load, TiffHandles* handles) {
  TIFF* tiff = handles->tiff;
  char message[1024] = "";
  if (!TIFFRGBAImageOK(tiff, message)) {
    std::snprintf(load->context->reason, sizeof load->context->reason, "%.*s",
                  static_cast<int>(sizeof load->context->reason - 1), message);
    load->errorTold = true;
    return kLoadUnsupported;
  }
  if (!TIFFRGBAImageBegin(&handles->image, tiff, 1, message)) {
    if (!load->errorTold) {
      std::snprintf(load->context->reason, sizeof load->context->reason, "%.*s",
                    static_cast<int>(sizeof load->context->reason - 1), message);
      load->errorTold = true;
    }
    return load->noMemory ? kLoadNoMemory : kLoadDamaged;
  }
  handles->begun = true;
  handles->image.req_orientation = handles->image.orientation;

  uint32_t bandRows = 0;
  if (TIFFIsTiled(tiff)) {
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &bandRows);
  } else {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &bandRows);
  }
  if (bandRows < 1 || bandRows > static_cast<uint32_t>(height)) bandRows = height;
  // A band of many small strips is read at once rather than strip by strip.
  while (bandRows < 64 && bandRows * 2 <= static_cast<uint32_t>(height)) bandRows *= 2;

  if (AllocatePicture(picture, 24, width, height) != kLoadOk) return kLoadNoMemory;
  handles->band = static_cast<uint32_t*>(
      _TIFFmalloc(static_cast<tmsize_t>(sizeof(uint32_t)) * width * bandRows));
  handles->line = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * 3));
  if (!handles->band || !handles->line) return kLoadNoMemory;

  // The library packs red in the lowest byte of each word, alpha in the highest.
  static const int kLittle[4] = {0, 1, 2, 3};
  static const int kBig[4] = {3, 2, 1, 0};
  const int* order = std::endian::native == std::endian::little ? kLittle : kBig;
  Backdrop backdrop{load->context->background, load->context->checkerboard};
  for (int top = 0; top < height; top += static_cast<int>(bandRows)) {
    if (LoadStopped(load->context)) return kLoadStopped;
    uint32_t rows = static_cast<uint32_t>(height - top) < bandRows ? height - top : bandRows;
    handles->image.row_offset = top;
    handles->image.col_offset = 0;
    if (!TIFFRGBAImageGet(&handles->image, handles->band, width, rows)) {
      return AfterFailure(load, top);
    }
    for (uint32_t r = 0; r < rows; ++r) {
      const auto* pixels = reinterpret_cast<const uint8_t*>(handles->band + size_t{r} * width);
      CompositeRow(pixels, order, AlphaKind::kPremultiplied, width, top + static_cast<int>(r),
                   backdrop, handles->line);
      PutPictureRow(handles->line, picture, top + static_cast<int>(r));
    }
  }
  return kLoadOk;
}

}  // namespace

int ProbeTiff(FILE* file) {
  uint8_t header[4];
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return 0;
  // Classic TIFF (42) and BigTIFF (43), in either byte order.
  bool little = header[0] == 'I' && header[1] == 'I' && header[3] == 0 &&
                (header[2] == 42 || header[2] == 43);
  bool big = header[0] == 'M' && header[1] == 'M' && header[2] == 0 &&
             (header[3] == 42 || header[3] == 43);
  return little || big;
}

namespace {

// Whether the file is large enough for the declared page at the best its compression packs:
// none stores every byte, PackBits 128 in 2, LZW some 2700 in 1.5 (a 12-bit code for a string
// of 4096), Deflate 1032 in 1, JPEG a bit for an 8 x 8 block, the fax codings a bit a row.
bool FileCanHold(TIFF* tiff, uint32_t width, uint32_t height, TiffLoad* load) {
  uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  uint64_t raw = (uint64_t{width} * bits * samples + 7) / 8 * height;
  uint64_t least = 0;
  switch (compression) {
    case COMPRESSION_NONE:
      least = raw;
      break;
    case COMPRESSION_PACKBITS:
      least = raw / 64;
      break;
    case COMPRESSION_LZW:
      least = raw / 2731;
      break;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
      least = raw / 1032;
      break;
    case COMPRESSION_JPEG:
      least = uint64_t{width} * height / 64 / 8;
      break;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
      least = height / 8;
      break;
    default:
      break;  // others are not known well enough to refuse a file
  }
  if (CheckFileCanHold(load->context, width, height, bits * samples, StreamSize(load->file),
                       least) == kLoadOk) {
    return true;
  }
  load->errorTold = true;
  return false;
}

int ReadTiff(Picture* picture, TiffLoad& load) {
  LoadContext* context = load.context;
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return kLoadNoMemory;
  TIFFOpenOptionsSetErrorHandlerExtR(options, TiffError, &load);
  TIFFOpenOptionsSetWarningHandlerExtR(options, TiffWarning, &load);
  // No single block of the library's larger than the biggest picture's true colour band.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxPicturePixels) * 4);
  TiffHandles handles;
  handles.tiff =
      TIFFClientOpenExt("picture", "r", static_cast<thandle_t>(static_cast<void*>(&load)), TiffRead,
                        TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap, options);
  TIFFOpenOptionsFree(options);
  if (!handles.tiff) return load.noMemory ? kLoadNoMemory : kLoadDamaged;

  // Counting walks the chain of pages and leaves the first one current; the count is told
  // before the page is read, so that a damaged page still lets its caller step to the others.
  context->pageCount = TIFFNumberOfDirectories(handles.tiff);
  if (context->pageCount < 1) context->pageCount = 1;
  if (context->page < 0 || context->page >= context->pageCount) {
    load.errorTold = true;
    return LoadFailure(context, kLoadDamaged, "no page %d in the file", context->page + 1);
  }
  if (context->page > 0 && !TIFFSetDirectory(handles.tiff, static_cast<tdir_t>(context->page))) {
    return load.noMemory ? kLoadNoMemory : kLoadDamaged;
  }

  uint32_t width = 0, height = 0;
  if (!TIFFGetField(handles.tiff, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(handles.tiff, TIFFTAG_IMAGELENGTH, &height) || width < 1 || height < 1) {
    return kLoadDamaged;
  }
  if (CheckDeclaredSize(width, height, context) != kLoadOk) return kLoadNoMemory;
  if (!FileCanHold(handles.tiff, width, height, &load)) return kLoadDamaged;
  uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(handles.tiff, TIFFTAG_ORIENTATION, &orientation);
  context->orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;

  int w = static_cast<int>(width), h = static_cast<int>(height);
  if (IsBilevel(handles.tiff)) return ReadBilevel(picture, w, h, &load, &handles);
  return ReadColour(picture, w, h, &load, &handles);
}

}  // namespace

int LoadTiff(Picture* picture, FILE* file, LoadContext* context) {
  TiffLoad load{file, context, false, false};
  int result = ReadTiff(picture, load);
  // A failure of the reader's own (a size refused) is not worded by an earlier warning.
  if (result != kLoadOk && result != kLoadShortRead && !load.errorTold) context->reason[0] = '\0';
  return result;
}

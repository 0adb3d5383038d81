// The readers and the colour reduction against other libraries in the same process, on the files
// that scripts/bench.sh makes in $TAVIRO_BENCH_INPUTS. Every benchmark is named
// "GROUP/INPUT/IMPLEMENTATION" and carries the picture's pixel count, so that the report can put
// each implementation beside ours. Ours takes the block the picture before it left; every peer
// likewise writes into memory kept from the iteration before (stb_image through an allocator that
// keeps its large blocks, the others into blocks held across iterations). "memcpy" is the floor:
// the picture's pixel block copied into a block already written once.
#include "decode/formats.h"
#include "decode/picture.h"
#include "reduce/reduce.h"
#include "tests/support/host.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <libimagequant.h>
#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// stb_image's allocations: each block carries its capacity before it, and freed blocks of 1 MB
// and more are kept for the next request they hold, so that its output and working blocks are
// reused from one iteration to the next as ours are.
namespace stbmemory {
constexpr size_t kHeader = alignof(std::max_align_t);
constexpr size_t kKeptFrom = size_t{1} << 20;
constexpr int kKept = 8;
inline unsigned char* kept[kKept];

inline size_t Capacity(void* block) {
  return *reinterpret_cast<size_t*>(static_cast<unsigned char*>(block) - kHeader);
}
inline void* Allocate(size_t size) {
  if (size >= kKeptFrom) {
    for (unsigned char*& slot : kept) {
      if (slot && *reinterpret_cast<size_t*>(slot) >= size) {
        unsigned char* block = slot;
        slot = nullptr;
        return block + kHeader;
      }
    }
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<size_t*>(block) = size;
  return block + kHeader;
}
inline void Free(void* pointer) {
  if (!pointer) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  if (*reinterpret_cast<size_t*>(block) >= kKeptFrom) {
    for (unsigned char*& slot : kept) {
      if (!slot) {
        slot = block;
        return;
      }
    }
  }
  std::free(block);
}
inline void* Reallocate(void* pointer, size_t size) {
  if (!pointer) return Allocate(size);
  if (Capacity(pointer) >= size) return pointer;
  void* grown = Allocate(size);
  if (!grown) return nullptr;
  std::memcpy(grown, pointer, Capacity(pointer));
  Free(pointer);
  return grown;
}
}  // namespace stbmemory

#define STBI_MALLOC(size) stbmemory::Allocate(size)
#define STBI_REALLOC(pointer, size) stbmemory::Reallocate(pointer, size)
#define STBI_FREE(pointer) stbmemory::Free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#ifdef TAVIRO_WITH_WUFFS
#include "bench/wuffs_peer.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Without the variable the relative name bench-inputs is used, so it resolves against the
// directory the benchmark is started from.
std::string InputDirectory() {
  const char* dir = std::getenv("TAVIRO_BENCH_INPUTS");
  return dir ? dir : "bench-inputs";
}

// Any kind of directory entry counts, since only the result of stat is looked at.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Frees its picture when it goes out of scope, so a break or an early return in a benchmark needs
// no cleanup of its own. The destructor also runs after a failed load, on whatever the reader left
// in a picture that started zeroed.
struct Loaded {
  Picture picture{};
  ~Loaded() { FreePicture(&picture); }
};

// The report relies on this counter to relate the times of one input, so each runner sets it after
// its loop.
void SetPixels(benchmark::State& state, long long pixels) {
  state.counters["pixels"] = static_cast<double>(pixels);
}

// The whole file into data, whose capacity is kept from the call before: its size, or 0.
size_t ReadWhole(const std::string& path, std::vector<uint8_t>* data) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  if (size > 0) data->resize(static_cast<size_t>(size));
  size_t got = size > 0 ? std::fread(data->data(), 1, data->size(), file) : 0;
  std::fclose(file);
  return got == static_cast<size_t>(size) ? got : 0;
}

void OursAt(benchmark::State& state, const std::string& path, int bits) {
  displayBits = bits;  // the test host's display
  long long pixels = 0;
  for (auto _ : state) {
    Loaded loaded;
    if (LoadPictureFile(&loaded.picture, path.c_str(), nullptr) != kLoadOk) {
      state.SkipWithError("load failed");
      break;
    }
    pixels = static_cast<long long>(loaded.picture.width) * loaded.picture.height;
    benchmark::DoNotOptimize(loaded.picture.pixels);
  }
  displayBits = 32;
  SetPixels(state, pixels);
}

void Ours(benchmark::State& state, const std::string& path) {
  OursAt(state, path, 32);
}

void Memcpy(benchmark::State& state, const std::string& path) {
  Loaded loaded;
  if (LoadPictureFile(&loaded.picture, path.c_str(), nullptr) != kLoadOk) {
    state.SkipWithError("load failed");
    return;
  }
  size_t size = loaded.picture.imageSize;
  std::vector<uint8_t> out(size);
  std::memcpy(out.data(), loaded.picture.pixels, size);  // warm: mapped and written once
  for (auto _ : state) {
    std::memcpy(out.data(), loaded.picture.pixels, size);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<long long>(loaded.picture.width) * loaded.picture.height);
}

// The same copy into fresh pages from the system each time (mapped and unmapped here: the C
// library would hand a block of this size back warm), for the planar readers' rows.
void MemcpyFresh(benchmark::State& state, const std::string& path) {
  Loaded loaded;
  if (LoadPictureFile(&loaded.picture, path.c_str(), nullptr) != kLoadOk) {
    state.SkipWithError("load failed");
    return;
  }
  size_t size = loaded.picture.imageSize;
  for (auto _ : state) {
    void* out = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (out == MAP_FAILED) {
      state.SkipWithError("no memory");
      break;
    }
    std::memcpy(out, loaded.picture.pixels, size);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
    munmap(out, size);
  }
  SetPixels(state, static_cast<long long>(loaded.picture.width) * loaded.picture.height);
}

// Decodes from the path, as our reader does, so opening and reading the file is part of the time
// on both sides.
void Stb(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  for (auto _ : state) {
    int width = 0, height = 0, channels = 0;
    // A last argument of 0 keeps the file's own channel count, so no conversion to another count
    // is timed.
    stbi_uc* pixelsOut = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (!pixelsOut) {
      state.SkipWithError(stbi_failure_reason());
      break;
    }
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(pixelsOut);
    stbi_image_free(pixelsOut);
  }
  SetPixels(state, pixels);
}

// giflib's line reader into one block kept across iterations (DGifSlurp would allocate the
// raster anew each time): the first image's indices, interlaced rows put in their places.
void GifLib(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  std::vector<uint8_t> block;
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
      state.SkipWithError("giflib cannot open");
      break;
    }
    bool ok = false;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (!ok && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
      if (type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* extension = nullptr;
        if (DGifGetExtension(gif, &code, &extension) != GIF_OK) break;
        while (extension && DGifGetExtensionNext(gif, &extension) == GIF_OK) {
        }
        continue;
      }
      if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
      int width = gif->Image.Width, height = gif->Image.Height;
      block.resize(static_cast<size_t>(width) * height);
      static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      int passes = gif->Image.Interlace ? 4 : 1;
      ok = true;
      for (int pass = 0; pass < passes && ok; ++pass) {
        int start = gif->Image.Interlace ? kStart[pass] : 0;
        int step = gif->Image.Interlace ? kStep[pass] : 1;
        for (int y = start; y < height && ok; y += step)
          ok = DGifGetLine(gif, block.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
      }
      pixels = static_cast<long long>(width) * height;
    }
    DGifCloseFile(gif, &error);
    if (!ok) {
      state.SkipWithError("giflib failed");
      break;
    }
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

#ifdef TAVIRO_WITH_WUFFS
void WuffsWith(benchmark::State& state, const std::string& path,
               int (*read)(WuffsPeer*, const char*)) {
  WuffsPeer peer{};
  for (auto _ : state) {
    if (read(&peer, path.c_str()) != 0) {
      state.SkipWithError("wuffs failed");
      break;
    }
    benchmark::DoNotOptimize(peer.pixels);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<long long>(peer.width) * peer.height);
  WuffsPeerFree(&peer);
}

void WuffsGif(benchmark::State& state, const std::string& path) {
  WuffsWith(state, path, WuffsGifRead);
}

void WuffsBmp(benchmark::State& state, const std::string& path) {
  WuffsWith(state, path, WuffsBmpRead);
}
#endif

// The library called directly with the reader's settings: the fast integer transform, true colour
// (grey files too, as the reader gives them), and at 8 bits its own colour quantizer; rows go
// straight into one block kept across iterations, many a call.
void LibJpegAt(benchmark::State& state, const std::string& path, int displayBits) {
  long long pixels = 0;
  std::vector<uint8_t> block;
  std::vector<JSAMPROW> rows;
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      state.SkipWithError("cannot open");
      break;
    }
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.dct_method = JDCT_IFAST;
    if (info.jpeg_color_space == JCS_GRAYSCALE) info.out_color_space = JCS_RGB;
    if (displayBits <= 8) {
      info.quantize_colors = TRUE;
      info.desired_number_of_colors = 1 << displayBits;
    }
    jpeg_start_decompress(&info);
    size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
    block.resize(stride * info.output_height);
    rows.resize(info.output_height);
    for (JDIMENSION y = 0; y < info.output_height; ++y) rows[y] = block.data() + y * stride;
    while (info.output_scanline < info.output_height) {
      jpeg_read_scanlines(&info, rows.data() + info.output_scanline,
                          info.output_height - info.output_scanline);
    }
    pixels = static_cast<long long>(info.output_width) * info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

void LibJpeg(benchmark::State& state, const std::string& path) {
  LibJpegAt(state, path, 32);
}

// TurboJPEG from the file in memory to blue, green, red in one block, both kept across
// iterations; with the accurate integer transform (the library's default) or the fast one.
void TurboJpegWith(benchmark::State& state, const std::string& path, int flags) {
  long long pixels = 0;
  std::vector<uint8_t> data, block;
  for (auto _ : state) {
    size_t size = ReadWhole(path, &data);
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    bool ok = size && handle &&
              tjDecompressHeader3(handle, data.data(), static_cast<unsigned long>(size), &width,
                                  &height, &subsampling, &colourspace) == 0;
    if (ok) {
      block.resize(static_cast<size_t>(width) * 3 * height);
      ok = tjDecompress2(handle, data.data(), static_cast<unsigned long>(size), block.data(), width,
                         width * 3, height, TJPF_BGR, flags) == 0;
    }
    if (handle) tjDestroy(handle);
    if (!ok) {
      state.SkipWithError("TurboJPEG failed");
      break;
    }
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

void TurboJpeg(benchmark::State& state, const std::string& path) {
  TurboJpegWith(state, path, 0);
}

void TurboJpegFast(benchmark::State& state, const std::string& path) {
  TurboJpegWith(state, path, TJFLAG_FASTDCT);
}

// libpng's row reader, its fastest way to the reader's layout: palette and grey files as their
// indices or levels (bits packed as stored), colour as blue, green, red, 16-bit samples taken to
// 8, into one block kept across iterations.
// One read: the picture's pixel count, or -1. Nothing that changes after setjmp is read after a
// jump back to it.
long long LibPngRead(const std::string& path, std::vector<uint8_t>* block,
                     std::vector<png_bytep>* rows) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return -1;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  size_t stride = png_get_rowbytes(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  block->resize(stride * height);
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = block->data() + y * stride;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  long long pixels = static_cast<long long>(png_get_image_width(png, info)) * height;
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return pixels;
}

void LibPng(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  std::vector<uint8_t> block;
  std::vector<png_bytep> rows;
  for (auto _ : state) {
    pixels = LibPngRead(path, &block, &rows);
    if (pixels < 0) {
      state.SkipWithError("libpng failed");
      break;
    }
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// libpng's simplified reader into one block kept across iterations: palette files as indices
// with their colour map, the others as blue, green, red.
void LibPngSimplified(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  std::vector<uint8_t> block, map;
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      state.SkipWithError(image.message);
      break;
    }
    bool palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = palette ? PNG_FORMAT_BGR_COLORMAP : PNG_FORMAT_BGR;
    block.resize(PNG_IMAGE_SIZE(image));
    map.resize(palette ? PNG_IMAGE_COLORMAP_SIZE(image) : 0);
    if (!png_image_finish_read(&image, nullptr, block.data(), 0, palette ? map.data() : nullptr)) {
      state.SkipWithError(image.message);
      break;
    }
    pixels = static_cast<long long>(image.width) * image.height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// The file's first page and its size, for the libtiff peers; none when it cannot be opened.
TIFF* OpenTiff(const std::string& path, uint32_t* width, uint32_t* height) {
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff) return nullptr;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, height);
  return tiff;
}

// libtiff's fastest decode: each strip's samples as stored (no conversion), into one block
// kept across iterations.
void LibTiff(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  TIFFSetWarningHandler(nullptr);
  std::vector<uint8_t> block;
  for (auto _ : state) {
    uint32_t width = 0, height = 0;
    TIFF* tiff = OpenTiff(path, &width, &height);
    if (!tiff) {
      state.SkipWithError("cannot open");
      break;
    }
    tmsize_t stripSize = TIFFStripSize(tiff);
    uint32_t strips = TIFFNumberOfStrips(tiff);
    block.resize(static_cast<size_t>(stripSize) * strips);
    bool ok = stripSize > 0;
    size_t at = 0;
    for (uint32_t strip = 0; strip < strips && ok; ++strip) {
      tmsize_t got = TIFFReadEncodedStrip(tiff, strip, block.data() + at, stripSize);
      ok = got >= 0;
      at += ok ? static_cast<size_t>(got) : 0;
    }
    TIFFClose(tiff);
    if (!ok) {
      state.SkipWithError("read failed");
      break;
    }
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// libtiff's RGBA reader of the whole page (every layout to one), into one block kept across
// iterations.
void LibTiffRgba(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  TIFFSetWarningHandler(nullptr);
  std::vector<uint32_t> block;
  for (auto _ : state) {
    uint32_t width = 0, height = 0;
    TIFF* tiff = OpenTiff(path, &width, &height);
    if (!tiff) {
      state.SkipWithError("cannot open");
      break;
    }
    block.resize(static_cast<size_t>(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff, width, height, block.data(), ORIENTATION_TOPLEFT, 1)) {
      TIFFClose(tiff);
      state.SkipWithError("read failed");
      break;
    }
    TIFFClose(tiff);
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// libwebp's one-call decoder to blue, green, red from the file in memory, both blocks kept
// across iterations.
void LibWebp(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  std::vector<uint8_t> data, block;
  for (auto _ : state) {
    size_t size = ReadWhole(path, &data);
    int width = 0, height = 0;
    bool ok = size && WebPGetInfo(data.data(), size, &width, &height);
    if (ok) {
      block.resize(static_cast<size_t>(width) * 3 * height);
      ok = WebPDecodeBGRInto(data.data(), size, block.data(), block.size(), width * 3) != nullptr;
    }
    if (!ok) {
      state.SkipWithError("decode failed");
      break;
    }
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// Mean squared error per channel of a palette picture against the true-colour one.
double PaletteError(const Picture& source, const Picture& reduced) {
  std::vector<uint8_t> bgr(static_cast<size_t>(source.width) * 3);
  std::vector<uint8_t> index(static_cast<size_t>(source.width) * 3);
  double sum = 0;
  for (int y = 0; y < source.height; ++y) {
    GetPictureRow(&source, y, bgr.data());
    GetPictureRow(&reduced, y, index.data());
    for (int x = 0; x < source.width; ++x) {
      // The subtraction below goes byte by byte, so palette triples and true-colour rows must have
      // their channels in the same order.
      const uint8_t* entry = reduced.palette + index[x] * 3;
      for (int c = 0; c < 3; ++c) {
        double d = static_cast<double>(bgr[x * 3 + c]) - entry[c];
        // A pixel of 10, 20, 30 mapped to 12, 20, 27 adds 4 + 0 + 9 = 13; a picture of that one
        // pixel would score 13 / 3, about 4.33.
        sum += d * d;
      }
    }
  }
  // Starting with 3.0 makes the whole product a double, so large pictures cannot overflow an int
  // here.
  return sum / (3.0 * source.width * source.height);
}

void ReduceOurs(benchmark::State& state, const std::string& path) {
  Loaded source;
  if (LoadPictureFile(&source.picture, path.c_str(), nullptr) != kLoadOk ||
      source.picture.bitsPerPixel != 24) {
    state.SkipWithError("no true-colour picture");
    return;
  }
  double error = 0;
  for (auto _ : state) {
    Loaded target;
    if (AllocatePicture(&target.picture, 8, source.picture.width, source.picture.height) != 0) {
      state.SkipWithError("no memory");
      break;
    }
    ReduceColours(&source.picture, &target.picture);
    state.PauseTiming();
    if (error == 0) error = PaletteError(source.picture, target.picture);
    state.ResumeTiming();
  }
  state.counters["mse"] = error;
  SetPixels(state, static_cast<long long>(source.picture.width) * source.picture.height);
}

// 256 colours without dithering, as the median cut maps each pixel to its nearest entry.
void ReduceImageQuant(benchmark::State& state, const std::string& path, int speed) {
  Loaded source;
  if (LoadPictureFile(&source.picture, path.c_str(), nullptr) != kLoadOk ||
      source.picture.bitsPerPixel != 24) {
    state.SkipWithError("no true-colour picture");
    return;
  }
  const Picture& p = source.picture;
  size_t count = static_cast<size_t>(p.width) * p.height;
  std::vector<uint8_t> rgba(count * 4);
  std::vector<uint8_t> bgr(static_cast<size_t>(p.width) * 3);
  for (int y = 0; y < p.height; ++y) {
    GetPictureRow(&p, y, bgr.data());
    for (int x = 0; x < p.width; ++x) {
      uint8_t* out = &rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      out[0] = bgr[x * 3 + 2];
      out[1] = bgr[x * 3 + 1];
      out[2] = bgr[x * 3];
      out[3] = 255;
    }
  }
  std::vector<uint8_t> mapped(count);
  double error = 0;
  for (auto _ : state) {
    liq_attr* attr = liq_attr_create();
    liq_set_speed(attr, speed);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), p.width, p.height, 0);
    liq_result* result = nullptr;
    if (liq_image_quantize(image, attr, &result) != LIQ_OK) {
      state.SkipWithError("quantize failed");
      liq_image_destroy(image);
      liq_attr_destroy(attr);
      break;
    }
    liq_set_dithering_level(result, 0);
    liq_write_remapped_image(result, image, mapped.data(), mapped.size());
    state.PauseTiming();
    if (error == 0) {
      const liq_palette* palette = liq_get_palette(result);
      double sum = 0;
      for (size_t i = 0; i < count; ++i) {
        const liq_color& c = palette->entries[mapped[i]];
        const uint8_t* s = &rgba[i * 4];
        double dr = s[0] - c.r, dg = s[1] - c.g, db = s[2] - c.b;
        sum += dr * dr + dg * dg + db * db;
      }
      error = sum / (3.0 * count);
    }
    state.ResumeTiming();
    liq_result_destroy(result);
    liq_image_destroy(image);
    liq_attr_destroy(attr);
  }
  state.counters["mse"] = error;
  SetPixels(state, static_cast<long long>(count));
}

using Runner = void (*)(benchmark::State&, const std::string&);

// RegisterBenchmark keeps its own copy of the path, which matters because the strings passed in
// are locals of RegisterAll and are gone when the benchmarks run.
void Add(const std::string& name, Runner run, const std::string& path) {
  benchmark::RegisterBenchmark(name.c_str(), run, path)->Unit(benchmark::kMillisecond);
}

void RegisterAll() {
  std::string dir = InputDirectory();
  struct Row {
    const char* file;
    bool stb, gif, jpeg;
    Runner library = nullptr;  // the format's own library, where it is not libjpeg or giflib
    bool bmp = false;
    bool planar = false;  // a file of colour planes
  };
  const Row rows[] = {
      {"photo24.bmp", true, false, false, nullptr, true},
      {"synth24.bmp", true, false, false, nullptr, true},
      {"photo8.bmp", true, false, false, nullptr, true},
      {"line1.bmp", true, false, false, nullptr, true},
      {"photo24.pcx", false, false, false},
      {"synth24.pcx", false, false, false},
      {"photo8.pcx", false, false, false},
      {"line1.pcx", false, false, false},
      {"photo4.pcx", false, false, false, nullptr, false, true},
      {"photo8.gif", true, true, false},
      {"line1.gif", true, true, false},
      {"photo.jpg", true, false, true},
      {"synth.jpg", true, false, true},
      {"grey.jpg", true, false, true},
      {"line1.img", false, false, false},
      {"grey4.img", false, false, false, nullptr, false, true},
      {"photo24.png", true, false, false, LibPng},
      {"photo8.png", true, false, false, LibPng},
      {"photo.tif", false, false, false, LibTiff},
      {"fax.tif", false, false, false, LibTiff},
      {"photo.webp", false, false, false, LibWebp},
      {"lossless.webp", false, false, false, LibWebp},
  };
  for (const Row& row : rows) {
    std::string path = dir + "/" + row.file;
    if (!Exists(path)) continue;
    std::string base = std::string("read/") + row.file + "/";
    Add(base + "taviro", Ours, path);
    if (row.stb) Add(base + "stb_image", Stb, path);
    if (row.gif) Add(base + "giflib", GifLib, path);
#ifdef TAVIRO_WITH_WUFFS
    if (row.gif) Add(base + "wuffs", WuffsGif, path);
    if (row.bmp) Add(base + "wuffs", WuffsBmp, path);
#endif
    if (row.jpeg) {
      Add(base + "libjpeg", LibJpeg, path);
      Add(base + "TurboJPEG", TurboJpeg, path);
      Add(base + "TurboJPEG-fastdct", TurboJpegFast, path);
    }
    if (row.library == LibPng) {
      Add(base + "libpng", LibPng, path);
      Add(base + "libpng-simplified", LibPngSimplified, path);
    }
    if (row.library == LibTiff) {
      Add(base + "libtiff", LibTiff, path);
      Add(base + "libtiff-rgba", LibTiffRgba, path);
    }
    if (row.library == LibWebp) Add(base + "libwebp", LibWebp, path);
    Add(base + "memcpy", Memcpy, path);
    if (row.planar) Add(base + "memcpy-fresh", MemcpyFresh, path);
  }
  // JPEG onto an 8-bit display: the library's quantizer in both.
  std::string jpeg = dir + "/photo.jpg";
  if (Exists(jpeg)) {
    Add(
        "read8/photo.jpg/taviro",
        [](benchmark::State& s, const std::string& p) { OursAt(s, p, 8); }, jpeg);
    Add(
        "read8/photo.jpg/libjpeg",
        [](benchmark::State& s, const std::string& p) { LibJpegAt(s, p, 8); }, jpeg);
  }
  std::string photo = dir + "/photo24.bmp";
  if (Exists(photo)) {
    Add("reduce/photo24.bmp/taviro", ReduceOurs, photo);
    Add(
        "reduce/photo24.bmp/libimagequant-fastest",
        [](benchmark::State& s, const std::string& p) { ReduceImageQuant(s, p, 10); }, photo);
    Add(
        "reduce/photo24.bmp/libimagequant-default",
        [](benchmark::State& s, const std::string& p) { ReduceImageQuant(s, p, 4); }, photo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks must be registered before RunSpecifiedBenchmarks, which picks from those known
  // by then.
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

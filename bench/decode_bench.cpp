// The readers and the colour reduction against other libraries in the same process, on the files
// that scripts/bench.sh makes in $TAVIRO_BENCH_INPUTS. Every benchmark is named
// "GROUP/INPUT/IMPLEMENTATION" and carries the picture's pixel count, so that the report can put
// each implementation beside ours. "memcpy" is the floor: the picture's pixel block copied into
// fresh memory.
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
#include <webp/decode.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#ifdef TAVIRO_WITH_WUFFS
#include "bench/wuffs_gif.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string InputDirectory() {
  const char* dir = std::getenv("TAVIRO_BENCH_INPUTS");
  return dir ? dir : "bench-inputs";
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

struct Loaded {
  Picture picture{};
  ~Loaded() { FreePicture(&picture); }
};

void SetPixels(benchmark::State& state, long long pixels) {
  state.counters["pixels"] = static_cast<double>(pixels);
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
  for (auto _ : state) {
    std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
    std::memcpy(out.get(), loaded.picture.pixels, size);
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<long long>(loaded.picture.width) * loaded.picture.height);
}

void Stb(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  for (auto _ : state) {
    int width = 0, height = 0, channels = 0;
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

void GifLib(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
      if (gif) DGifCloseFile(gif, &error);
      state.SkipWithError("giflib failed");
      break;
    }
    pixels = static_cast<long long>(gif->SWidth) * gif->SHeight;
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
  }
  SetPixels(state, pixels);
}

#ifdef TAVIRO_WITH_WUFFS
void Wuffs(benchmark::State& state, const std::string& path) {
  WuffsGif gif{};
  for (auto _ : state) {
    if (WuffsGifRead(&gif, path.c_str()) != 0) {
      state.SkipWithError("wuffs failed");
      break;
    }
    benchmark::DoNotOptimize(gif.pixels);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<long long>(gif.width) * gif.height);
  WuffsGifFree(&gif);
}
#endif

// The library called directly with the reader's settings: the fast integer transform, true colour
// (grey files too, as the reader gives them), and at 8 bits its own colour quantizer; rows go
// straight into one block, many a call.
void LibJpegAt(benchmark::State& state, const std::string& path, int displayBits) {
  long long pixels = 0;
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
    std::vector<uint8_t> block(stride * info.output_height);
    std::vector<JSAMPROW> rows(info.output_height);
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

// libpng's simplified reader into one block: palette files as indices with their colour map,
// the others as blue, green, red, as the reader keeps them.
void LibPng(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
      state.SkipWithError(image.message);
      break;
    }
    bool palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = palette ? PNG_FORMAT_BGR_COLORMAP : PNG_FORMAT_BGR;
    std::vector<uint8_t> block(PNG_IMAGE_SIZE(image));
    std::vector<uint8_t> map(palette ? PNG_IMAGE_COLORMAP_SIZE(image) : 0);
    if (!png_image_finish_read(&image, nullptr, block.data(), 0, palette ? map.data() : nullptr)) {
      state.SkipWithError(image.message);
      break;
    }
    pixels = static_cast<long long>(image.width) * image.height;
    benchmark::DoNotOptimize(block.data());
  }
  SetPixels(state, pixels);
}

// libtiff's RGBA reader of the whole page into one block.
void LibTiff(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  TIFFSetWarningHandler(nullptr);
  for (auto _ : state) {
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) {
      state.SkipWithError("cannot open");
      break;
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> block(static_cast<size_t>(width) * height);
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

// libwebp's one-call decoder to blue, green, red from the file read into memory.
void LibWebp(benchmark::State& state, const std::string& path) {
  long long pixels = 0;
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      state.SkipWithError("cannot open");
      break;
    }
    std::fseek(file, 0, SEEK_END);
    std::vector<uint8_t> data(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    size_t got = std::fread(data.data(), 1, data.size(), file);
    std::fclose(file);
    int width = 0, height = 0;
    uint8_t* out = WebPDecodeBGR(data.data(), got, &width, &height);
    if (!out) {
      state.SkipWithError("decode failed");
      break;
    }
    pixels = static_cast<long long>(width) * height;
    benchmark::DoNotOptimize(out);
    WebPFree(out);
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
      const uint8_t* entry = reduced.palette + index[x] * 3;
      for (int c = 0; c < 3; ++c) {
        double d = static_cast<double>(bgr[x * 3 + c]) - entry[c];
        sum += d * d;
      }
    }
  }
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

void Add(const std::string& name, Runner run, const std::string& path) {
  benchmark::RegisterBenchmark(name.c_str(), run, path)->Unit(benchmark::kMillisecond);
}

void RegisterAll() {
  std::string dir = InputDirectory();
  struct Row {
    const char* file;
    bool stb, gif, jpeg;
    Runner library = nullptr;  // the format's own library, where it is not libjpeg or giflib
  };
  const Row rows[] = {
      {"photo24.bmp", true, false, false},
      {"synth24.bmp", true, false, false},
      {"photo8.bmp", true, false, false},
      {"line1.bmp", true, false, false},
      {"photo24.pcx", false, false, false},
      {"synth24.pcx", false, false, false},
      {"photo8.pcx", false, false, false},
      {"line1.pcx", false, false, false},
      {"photo4.pcx", false, false, false},
      {"photo8.gif", true, true, false},
      {"line1.gif", true, true, false},
      {"photo.jpg", true, false, true},
      {"synth.jpg", true, false, true},
      {"grey.jpg", true, false, true},
      {"line1.img", false, false, false},
      {"grey4.img", false, false, false},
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
    if (row.gif) Add(base + "wuffs", Wuffs, path);
#endif
    if (row.jpeg) Add(base + "libjpeg", LibJpeg, path);
    if (row.library == LibPng) Add(base + "libpng", LibPng, path);
    if (row.library == LibTiff) Add(base + "libtiff", LibTiff, path);
    if (row.library == LibWebp) Add(base + "libwebp", LibWebp, path);
    Add(base + "memcpy", Memcpy, path);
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
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

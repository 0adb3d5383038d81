#include "decode/webp.h"

#include "decode/composite.h"
#include "decode/orientation.h"
#include "decode/owned.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A RIFF chunk's size is 32 bits; a file larger than that is no WebP file.
constexpr long kMaxFileBytes = 0x7FFFFFFF;
// Data is given to the decoder in pieces, so that a stop is seen between them.
constexpr size_t kPieceBytes = 256 * 1024;

struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct AnimDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
struct IncrementalDeleter {
  void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

void Tell(LoadContext* context, const char* text) {
  std::snprintf(context->reason, sizeof context->reason, "%s", text);
}

int Failure(LoadContext* context, VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
    // The library says so when it cannot set up the output, which only memory stops here.
    case VP8_STATUS_USER_ABORT:
      return kLoadNoMemory;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      Tell(context, "a WebP feature this library does not know");
      return kLoadDamaged;
    case VP8_STATUS_NOT_ENOUGH_DATA:
      Tell(context, "the file ends before the picture's first rows");
      return kLoadDamaged;
    default:
      Tell(context, "damaged WebP data");
      return kLoadDamaged;
  }
}

// The whole file, which every libwebp decoder takes as one block.
int ReadWholeFile(FILE* file, OwnedBlock* data, size_t* size) {
  if (std::fseek(file, 0, SEEK_END) != 0) return kLoadDamaged;
  long length = std::ftell(file);
  if (length < 0 || length > kMaxFileBytes || std::fseek(file, 0, SEEK_SET) != 0) {
    return kLoadDamaged;
  }
  data->reset(static_cast<uint8_t*>(std::malloc(length > 0 ? static_cast<size_t>(length) : 1)));
  if (!*data) return kLoadNoMemory;
  *size = std::fread(data->get(), 1, static_cast<size_t>(length), file);
  return kLoadOk;
}

void ReadOrientation(const WebPData& data, LoadContext* context) {
  WebPDemuxState state;
  std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemuxPartial(&data, &state));
  if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG)) return;
  WebPChunkIterator chunk;
  if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) {
    context->orientation = ReadExifOrientation(chunk.chunk.bytes, chunk.chunk.size);
    WebPDemuxReleaseChunkIterator(&chunk);
  }
}

// Rows 0..rows-1 of red, green, blue, alpha laid over the backdrop into the picture.
int CompositeInto(Picture* picture, const uint8_t* rgba, size_t stride, int rows,
                  const LoadContext* context) {
  OwnedBlock line(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(picture->width) * 3)));
  if (!line) return kLoadNoMemory;
  static const int kOrder[4] = {0, 1, 2, 3};
  Backdrop backdrop{context->background, context->checkerboard};
  for (int y = 0; y < rows; ++y) {
    CompositeRow(rgba + y * stride, kOrder, AlphaKind::kStraight, picture->width, y, backdrop,
                 line.get());
    PutPictureRow(line.get(), picture, y);
  }
  return kLoadOk;
}

// The first frame of an animation, as the library lays it on the canvas.
int LoadFirstFrame(Picture* picture, const WebPData& data, LoadContext* context) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return kLoadDamaged;
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, AnimDeleter> decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) {
    Tell(context, "damaged WebP animation");
    return kLoadDamaged;
  }
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) return kLoadDamaged;
  if (AllocatePicture(picture, 24, static_cast<int>(info.canvas_width),
                      static_cast<int>(info.canvas_height)) != kLoadOk) {
    return kLoadNoMemory;
  }
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) || !canvas) {
    Tell(context, "damaged WebP animation frame");
    return kLoadDamaged;
  }
  return CompositeInto(picture, canvas, size_t{info.canvas_width} * 4, picture->height, context);
}

// A still picture through the incremental decoder: an opaque one straight into the picture's
// rows (bottom row first, as the library's flip gives them), one with alpha through a block of
// red, green, blue, alpha.
int LoadStill(Picture* picture, const WebPData& data, const WebPBitstreamFeatures& features,
              LoadContext* context) {
  int width = features.width, height = features.height;
  if (AllocatePicture(picture, 24, width, height) != kLoadOk) return kLoadNoMemory;
  bool alpha = features.has_alpha != 0;
  OwnedBlock rgba;
  size_t stride = alpha ? static_cast<size_t>(width) * 4 : picture->rowBytes;
  if (alpha) {
    rgba.reset(static_cast<uint8_t*>(std::malloc(stride * height)));
    if (!rgba) return kLoadNoMemory;
  }

  WebPDecBuffer output;
  if (!WebPInitDecBuffer(&output)) return kLoadDamaged;
  output.colorspace = alpha ? MODE_RGBA : MODE_BGR;
  output.is_external_memory = 1;
  output.u.RGBA.rgba = alpha ? rgba.get() : picture->pixels;
  output.u.RGBA.stride = static_cast<int>(stride);
  output.u.RGBA.size = stride * height;
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return kLoadDamaged;
  config.options.flip = alpha ? 0 : 1;
  config.output = output;
  std::unique_ptr<WebPIDecoder, IncrementalDeleter> decoder(WebPIDecode(nullptr, 0, &config));
  if (!decoder) return kLoadNoMemory;

  VP8StatusCode status = VP8_STATUS_SUSPENDED;
  for (size_t at = 0; at < data.size && status == VP8_STATUS_SUSPENDED; at += kPieceBytes) {
    if (LoadStopped(context)) return kLoadStopped;
    size_t piece = data.size - at < kPieceBytes ? data.size - at : kPieceBytes;
    status = WebPIAppend(decoder.get(), data.bytes + at, piece);
  }
  int rows = height;
  if (status == VP8_STATUS_SUSPENDED) {
    // The file ended before the picture did: the rows decoded are kept.
    int lastRow = 0;
    if (!WebPIDecGetRGB(decoder.get(), &lastRow, nullptr, nullptr, nullptr) || lastRow < 1) {
      return Failure(context, VP8_STATUS_NOT_ENOUGH_DATA);
    }
    context->incomplete = 1;
    rows = lastRow;
  } else if (status != VP8_STATUS_OK) {
    return Failure(context, status);
  }
  int result = alpha ? CompositeInto(picture, rgba.get(), stride, rows, context) : kLoadOk;
  return result == kLoadOk && rows < height ? kLoadShortRead : result;
}

}  // namespace

int ProbeWebp(FILE* file) {
  uint8_t header[12];
  if (std::fseek(file, 0, SEEK_SET) != 0) return 0;
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return 0;
  return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WEBP", 4) == 0;
}

int LoadWebp(Picture* picture, FILE* file, LoadContext* context) {
  OwnedBlock bytes;
  size_t size = 0;
  int result = ReadWholeFile(file, &bytes, &size);
  if (result != kLoadOk) return result;
  WebPBitstreamFeatures features;
  VP8StatusCode status = WebPGetFeatures(bytes.get(), size, &features);
  if (status != VP8_STATUS_OK) return Failure(context, status);
  if (CheckDeclaredSize(features.width, features.height, context) != kLoadOk) return kLoadNoMemory;
  // Lossless codes run up to 4096 pixels in a bit, and lossy skips a 16 x 16 block in one.
  uint64_t pixels = uint64_t(features.width) * features.height;
  if (CheckFileCanHold(context, features.width, features.height, 32, static_cast<int64_t>(size),
                       pixels / 4096 / 8) != kLoadOk) {
    return kLoadDamaged;
  }
  WebPData data{bytes.get(), size};
  ReadOrientation(data, context);
  if (features.has_animation) return LoadFirstFrame(picture, data, context);
  return LoadStill(picture, data, features, context);
}

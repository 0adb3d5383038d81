// wuffs' GIF decoder, for the benchmark's GIF rows only: built from the library's single source
// file named at configure time (TAVIRO_WUFFS_SOURCE), into reused memory, 8-bit indices out.
#define WUFFS_IMPLEMENTATION
#define WUFFS_CONFIG__MODULES
#define WUFFS_CONFIG__MODULE__BASE
#define WUFFS_CONFIG__MODULE__GIF
#define WUFFS_CONFIG__MODULE__LZW
#include TAVIRO_WUFFS_SOURCE_FILE

#include "bench/wuffs_gif.h"

#include <stdio.h>
#include <stdlib.h>

// Grows *block to at least size bytes; 0 when memory runs out.
static int Reserve(uint8_t** block, size_t* capacity, size_t size) {
  // Blocks only grow, so once the largest picture has been read, repeated reads allocate nothing.
  if (*capacity >= size) return 1;
  // The result goes to a separate pointer because a failed realloc leaves the old block alive,
  // still owned through *block and freed later by WuffsGifFree.
  uint8_t* grown = (uint8_t*)realloc(*block, size);
  if (!grown) return 0;
  *block = grown;
  *capacity = size;
  return 1;
}

int WuffsGifRead(struct WuffsGif* gif, const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return -1;
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  // The test for size > 0 comes first: it turns away an empty file and ftell's -1 before the cast
  // to size_t.
  int ok = size > 0 && Reserve(&gif->file, &gif->fileCapacity, (size_t)size) &&
           fread(gif->file, 1, (size_t)size, file) == (size_t)size;
  fclose(file);
  if (!ok) return -1;

  wuffs_gif__decoder decoder;
  wuffs_base__status status =
      wuffs_gif__decoder__initialize(&decoder, sizeof decoder, WUFFS_VERSION,
                                     WUFFS_INITIALIZE__LEAVE_INTERNAL_BUFFERS_UNINITIALIZED);
  if (status.repr) return -1;
  // The last argument marks the input as closed: the whole file is in memory and no more bytes
  // will follow.
  wuffs_base__io_buffer source = wuffs_base__ptr_u8__reader(gif->file, (size_t)size, true);
  wuffs_base__image_config config;
  status = wuffs_gif__decoder__decode_image_config(&decoder, &config, &source);
  if (status.repr) return -1;
  gif->width = wuffs_base__pixel_config__width(&config.pixcfg);
  gif->height = wuffs_base__pixel_config__height(&config.pixcfg);
  // Replaces the pixel format the decoder proposed with one index byte a pixel; a 320 x 200
  // picture then reserves 64000 + 2048 = 66048 bytes.
  wuffs_base__pixel_config__set(&config.pixcfg, WUFFS_BASE__PIXEL_FORMAT__INDEXED__BGRA_BINARY,
                                WUFFS_BASE__PIXEL_SUBSAMPLING__NONE, gif->width, gif->height);
  // The palette's 1024 bytes come from the end of the block.
  size_t pixelBytes = (size_t)gif->width * gif->height + 2048;
  size_t workBytes = (size_t)wuffs_gif__decoder__workbuf_len(&decoder).max_incl;
  // The extra byte keeps the request above zero, so a block exists even when the decoder needs no
  // work space.
  if (!Reserve(&gif->pixels, &gif->pixelCapacity, pixelBytes) ||
      !Reserve(&gif->work, &gif->workCapacity, workBytes + 1)) {
    return -1;
  }
  wuffs_base__pixel_buffer buffer;
  status = wuffs_base__pixel_buffer__set_from_slice(
      &buffer, &config.pixcfg, wuffs_base__make_slice_u8(gif->pixels, pixelBytes));
  if (status.repr) return -1;
  status =
      wuffs_gif__decoder__decode_frame(&decoder, &buffer, &source, WUFFS_BASE__PIXEL_BLEND__SRC,
                                       wuffs_base__make_slice_u8(gif->work, workBytes), NULL);
  // A non-null repr of any kind is a failure, though width, height and some pixels may already be
  // set.
  return status.repr ? -1 : 0;
}

void WuffsGifFree(struct WuffsGif* gif) {
  free(gif->file);
  free(gif->pixels);
  free(gif->work);
}

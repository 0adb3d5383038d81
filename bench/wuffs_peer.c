// wuffs' GIF and BMP decoders, for the benchmark's rows only: built from the library's single
// source file named at configure time (TAVIRO_WUFFS_SOURCE), into reused memory.
#define WUFFS_IMPLEMENTATION
#define WUFFS_CONFIG__MODULES
#define WUFFS_CONFIG__MODULE__BASE
#define WUFFS_CONFIG__MODULE__BMP
#define WUFFS_CONFIG__MODULE__GIF
#define WUFFS_CONFIG__MODULE__LZW
#include TAVIRO_WUFFS_SOURCE_FILE

#include "bench/wuffs_peer.h"

#include <stdio.h>
#include <stdlib.h>

// Grows *block to at least size bytes; 0 when memory runs out.
static int Reserve(uint8_t** block, size_t* capacity, size_t size) {
  if (*capacity >= size) return 1;
  uint8_t* grown = (uint8_t*)realloc(*block, size);
  if (!grown) return 0;
  *block = grown;
  *capacity = size;
  return 1;
}

// The whole file into the peer's file block: its size, or 0.
static size_t ReadFile(struct WuffsPeer* peer, const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  int ok = size > 0 && Reserve(&peer->file, &peer->fileCapacity, (size_t)size) &&
           fread(peer->file, 1, (size_t)size, file) == (size_t)size;
  fclose(file);
  return ok ? (size_t)size : 0;
}

// The pixel block for the configured size (indexed: one byte a pixel and the palette's 1024
// bytes, which wuffs takes from the end of the block; otherwise three bytes a pixel), and the
// decoder's work block; 0 when memory runs out or wuffs refuses the layout.
static int PrepareBlocks(struct WuffsPeer* peer, wuffs_base__image_config* config, int indexed,
                         size_t workBytes, wuffs_base__pixel_buffer* buffer) {
  peer->width = wuffs_base__pixel_config__width(&config->pixcfg);
  peer->height = wuffs_base__pixel_config__height(&config->pixcfg);
  wuffs_base__pixel_config__set(
      &config->pixcfg,
      indexed ? WUFFS_BASE__PIXEL_FORMAT__INDEXED__BGRA_BINARY : WUFFS_BASE__PIXEL_FORMAT__BGR,
      WUFFS_BASE__PIXEL_SUBSAMPLING__NONE, peer->width, peer->height);
  size_t pixels = (size_t)peer->width * peer->height;
  size_t pixelBytes = indexed ? pixels + 2048 : pixels * 3;
  if (!Reserve(&peer->pixels, &peer->pixelCapacity, pixelBytes) ||
      !Reserve(&peer->work, &peer->workCapacity, workBytes + 1)) {
    return 0;
  }
  wuffs_base__status status = wuffs_base__pixel_buffer__set_from_slice(
      buffer, &config->pixcfg, wuffs_base__make_slice_u8(peer->pixels, pixelBytes));
  return status.repr == NULL;
}

int WuffsGifRead(struct WuffsPeer* peer, const char* path) {
  size_t size = ReadFile(peer, path);
  if (!size) return -1;
  wuffs_gif__decoder decoder;
  wuffs_base__status status =
      wuffs_gif__decoder__initialize(&decoder, sizeof decoder, WUFFS_VERSION,
                                     WUFFS_INITIALIZE__LEAVE_INTERNAL_BUFFERS_UNINITIALIZED);
  if (status.repr) return -1;
  wuffs_base__io_buffer source = wuffs_base__ptr_u8__reader(peer->file, size, true);
  wuffs_base__image_config config;
  status = wuffs_gif__decoder__decode_image_config(&decoder, &config, &source);
  if (status.repr) return -1;
  size_t workBytes = (size_t)wuffs_gif__decoder__workbuf_len(&decoder).max_incl;
  wuffs_base__pixel_buffer buffer;
  if (!PrepareBlocks(peer, &config, 1, workBytes, &buffer)) return -1;
  status =
      wuffs_gif__decoder__decode_frame(&decoder, &buffer, &source, WUFFS_BASE__PIXEL_BLEND__SRC,
                                       wuffs_base__make_slice_u8(peer->work, workBytes), NULL);
  return status.repr ? -1 : 0;
}

int WuffsBmpRead(struct WuffsPeer* peer, const char* path) {
  size_t size = ReadFile(peer, path);
  if (!size) return -1;
  wuffs_bmp__decoder decoder;
  wuffs_base__status status =
      wuffs_bmp__decoder__initialize(&decoder, sizeof decoder, WUFFS_VERSION,
                                     WUFFS_INITIALIZE__LEAVE_INTERNAL_BUFFERS_UNINITIALIZED);
  if (status.repr) return -1;
  wuffs_base__io_buffer source = wuffs_base__ptr_u8__reader(peer->file, size, true);
  wuffs_base__image_config config;
  status = wuffs_bmp__decoder__decode_image_config(&decoder, &config, &source);
  if (status.repr) return -1;
  // Palette files (8 bits a pixel or fewer, the header's bit count) stay indices, as the readers
  // keep them; the rest come as blue, green, red. wuffs itself offers blue, green, red for both.
  int indexed = size > 30 && (peer->file[28] | peer->file[29] << 8) <= 8;
  size_t workBytes = (size_t)wuffs_bmp__decoder__workbuf_len(&decoder).max_incl;
  wuffs_base__pixel_buffer buffer;
  if (!PrepareBlocks(peer, &config, indexed, workBytes, &buffer)) return -1;
  status =
      wuffs_bmp__decoder__decode_frame(&decoder, &buffer, &source, WUFFS_BASE__PIXEL_BLEND__SRC,
                                       wuffs_base__make_slice_u8(peer->work, workBytes), NULL);
  return status.repr ? -1 : 0;
}

void WuffsPeerFree(struct WuffsPeer* peer) {
  free(peer->file);
  free(peer->pixels);
  free(peer->work);
}

// wuffs' GIF decoder behind a plain C interface, for the benchmark (see wuffs_gif.c).
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Blocks kept from one read to the next, as the readers' own are; all zero at first.
struct WuffsGif {
  uint8_t* file;
  size_t fileCapacity;
  uint8_t* pixels;
  size_t pixelCapacity;
  uint8_t* work;
  size_t workCapacity;
  uint32_t width;
  uint32_t height;
};

// Reads the file at path and decodes its first frame: 0, or -1.
int WuffsGifRead(struct WuffsGif* gif, const char* path);
void WuffsGifFree(struct WuffsGif* gif);

#ifdef __cplusplus
}
#endif

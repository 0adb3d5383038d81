// wuffs' GIF and BMP decoders behind a plain C interface, for the benchmark (see wuffs_peer.c).
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Blocks kept from one read to the next, as the readers' own are; all zero at first.
struct WuffsPeer {
  uint8_t* file;
  size_t fileCapacity;
  uint8_t* pixels;
  size_t pixelCapacity;
  uint8_t* work;
  size_t workCapacity;
  uint32_t width;
  uint32_t height;
};

// Read the file at path and decode its first frame (palette files as 8-bit indices, the others
// as blue, green, red): 0, or -1.
int WuffsGifRead(struct WuffsPeer* peer, const char* path);
int WuffsBmpRead(struct WuffsPeer* peer, const char* path);
void WuffsPeerFree(struct WuffsPeer* peer);

#ifdef __cplusplus
}
#endif

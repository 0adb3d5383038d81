// The device-independent bitmap inside a BITMAP or ICON resource, checked against the bounds of
// its bytes, ready for CreateDIBitmap: what LoadBitmap and LoadIcon build on.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"

#include <cstdint>
#include <vector>

namespace taviro::res {

struct DibImage {
  // BITMAPINFO (a 40-byte header and the colour table) copied into aligned storage, with
  // biHeight the colour image's own height (an icon's header counts its mask rows too).
  std::vector<uint32_t> infoStorage;
  const unsigned char* bits = nullptr;      // colour rows, bottom row first, in the resource
  const unsigned char* maskBits = nullptr;  // icons: the AND mask, 1 bit, bottom row first
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(infoStorage.data()); }
};

// A .bmp file: BI_RGB rows of 1, 4, 8, 16, 24 or 32 bits. False for anything else or anything
// that would read past the bytes.
bool BitmapFileDib(const FileData& file, DibImage* out);

// A .ico file: the image whose size is nearest to size x size; false when none can be used.
bool IconFileDib(const FileData& file, int size, DibImage* out);

}  // namespace taviro::res

/*
 * Turns packed three-byte colours into a GDI logical palette and, in the same pass, into a colour
 * table when the caller passes one, so that index i names the same colour in both.
 */
#include "shell/picture_palette.h"

#include <cstdlib>

HPALETTE CreatePicturePalette(const uint8_t* triples, RGBQUAD* colourTable, int count) {
  if (triples == nullptr) return nullptr;
  // Otherwise a count of -1 would become 65535 in the WORD below.
  if (count < 0) count = 0;
  // LOGPALETTE ends in a one-entry array: room for count entries follows the header.
  size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count > 0 ? count - 1 : 0);
  LOGPALETTE* logical = static_cast<LOGPALETTE*>(std::calloc(1, bytes));
  if (logical == nullptr) return nullptr;
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    const uint8_t* triple = triples + 3 * i;  // blue, green, red
    logical->palPalEntry[i].peRed = triple[2];
    logical->palPalEntry[i].peGreen = triple[1];
    logical->palPalEntry[i].peBlue = triple[0];
    logical->palPalEntry[i].peFlags = 0;
    if (colourTable != nullptr) {
      colourTable[i].rgbBlue = triple[0];
      colourTable[i].rgbGreen = triple[1];
      colourTable[i].rgbRed = triple[2];
      colourTable[i].rgbReserved = 0;
    }
  }
  HPALETTE palette = CreatePalette(logical);
  // CreatePalette keeps its own copy of the entries, so the block goes whether the call succeeded
  // or not.
  std::free(logical);
  return palette;
}

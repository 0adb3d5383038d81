// Reader of GIF87a and GIF89a files: the first image, with the reader's own LZW decoder.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

// 1 when the file begins with the signature GIF87a or GIF89a, else 0. Seeks to offset 0 first.
int ProbeGif(FILE* file);
// Reads the first image of the GIF file from offset 0 of the stream into picture: 0, or a
// negative load result.
int LoadGif(Picture* picture, FILE* file, LoadContext* context);
// Reads the 6-byte signature at the current position: 0 when it is short or does not begin with
// "GIF", else (version number mod 256) * 256 + (letter - 'a') mod 256, so 87 * 256 for GIF87a.
int ReadGifVersion(FILE* file);

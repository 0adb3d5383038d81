// Reader of GIF87a and GIF89a files: the first image, with the reader's own LZW decoder.
#pragma once

#include "decode/picture.h"

#include <cstdio>

// 1 when the file begins with the signature GIF87a or GIF89a, else 0. Seeks to offset 0 first.
int ProbeGif(FILE* file);
// Reads the first image of the GIF file at path into picture: 0, or a negative load result.
int LoadGif(Picture* picture, const char* path);
// Reads the 6-byte signature at the current position: 0 when it is short or does not begin with
// "GIF", else (version number mod 256) * 256 + (letter - 'a') mod 256, so 87 * 256 for GIF87a.
int ReadGifVersion(FILE* file);
// Reads the initial code size and the image data, feeding every pixel to PutGifPixel: 0 when the
// data ends, -1 for a code size outside 2 to 9, EOF when the file ends before the code size.
int DecodeGifImage(FILE* file, Picture* picture);
// The next code of the image data, or -1 when the data has ended or cannot be read.
int ReadGifCode(FILE* file);
// Appends the low 8 bits of value to the row being filled and stores the row once it is full.
void PutGifPixel(Picture* picture, int value);

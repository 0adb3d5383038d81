// Reader of JPEG files through the JPEG library, which also reduces the colours on palette
// displays.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// Accepts every file: the library finds out whether it is a JPEG file when it reads the header.
int ProbeJpeg(FILE* file);
// Reads the JPEG file from offset 0 of the stream into picture at the display's depth: 0, or
// -1, -2 or -8.
int LoadJpeg(Picture* picture, FILE* file, LoadContext* context);
// The library's error exit: shows its message in the error box and jumps back into the reader.
[[noreturn]] void JpegErrorExit(j_common_ptr info);
// The library's message output (the first warning of a decompression): shows it and returns.
void JpegOutputMessage(j_common_ptr info);

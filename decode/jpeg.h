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
// -1 (context->tooLarge when refused for its size or the library's memory), -4 (too many scans,
// or a file far too small for its frame), -7 (the file ends early: the rows before are kept and
// context->incomplete is set) or -8 (the library refused it). The library's words go to
// context->reason.
int LoadJpeg(Picture* picture, FILE* file, LoadContext* context);
// The library's error exit: keeps its message as the load's reason and jumps back into the
// reader.
[[noreturn]] void JpegErrorExit(j_common_ptr info);
// The library's message output: keeps the message as the load's reason and returns.
void JpegOutputMessage(j_common_ptr info);

// The format table: which reader takes a file, chosen by its extension, and the dialog filters.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

struct FormatEntry {
  const char* extensions;  // upper case, ';'-separated: "TIF;TIFF"
  const char* name;        // "TIFF", for the choosers' filters
  // 1 when the stream may hold a picture of the format; seeks to offset 0 itself.
  int (*probe)(FILE* file);
  // Reads the stream, positioned at offset 0, into picture: kLoadOk or a negative result.
  int (*load)(Picture* picture, FILE* file, LoadContext* context);
};

extern const FormatEntry formatTable[];
extern const int formatCount;

// Opens path as a regular file only (a FIFO, device or folder is refused with kLoadCannotOpen,
// without waiting), picks the reader by the extension, probes, reads and turns the picture
// upright. context may be null: the defaults of a zeroed record, and nothing told back.
int LoadPictureFile(Picture* picture, const char* path, LoadContext* context);
// The same for a stream opened by the caller, which stays open; name picks the format by its
// extension and names the picture.
int LoadPictureStream(Picture* picture, FILE* file, const char* name, LoadContext* context);
// The short words for a load result ("damaged data"), or the context's reason where it has one.
const char* DescribeLoadResult(int result, const LoadContext* context);
// True when a row of the table takes a file of this name (by its extension, as the load chooses).
bool FormatTakesName(const char* path);

void BuildKnownFormatsFilter(char* text);
void BuildFormatFilter(char* text);

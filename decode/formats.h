// The format table: which reader takes a file, chosen by its extension, and the dialog filters.
#pragma once

#include "decode/picture.h"

#include <cstdio>

struct FormatEntry {
  char extension[3];  // upper case, no terminating NUL
  int (*probe)(FILE* file);
  int (*load)(Picture* picture, const char* path);
};

extern const FormatEntry formatTable[];
extern const int formatCount;

int LoadPictureFile(Picture* picture, const char* path);
// True when a row of the table takes a file of this name (by its extension, as the load chooses).
bool FormatTakesName(const char* path);
void BuildKnownFormatsFilter(char* text);
void BuildFormatFilter(char* text);

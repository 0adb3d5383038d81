// The TIFF reader (libtiff): the page the load context asks for (the first by default), of
// strips or tiles in any of the library's compressions, bilevel pages as 1-bit pictures and the
// rest as true colour; the page count and the page's Orientation tag are told in the context.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

int ProbeTiff(FILE* file);
int LoadTiff(Picture* picture, FILE* file, LoadContext* context);

// The TIFF reader (libtiff): the first page of strips or tiles in any of the library's
// compressions, bilevel pages as 1-bit pictures and the rest as true colour; the page count
// and the Orientation tag are told in the load context.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

int ProbeTiff(FILE* file);
int LoadTiff(Picture* picture, FILE* file, LoadContext* context);

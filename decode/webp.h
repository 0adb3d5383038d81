// The WebP reader (libwebp): lossy, lossless and alpha, and the first frame of an animation;
// transparency is laid over the load's backdrop and an EXIF orientation is told.
#pragma once

#include "decode/load_context.h"
#include "decode/picture.h"

#include <cstdio>

int ProbeWebp(FILE* file);
int LoadWebp(Picture* picture, FILE* file, LoadContext* context);

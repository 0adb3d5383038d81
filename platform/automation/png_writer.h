// Screenshots as PNG files, shared by the layer's scripted user and the Windows script runner.
#pragma once

#include <cstdint>
#include <cstdio>

namespace taviro::automation {

// Writes width x height pixels, 0x00RRGGBB each, top row first, as an 8-bit RGB PNG.
bool WriteRgbPng(FILE* file, const uint32_t* pixels, int width, int height);

}  // namespace taviro::automation

// The pixel blocks of pictures. The block of the last large picture freed is kept for the next
// picture of the same size, so that stepping through a list of large pictures does not take
// fresh memory from the system (and have the kernel clear it) for every one.
#pragma once

#include <cstddef>
#include <cstdint>

// size bytes, all 0; none when memory runs out.
uint8_t* NewPixelBlock(size_t size);
// A block from NewPixelBlock, or none.
void FreePixelBlock(uint8_t* block);

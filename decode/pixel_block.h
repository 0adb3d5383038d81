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
// Gives the bytes of a block from NewPixelBlock beyond its first size back to the system (size
// no more than it has); the block may move. Where the system cannot, the block stays as it was
// and is returned, still usable for size bytes.
uint8_t* ShrinkPixelBlock(uint8_t* block, size_t size);

// Blocks of memory for pictures and bitmaps. A large block is written whole soon after it is
// taken, and taking it page by page from the system costs more than the writing: on Linux a
// block of 2 MB and more begins on a 2 MB boundary and asks for the system's huge pages, where
// it offers them. Elsewhere, and for smaller blocks, it is the ordinary heap.
#pragma once

#include <cstddef>

// size bytes, all 0; none when memory runs out.
void* NewLargeBlock(size_t size);
// A block from NewLargeBlock or ResizeLargeBlock, or none.
void FreeLargeBlock(void* block);
// The block holding its first size bytes (size no more than it has, and more than 0), the
// bytes beyond them given back; it may move. None when the system cannot, and the block stays
// as it was.
void* ShrinkLargeBlock(void* block, size_t size);

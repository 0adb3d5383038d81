#include "list/picture_list.h"

StringPool stringPool;

namespace {

bool ObtainBlock(PoolBlock& block, size_t size) {
  block.handle = GlobalAlloc(GMEM_ZEROINIT, kPoolBlockSize);
  if (block.handle == nullptr) return false;
  block.start = static_cast<char*>(GlobalLock(block.handle));
  if (block.start == nullptr) {
    GlobalFree(block.handle);
    block = PoolBlock{};
    return false;
  }
  block.next = block.start;
  // Never more than was allocated, whatever a caller asks for.
  block.size = size < kPoolBlockSize ? size : kPoolBlockSize;
  return true;
}

}  // namespace

void ReleaseStringPool(void) {
  for (PoolBlock& block : stringPool.blocks) {
    if (block.start != nullptr) {
      GlobalUnlock(block.handle);
      GlobalFree(block.handle);
    }
    block = PoolBlock{};
  }
}

char* InitStringPool(size_t size) {
  ReleaseStringPool();
  if (!ObtainBlock(stringPool.blocks[0], size)) return nullptr;
  return stringPool.blocks[0].start;
}

char* AllocateString(size_t n) {
  for (PoolBlock& block : stringPool.blocks) {
    if (block.start == nullptr && !ObtainBlock(block, kPoolBlockSize)) return nullptr;
    // Strictly less: a request that would fill the block exactly goes to the next one.
    if (static_cast<size_t>(block.next - block.start) + n < block.size) {
      char* text = block.next;
      block.next += n;
      return text;
    }
  }
  return nullptr;
}

#include "list/picture_list.h"

#include <cstdlib>

StringPool stringPool = {nullptr, 0, 0, 0};

namespace {

// A block with no more room than this takes no entry text or comment: requests skip it.
constexpr size_t kUsefulRoom = kEntryTextMax + 1;

bool ObtainBlock(PoolBlock& block, size_t size, UINT flags = GMEM_ZEROINIT,
                 size_t allocated = kPoolBlockSize) {
  block.handle = GlobalAlloc(flags, allocated);
  if (block.handle == nullptr) return false;
  block.start = static_cast<char*>(GlobalLock(block.handle));
  if (block.start == nullptr) {
    GlobalFree(block.handle);
    block = PoolBlock{};
    return false;
  }
  block.next = block.start;
  // Never more than was allocated, whatever a caller asks for.
  block.size = size < allocated ? size : allocated;
  return true;
}

// Room for one more block in the pool's array; false without memory.
bool RoomForBlock() {
  if (stringPool.count == stringPool.slots) {
    int32_t slots = stringPool.slots == 0 ? 16 : stringPool.slots * 2;
    auto* grown = static_cast<PoolBlock*>(
        std::realloc(stringPool.blocks, static_cast<size_t>(slots) * sizeof(PoolBlock)));
    if (grown == nullptr) return false;
    stringPool.blocks = grown;
    stringPool.slots = slots;
  }
  return true;
}

// One more block at the end of the pool; false (the pool as it was) without memory.
bool AddBlock(size_t size) {
  if (!RoomForBlock()) return false;
  PoolBlock& block = stringPool.blocks[stringPool.count];
  block = PoolBlock{};
  if (!ObtainBlock(block, size)) return false;
  ++stringPool.count;
  return true;
}

size_t Room(const PoolBlock& block) {
  return block.size - static_cast<size_t>(block.next - block.start);
}

}  // namespace

void ReleaseStringPool(void) {
  for (int32_t b = 0; b < stringPool.count; ++b) {
    GlobalUnlock(stringPool.blocks[b].handle);
    GlobalFree(stringPool.blocks[b].handle);
  }
  std::free(stringPool.blocks);
  stringPool = StringPool{nullptr, 0, 0, 0};
}

char* InitStringPool(size_t size) {
  ReleaseStringPool();
  if (!AddBlock(size)) return nullptr;
  return stringPool.blocks[0].start;
}

char* AllocateString(size_t n) {
  if (n >= kPoolBlockSize) return nullptr;  // never fits any block
  while (stringPool.open < stringPool.count &&
         Room(stringPool.blocks[stringPool.open]) <= kUsefulRoom)
    ++stringPool.open;
  for (int32_t b = stringPool.open;; ++b) {
    if (b == stringPool.count && !AddBlock(kPoolBlockSize)) return nullptr;
    PoolBlock& block = stringPool.blocks[b];
    // Strictly less: a request that would fill the block exactly goes to the next one.
    if (n < Room(block)) {
      char* text = block.next;
      block.next += n;
      return text;
    }
  }
}

char* AllocatePoolText(size_t n) {
  if (n == 0 || !RoomForBlock()) return nullptr;
  PoolBlock& block = stringPool.blocks[stringPool.count];
  block = PoolBlock{};
  // Not cleared: the caller fills all of it.
  if (!ObtainBlock(block, n, GMEM_FIXED, n)) return nullptr;
  block.next = block.start + block.size;  // full: no request is given any of it
  ++stringPool.count;
  return block.start;
}

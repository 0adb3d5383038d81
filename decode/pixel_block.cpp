#include "decode/pixel_block.h"

#include "platform/kernel/large_block.h"
#include "platform/win32.h"

#include <cstring>
#include <mutex>

namespace {

// Smaller blocks are cheap to get anew and are not kept.
constexpr size_t kLargeBlock = size_t{4} << 20;
// Large blocks alive at once: the picture shown, the one read behind it, and a few more for
// callers that hold several. A block beyond these is simply not kept when freed.
constexpr int kTracked = 8;

struct Block {
  uint8_t* data = nullptr;
  size_t size = 0;
};

// A critical section rather than std::mutex, which the Windows build's C++ library (on the
// system's own thread model) does not have.
class BlockLock {
 public:
  BlockLock() { InitializeCriticalSection(&section_); }
  ~BlockLock() { DeleteCriticalSection(&section_); }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

// Pictures are made and freed on the main thread and on the preload worker alike.
struct Blocks {
  BlockLock lock;
  Block live[kTracked];
  Block spare;
};

Blocks& State() {
  static Blocks blocks;
  return blocks;
}

}  // namespace

uint8_t* NewPixelBlock(size_t size) {
  if (size < kLargeBlock) return static_cast<uint8_t*>(NewLargeBlock(size));
  Blocks& state = State();
  uint8_t* block = nullptr;
  uint8_t* unused = nullptr;
  {
    std::lock_guard<BlockLock> hold(state.lock);
    if (state.spare.size == size)
      block = state.spare.data;
    else
      unused = state.spare.data;  // pictures of another size now: it would only be held
    state.spare = Block{};
  }
  FreeLargeBlock(unused);
  if (block)
    std::memset(block, 0, size);
  else
    block = static_cast<uint8_t*>(NewLargeBlock(size));
  if (!block) return nullptr;
  std::lock_guard<BlockLock> hold(state.lock);
  for (Block& slot : state.live) {
    if (slot.data) continue;
    slot = Block{block, size};
    break;
  }
  return block;
}

void FreePixelBlock(uint8_t* block) {
  if (!block) return;
  Blocks& state = State();
  uint8_t* released = block;
  {
    std::lock_guard<BlockLock> hold(state.lock);
    for (Block& slot : state.live) {
      if (slot.data != block) continue;
      // The larger of the two is kept: it is the one that costs the most to get anew.
      if (slot.size >= state.spare.size) {
        released = state.spare.data;
        state.spare = slot;
      }
      slot = Block{};
      break;
    }
  }
  FreeLargeBlock(released);
}

uint8_t* ShrinkPixelBlock(uint8_t* block, size_t size) {
  if (!block || size == 0) return block;
  Blocks& state = State();
  // Under the lock, so that the block is never tracked under a size it no longer has.
  std::lock_guard<BlockLock> hold(state.lock);
  uint8_t* shrunk = static_cast<uint8_t*>(ShrinkLargeBlock(block, size));
  if (!shrunk) return block;
  for (Block& slot : state.live) {
    if (slot.data != block) continue;
    // A block now too small to be worth keeping is freed as any small one is.
    slot = size < kLargeBlock ? Block{} : Block{shrunk, size};
    break;
  }
  return shrunk;
}

#include "platform/kernel/large_block.h"

#include <cstdlib>

#ifdef _WIN32

// The system's heap serves large blocks as well as any other allocation would.
void* NewLargeBlock(size_t size) {
  return std::calloc(size, 1);
}

void FreeLargeBlock(void* block) {
  std::free(block);
}

void* ShrinkLargeBlock(void* block, size_t size) {
  return std::realloc(block, size);
}

#else

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;

// The mapped blocks and their lengths, so that a block is given back with the call that took
// it. Pictures and bitmaps of that size alive at once are few; a block beyond the table comes
// from the heap.
constexpr int kMapped = 64;

struct Mapping {
  uint8_t* start = nullptr;
  size_t length = 0;
};

struct Mappings {
  std::mutex lock;
  Mapping table[kMapped];
};

// Never destroyed: blocks held by other static objects are given back while the program ends.
Mappings& State() {
  static Mappings* mappings = new Mappings;
  return *mappings;
}

size_t RoundUp(size_t value, size_t unit) {
  return (value + unit - 1) / unit * unit;
}

// Where the block was mapped: its entry, or none for a block of the heap. Under the lock.
Mapping* Find(Mappings& state, const void* block) {
  for (Mapping& entry : state.table)
    if (entry.start == block) return &entry;
  return nullptr;
}

// length bytes (a whole number of pages) beginning on a huge page's boundary, or none.
uint8_t* MapAligned(size_t length) {
  void* raw =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  uint8_t* first = static_cast<uint8_t*>(raw);
  uint8_t* start =
      reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(first), kHugePage));
  // The slack before and after the aligned block goes back at once.
  if (start > first) munmap(first, static_cast<size_t>(start - first));
  size_t after = static_cast<size_t>(first + length + kHugePage - (start + length));
  if (after > 0) munmap(start + length, after);
#ifdef MADV_HUGEPAGE
  // Only the whole huge pages inside the block become huge; its last part stays in small
  // pages, so that the block holds no more memory than it asks for. A system without
  // transparent huge pages refuses, and the block is an ordinary one.
  madvise(start, length, MADV_HUGEPAGE);
#endif
  return start;
}

}  // namespace

void* NewLargeBlock(size_t size) {
  if (size < kHugePage) return std::calloc(size, 1);
  size_t length = RoundUp(size, kPage);
  if (length < size) return nullptr;  // beyond the address space
  Mappings& state = State();
  {
    std::lock_guard<std::mutex> hold(state.lock);
    if (Mapping* entry = Find(state, nullptr)) {
      // Fresh pages of an anonymous mapping read as 0.
      uint8_t* start = MapAligned(length);
      if (!start) return nullptr;
      *entry = Mapping{start, length};
      return start;
    }
  }
  return std::calloc(size, 1);
}

void FreeLargeBlock(void* block) {
  if (!block) return;
  Mappings& state = State();
  Mapping mapping;
  {
    std::lock_guard<std::mutex> hold(state.lock);
    Mapping* entry = Find(state, block);
    if (entry) {
      mapping = *entry;
      *entry = Mapping{};
    }
  }
  if (mapping.start)
    munmap(mapping.start, mapping.length);
  else
    std::free(block);
}

void* ShrinkLargeBlock(void* block, size_t size) {
  if (!block || size == 0) return nullptr;
  Mappings& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  Mapping* entry = Find(state, block);
  if (!entry) return std::realloc(block, size);
  // A mapping shrinks where it lies: the pages past the new end go back.
  size_t length = RoundUp(size, kPage);
  if (length < entry->length) {
    if (munmap(entry->start + length, entry->length - length) != 0) return nullptr;
    entry->length = length;
  }
  return block;
}

#endif

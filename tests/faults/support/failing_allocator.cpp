/*
 * Replaces the program's C allocation functions with ones that number each request, can refuse a
 * chosen one and forward the rest to glibc. The allocating functions and non-zero resizes ask
 * Refuse first, and live moves only when a block is gained or given up. CountAllocations disarms
 * the failure, runs an operation and gives its number of requests, which is the range of n that
 * ArmFailure can usefully take.
 */
#include "tests/faults/support/failing_allocator.h"

#include <cstddef>

// glibc's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

int64_t counted;
int64_t failAt;
int64_t live;

// True when this allocation is the one to refuse.
bool Refuse() {
  ++counted;
  // Equality makes the failure a single one: with failAt 3, requests 1, 2 and 4 go through and
  // only 3 fails.
  return failAt != 0 && counted == failAt;
}

}  // namespace

extern "C" void* malloc(size_t size) {
  if (Refuse()) return nullptr;
  void* block = __libc_malloc(size);
  if (block) ++live;
  return block;
}

extern "C" void* calloc(size_t count, size_t size) {
  if (Refuse()) return nullptr;
  void* block = __libc_calloc(count, size);
  if (block) ++live;
  return block;
}

extern "C" void* realloc(void* block, size_t size) {
  if (block == nullptr) return malloc(size);
  if (size == 0) {
    __libc_free(block);
    --live;
    return nullptr;
  }
  if (Refuse()) return nullptr;
  // live stays as it is: a moved block replaces the old one, and after a failure the old one is
  // still held.
  return __libc_realloc(block, size);
}

extern "C" void* aligned_alloc(size_t alignment, size_t size) {
  if (Refuse()) return nullptr;
  void* block = __libc_memalign(alignment, size);
  if (block) ++live;
  return block;
}

extern "C" void* memalign(size_t alignment, size_t size) {
  return aligned_alloc(alignment, size);
}

extern "C" int posix_memalign(void** result, size_t alignment, size_t size) {
  void* block = aligned_alloc(alignment, size);
  if (!block) return 12;  // ENOMEM
  *result = block;
  return 0;
}

extern "C" void free(void* block) {
  if (block == nullptr) return;
  --live;
  __libc_free(block);
}

int64_t AllocationsSinceArmed() {
  return counted;
}

int64_t LiveBlocks() {
  return live;
}

void ArmFailure(int64_t n) {
  counted = 0;
  failAt = n;
}

int64_t CountAllocations(const std::function<void()>& operation) {
  ArmFailure(0);
  operation();
  return AllocationsSinceArmed();
}

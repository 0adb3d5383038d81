#include "platform/kernel/kernel.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

struct GlobalBlock {
  void* data;
  SIZE_T size;
  UINT flags;
  int locks;
};

// Every live block by its handle, so that a stale or foreign handle is refused instead of used.
// A fixed block's handle is its address; a moveable block's handle is the address of its record.
// Never destroyed: blocks still live when the process exits stay reachable through it.
std::unordered_map<HGLOBAL, GlobalBlock*>& Blocks() {
  static auto* blocks = new std::unordered_map<HGLOBAL, GlobalBlock*>;
  return *blocks;
}

GlobalBlock* FindBlock(HGLOBAL memory) {
  auto& blocks = Blocks();
  auto found = blocks.find(memory);
  if (found == blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // A zero-byte request still gets a distinct address.
  SIZE_T allocated = bytes == 0 ? 1 : bytes;
  void* data = (flags & GMEM_ZEROINIT) ? std::calloc(1, allocated) : std::malloc(allocated);
  GlobalBlock* block = data ? new (std::nothrow) GlobalBlock{data, bytes, flags, 0} : nullptr;
  if (block == nullptr) {
    std::free(data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HGLOBAL handle = (flags & GMEM_MOVEABLE) ? static_cast<HGLOBAL>(block) : data;
  // The table's own node may find no memory either; that is the same failure, not an exception
  // out of a C interface.
  try {
    Blocks()[handle] = block;
  } catch (const std::bad_alloc&) {
    delete block;
    std::free(data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  GlobalBlock* block = FindBlock(memory);
  if (block == nullptr) return nullptr;
  if (block->flags & GMEM_MOVEABLE) block->locks++;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  GlobalBlock* block = FindBlock(memory);
  if (block == nullptr) return FALSE;
  if (!(block->flags & GMEM_MOVEABLE)) return TRUE;  // fixed blocks have no lock count
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  block->locks--;
  if (block->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  GlobalBlock* block = FindBlock(memory);
  if (block == nullptr) return memory;
  Blocks().erase(memory);
  std::free(block->data);
  delete block;
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  GlobalBlock* block = FindBlock(memory);
  return block ? block->size : 0;
}

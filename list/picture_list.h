// The one working picture list: entries with four tags, optional comments, the string pool that
// holds their texts, the filter options and the tag filter test. A list grows with what it holds;
// only memory limits it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

constexpr int32_t kListFirstSlots = 1024;      // slots of a new list's arrays; they double
constexpr int32_t kListMaxSlots = 0x40000000;  // the most slots an array may grow to
constexpr size_t kPoolBlockSize = 65534;
constexpr int kTagCount = 4;
constexpr int kPathMax = MAX_PATH - 1;  // characters of a path text (buffers of MAX_PATH)
constexpr int kEntryTextMax = kTagCount + kPathMax;  // four tag characters and the longest path
constexpr int kCommentMax = 79;

// One entry: four tag characters ("+" set, blank clear; any other non-blank also counts as set),
// then the picture path, NUL-terminated; the text lives in the string pool.
typedef char* ListEntry;

struct PictureList {
  ListEntry* entries;  // capacity slots, or none when there is no list; first empty slot ends it
  char** comments;     // capacity slots parallel to entries, or none
  int32_t count;
  int32_t current;
  int32_t capacity;  // slots of both arrays; always more than count, so entries[count] is empty
  bool dirty;
  char fileName[MAX_PATH];
  int32_t cutFrom;  // entry lines of the list file when its load kept fewer of them, else 0
};

struct ListOptions {
  int32_t filterTags[kTagCount];  // nonzero: the tag takes part in the filter
  uint8_t orTags;                 // nonzero: OR mode, zero: AND mode
  uint8_t recurseSubdirs;         // nonzero: a directory search descends into subdirectories
};

struct PoolBlock {
  HGLOBAL handle;
  char* start;  // none: the block is not in use
  char* next;
  size_t size;
};

// Blocks are added as texts need them. Blocks before open have too little room left for any
// entry text, so a request looks only from there on.
struct StringPool {
  PoolBlock* blocks;  // count blocks in use, room for slots
  int32_t count;
  int32_t slots;
  int32_t open;
};

extern PictureList pictureList;
// Counts the lists made and released: a record of a list's entries is valid while it is unchanged.
extern uint32_t listGeneration;
extern ListOptions listOptions;
extern StringPool stringPool;

// Tags of the entry in slot (which may be empty); tag 0 to 3. -1 for a bad tag or an empty slot.
int GetTag(const ListEntry* slot, int tag);
// Returns the previous state; sets dirty, also when the state does not change.
int SetTag(ListEntry* slot, int tag, int on);
// The entry's path: its text from the fifth character.
const char* EntryPath(ListEntry entry);

const char* GetComment(int index);
// Stores a copy (cut to kCommentMax characters); refused beyond current, without a comments
// array or when the pool is full. Does not set dirty.
int SetComment(int index, const char* text);

int EntryPassesFilter(const ListEntry* slot);

char* InitStringPool(size_t size);
char* AllocateString(size_t n);
// A block of its own of n bytes in the pool, not cleared and given to no later request, for a
// text that its caller carves into strings in place (a list file read whole); freed with the
// pool. None without memory. A pool may begin with such a block; requests then add blocks of
// their own.
char* AllocatePoolText(size_t n);
void ReleaseStringPool(void);

// Frees the entries and comments arrays and the string pool; afterwards there is no list.
void ReleaseList(void);

// The blocks of a list being made: the entries and comments arrays (capacity empty slots each)
// and a fresh string pool for their texts.
struct ListBlocks {
  ListEntry* entries = nullptr;
  char** comments = nullptr;
  int32_t capacity = 0;
};
// False when any of them cannot be had; nothing is kept then.
bool AllocateListBlocks(ListBlocks* blocks);
// Makes room for an entry at slot count (and the empty slot after it), doubling both arrays
// where needed, or growing them to slots where that is more. False when memory cannot be had;
// the arrays are then as they were.
bool GrowListBlocks(ListBlocks* blocks, int32_t count, int32_t slots = 0);
// The two arrays alone, slots empty slots each (the pool is the caller's); false without memory,
// nothing kept then.
bool AllocateListArrays(ListBlocks* blocks, int32_t slots);
// Frees both arrays and the string pool.
void FreeListBlocks(ListBlocks* blocks);
// Makes blocks the list's own: entries, comments and capacity; count and current are the caller's.
void AdoptListBlocks(const ListBlocks& blocks);

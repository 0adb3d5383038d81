/*
 * Keeps the one loaded picture list in a global: an array of entry texts, a parallel array of
 * comments, and a string pool for the texts both point to. A new list is built in a separate
 * ListBlocks, grown as entries arrive, then handed over by AdoptListBlocks. The pool is shared, so
 * ReleaseList has to run before building starts; run later, it would release the new texts too.
 */
#include "list/picture_list.h"

#include <cstdlib>
#include <cstring>

PictureList pictureList = {nullptr, nullptr, 0, 0, 0, false, "", 0};
ListOptions listOptions = {{0, 0, 0, 0}, 1, 1};
uint32_t listGeneration = 0;

namespace {

// The tag character, or none when the slot is empty, the tag is out of range or the text ends
// before it.
char* TagCharacter(const ListEntry* slot, int tag) {
  if (slot == nullptr || *slot == nullptr || tag < 0 || tag >= kTagCount) return nullptr;
  // Walking up to the tag keeps the read inside a short text: for "+ " and tag 3 the loop meets
  // the NUL at 2 and gives none.
  for (int i = 0; i < tag; ++i)
    if ((*slot)[i] == '\0') return nullptr;
  return (*slot)[tag] == '\0' ? nullptr : *slot + tag;
}

bool CommentIndexValid(int index) {
  return index >= 0 && index <= pictureList.current && index < pictureList.capacity &&
         pictureList.comments != nullptr;
}

}  // namespace

int GetTag(const ListEntry* slot, int tag) {
  const char* c = TagCharacter(slot, tag);
  if (c == nullptr) return -1;
  return *c != ' ' ? 1 : 0;
}

int SetTag(ListEntry* slot, int tag, int on) {
  char* c = TagCharacter(slot, tag);
  if (c == nullptr) return -1;
  int previous = *c != ' ' ? 1 : 0;
  *c = on ? '+' : ' ';
  // Set even where the character already had this state.
  pictureList.dirty = true;
  return previous;
}

const char* EntryPath(ListEntry entry) {
  if (entry == nullptr) return "";
  // A text that ends within its tags gives the empty string at its own NUL, not a pointer past it.
  for (int i = 0; i < kTagCount; ++i)
    if (entry[i] == '\0') return entry + i;
  return entry + kTagCount;
}

const char* GetComment(int index) {
  if (!CommentIndexValid(index)) return nullptr;
  return pictureList.comments[index];
}

int SetComment(int index, const char* text) {
  if (!CommentIndexValid(index) || text == nullptr) return 0;
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(kCommentMax)) length = kCommentMax;
  char* copy = AllocateString(length + 1);
  if (copy == nullptr) return 0;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  // The former text is not freed here, so a snapshot's pointer to it still reads the old comment.
  pictureList.comments[index] = copy;
  return 1;
}

// With filterTags {1, 0, 1, 0}, an entry tagged "+   " passes under orTags through tag 0, but
// fails otherwise because tag 2 is blank. With no tag selected, both modes pass every entry.
int EntryPassesFilter(const ListEntry* slot) {
  if (slot == nullptr || *slot == nullptr) return 0;
  bool anySelected = false;
  for (int t = 0; t < kTagCount; ++t) anySelected = anySelected || listOptions.filterTags[t] != 0;
  if (listOptions.orTags) {
    int result = anySelected ? 0 : 1;
    for (int t = 0; t < kTagCount; ++t)
      if (listOptions.filterTags[t] && GetTag(slot, t) == 1) result = 1;
    return result;
  }
  int result = 1;
  for (int t = 0; t < kTagCount; ++t)
    if (listOptions.filterTags[t] && GetTag(slot, t) != 1) result = 0;
  return result;
}

namespace {

// The array resized to slots, its new slots empty; none (the old array kept) without memory.
template <typename T>
T* Resized(T* array, int32_t oldSlots, int32_t slots) {
  // Growing 64 slots to 128 goes through realloc, 64 to 1000 through calloc.
  if (slots > 2 * oldSlots) {
    // Far beyond the old size: fresh cleared memory, which the system hands out cleared already,
    // rather than clearing the new slots by hand.
    auto* fresh = static_cast<T*>(std::calloc(static_cast<size_t>(slots), sizeof(T)));
    if (fresh != nullptr) {
      if (oldSlots > 0) std::memcpy(fresh, array, static_cast<size_t>(oldSlots) * sizeof(T));
      std::free(array);
    }
    return fresh;
  }
  auto* grown = static_cast<T*>(std::realloc(array, static_cast<size_t>(slots) * sizeof(T)));
  if (grown != nullptr)
    std::memset(grown + oldSlots, 0, static_cast<size_t>(slots - oldSlots) * sizeof(T));
  return grown;
}

}  // namespace

bool AllocateListArrays(ListBlocks* blocks, int32_t slots) {
  // Two slots are the least that hold one entry and the null that ends the array.
  if (slots < 2 || slots > kListMaxSlots) return false;
  blocks->entries =
      static_cast<ListEntry*>(std::calloc(static_cast<size_t>(slots), sizeof(ListEntry)));
  blocks->comments = static_cast<char**>(std::calloc(static_cast<size_t>(slots), sizeof(char*)));
  blocks->capacity = slots;
  if (blocks->entries == nullptr || blocks->comments == nullptr) {
    std::free(blocks->entries);
    std::free(blocks->comments);
    *blocks = ListBlocks{};
    return false;
  }
  return true;
}

bool AllocateListBlocks(ListBlocks* blocks) {
  if (!AllocateListArrays(blocks, kListFirstSlots) || InitStringPool(kPoolBlockSize) == nullptr) {
    FreeListBlocks(blocks);
    return false;
  }
  return true;
}

bool GrowListBlocks(ListBlocks* blocks, int32_t count, int32_t slots) {
  if (count < 0) return false;
  // One slot stays free for the closing null: with capacity 8, count 6 still fits, while count 7
  // grows the arrays.
  if (count + 1 < blocks->capacity) return true;
  if (blocks->capacity >= kListMaxSlots) return false;
  if (slots <= count + 1 || slots > kListMaxSlots) slots = blocks->capacity * 2;
  // Each array is kept as long as the other one has not grown too: both keep capacity slots.
  ListEntry* entries = Resized(blocks->entries, blocks->capacity, slots);
  if (entries == nullptr) return false;
  blocks->entries = entries;
  char** comments = Resized(blocks->comments, blocks->capacity, slots);
  if (comments == nullptr) return false;
  blocks->comments = comments;
  // Raised only once both arrays have grown; after a half-done growth the old capacity still holds
  // for both, and a retry starts from it.
  blocks->capacity = slots;
  return true;
}

// Empties the whole pool, so it suits a build given up before AdoptListBlocks; after that,
// pictureList would be left with freed arrays.
void FreeListBlocks(ListBlocks* blocks) {
  std::free(blocks->entries);
  std::free(blocks->comments);
  blocks->entries = nullptr;
  blocks->comments = nullptr;
  blocks->capacity = 0;
  ReleaseStringPool();
}

void AdoptListBlocks(const ListBlocks& blocks) {
  // Lets a snapshot of an earlier list be told apart. The arrays are taken over, not copied, and
  // the former pointers are overwritten unfreed; count and current are left to the caller.
  ++listGeneration;
  pictureList.entries = blocks.entries;
  pictureList.comments = blocks.comments;
  pictureList.capacity = blocks.capacity;
}

void ReleaseList(void) {
  ++listGeneration;
  std::free(pictureList.entries);
  std::free(pictureList.comments);
  pictureList.entries = nullptr;
  pictureList.comments = nullptr;
  pictureList.count = 0;
  pictureList.current = 0;
  pictureList.capacity = 0;
  pictureList.cutFrom = 0;
  ReleaseStringPool();
}

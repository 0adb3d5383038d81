/*
 * Chooses, changes, removes and adds entries of the shared pictureList, and can put an earlier
 * state back. Entries and comments are parallel arrays, so each removal or restore handles both at
 * the same index and leaves null in the slots after the last entry. Edits that change the list set
 * dirty. A snapshot holds the string pointers, not the texts, and is accepted only while
 * listGeneration is unchanged.
 */
#include "list/list_edit.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "list/list_search.h"
#include "platform/path_separator.h"

namespace {

// A path as a search names it: a relative one taken from the current directory, which list paths
// are relative to.
std::string Absolute(const char* path) {
  bool absolute = path[0] == PATH_SEPARATOR;
#ifdef _WIN32
  // The test of path[0] keeps an empty path from being read past its end.
  absolute = absolute || path[0] == '/' || (path[0] != '\0' && path[1] == ':');
#endif
  if (absolute) return path;
  char folder[MAX_PATH];
  DWORD length = GetCurrentDirectory(sizeof folder, folder);
  // A length of at least the buffer's size means the folder did not fit, so the path is used as
  // given.
  if (length == 0 || length >= sizeof folder) return path;
  std::string full = folder;
  if (full.back() != PATH_SEPARATOR) full += PATH_SEPARATOR;
  return full + path;
}

bool Missing(const char* path) {
  return GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// Indexes come out in ascending order, each once, and none when there is no list. The tag matters
// only when the choice is neither kCurrent nor kFiltered.
std::vector<int> ChooseEntries(EntryChoice choice, int tag) {
  std::vector<int> chosen;
  if (pictureList.entries == nullptr) return chosen;
  if (choice == EntryChoice::kCurrent) {
    if (pictureList.current >= 0 && pictureList.current < pictureList.count)
      chosen.push_back(pictureList.current);
    return chosen;
  }
  for (int i = 0; i < pictureList.count; ++i) {
    const ListEntry* slot = &pictureList.entries[i];
    bool take =
        choice == EntryChoice::kFiltered ? EntryPassesFilter(slot) != 0 : GetTag(slot, tag) == 1;
    if (take) chosen.push_back(i);
  }
  return chosen;
}

bool SetEntryPath(int index, const char* path) {
  if (pictureList.entries == nullptr || index < 0 || index >= pictureList.count || path == nullptr)
    return false;
  size_t length = std::strlen(path);
  if (length == 0 || length > static_cast<size_t>(kPathMax) ||
      std::strpbrk(path, "|\r\n") != nullptr)
    return false;
  ListEntry old = pictureList.entries[index];
  // EntryPath points into the entry, so the difference is the number of bytes before the path;
  // they are carried over unchanged.
  size_t tags = static_cast<size_t>(EntryPath(old) - old);
  char* text = AllocateString(tags + length + 1);
  if (text == nullptr) return false;
  std::memcpy(text, old, tags);
  std::memcpy(text + tags, path, length + 1);
  // The old string is neither altered nor released here, so a snapshot that points to it can still
  // bring it back.
  pictureList.entries[index] = text;
  pictureList.dirty = true;
  return true;
}

void RemoveEntries(const std::vector<int>& indexes) {
  if (pictureList.entries == nullptr || indexes.empty()) return;
  // Marking first makes order and duplicates in indexes harmless, and out-of-range ones are
  // dropped.
  std::vector<bool> out(static_cast<size_t>(pictureList.count), false);
  for (int index : indexes)
    if (index >= 0 && index < pictureList.count) out[static_cast<size_t>(index)] = true;
  int kept = 0, current = -1;
  for (int i = 0; i < pictureList.count; ++i) {
    // The current entry moves to the first survivor at or after it. With five entries, current 2
    // and 2 and 3 removed, old entry 4 becomes current at index 2; with 4 removed as well, current
    // falls back to 1.
    if (i >= pictureList.current && current < 0 && !out[static_cast<size_t>(i)]) current = kept;
    if (out[static_cast<size_t>(i)]) continue;
    pictureList.entries[kept] = pictureList.entries[i];
    if (pictureList.comments != nullptr) pictureList.comments[kept] = pictureList.comments[i];
    ++kept;
  }
  if (kept == pictureList.count) return;
  for (int i = kept; i < pictureList.count; ++i) {
    pictureList.entries[i] = nullptr;
    if (pictureList.comments != nullptr) pictureList.comments[i] = nullptr;
  }
  pictureList.count = kept;
  pictureList.current = current >= 0 ? current : (kept > 0 ? kept - 1 : 0);
  pictureList.dirty = true;
}

// Indexes are gathered first, because removing during the loop would shift the entries still to be
// checked.
int RemoveMissingEntries(void) {
  std::vector<int> gone;
  for (int i = 0; i < pictureList.count; ++i)
    if (Missing(EntryPath(pictureList.entries[i]))) gone.push_back(i);
  RemoveEntries(gone);
  return static_cast<int>(gone.size());
}

ListSnapshot TakeListSnapshot(void) {
  ListSnapshot snapshot;
  snapshot.generation = listGeneration;
  if (pictureList.entries == nullptr) return snapshot;
  snapshot.entries.assign(pictureList.entries, pictureList.entries + pictureList.count);
  if (pictureList.comments != nullptr)
    snapshot.comments.assign(pictureList.comments, pictureList.comments + pictureList.count);
  snapshot.count = pictureList.count;
  snapshot.current = pictureList.current;
  snapshot.dirty = pictureList.dirty;
  return snapshot;
}

bool RestoreListSnapshot(const ListSnapshot& snapshot) {
  // The count must stay below the capacity, so at least one null slot ends the list.
  if (snapshot.generation != listGeneration || pictureList.entries == nullptr ||
      snapshot.count >= pictureList.capacity)
    return false;
  // Runs over the whole capacity to clear entries added since the snapshot. A comments array made
  // since then is filled with null.
  for (int i = 0; i < pictureList.capacity; ++i) {
    pictureList.entries[i] = i < snapshot.count ? snapshot.entries[i] : nullptr;
    if (pictureList.comments != nullptr)
      pictureList.comments[i] = i < static_cast<int>(snapshot.comments.size()) && i < snapshot.count
                                    ? snapshot.comments[i]
                                    : nullptr;
  }
  pictureList.count = snapshot.count;
  pictureList.current = snapshot.current;
  pictureList.dirty = true;  // the list differs from its file as much as before, maybe more
  return true;
}

int AddSearchToList(const char* directory, const char* pattern) {
  if (pictureList.entries == nullptr) return -1;
  const int before = pictureList.count;
  // Absolute forms are compared, so a relative entry and the full path found by the search count
  // as the same file.
  std::unordered_set<std::string> held;
  for (int i = 0; i < before; ++i) held.insert(Absolute(EntryPath(pictureList.entries[i])));
  // The arrays grow together, so both must be there (a comments array made where none is).
  if (pictureList.comments == nullptr) {
    pictureList.comments =
        static_cast<char**>(std::calloc(static_cast<size_t>(pictureList.capacity), sizeof(char*)));
    if (pictureList.comments == nullptr) return 0;
  }
  ListBlocks blocks;
  blocks.entries = pictureList.entries;
  blocks.comments = pictureList.comments;
  blocks.capacity = pictureList.capacity;
  SearchDirectory(&blocks, directory, pattern);  // appends from count on, growing the arrays
  // The search may have moved the arrays; pictureList must take over the new ones before the loop
  // below reads them.
  if (blocks.entries != pictureList.entries || blocks.capacity != pictureList.capacity)
    AdoptListBlocks(blocks);
  std::vector<int> again;
  // insert also fails for a path found twice in this search, so only its first entry stays. With
  // 10 entries before, 5 found and 2 of them held, the result is 3.
  for (int i = before; i < pictureList.count; ++i)
    if (!held.insert(Absolute(EntryPath(pictureList.entries[i]))).second) again.push_back(i);
  RemoveEntries(again);
  return pictureList.count - before;
}

#include "list/path_list.h"

#include <cstring>

ListEntry* CreateListFromPaths(const std::vector<std::string>& paths, int* skipped) {
  if (skipped) *skipped = static_cast<int>(paths.size());
  ReleaseList();
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) return nullptr;
  ListEntry* entries = blocks.entries;
  int count = 0;
  for (const std::string& path : paths) {
    if (count >= pictureList.capacity || count >= kListSlots) break;
    // A cut path would name another file; "|" and line breaks would split the entry's line.
    if (path.empty() || path.size() > static_cast<size_t>(kPathMax) ||
        path.find_first_of("|\r\n") != std::string::npos)
      continue;
    char* entry = AllocateString(path.size() + 5);
    if (entry == nullptr) break;
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    entries[count++] = entry;
  }
  if (skipped) *skipped = static_cast<int>(paths.size()) - count;
  if (count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  pictureList.entries = entries;
  pictureList.comments = blocks.comments;  // comments typed on the new list have their slots
  pictureList.count = count;
  pictureList.current = 0;
  pictureList.dirty = true;
  return entries;
}

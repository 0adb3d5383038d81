#include "list/path_list.h"

#include <cstring>

ListEntry* CreateListFromPaths(const std::vector<std::string>& paths, int* skipped) {
  if (skipped) *skipped = static_cast<int>(paths.size());
  ReleaseList();
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) return nullptr;
  int count = 0;
  for (const std::string& path : paths) {
    // A cut path would name another file; "|" and line breaks would split the entry's line.
    if (path.empty() || path.size() > static_cast<size_t>(kPathMax) ||
        path.find_first_of("|\r\n") != std::string::npos)
      continue;
    char* entry = GrowListBlocks(&blocks, count) ? AllocateString(path.size() + 5) : nullptr;
    if (entry == nullptr) break;  // out of memory: the rest is counted as skipped
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    blocks.entries[count++] = entry;
  }
  if (skipped) *skipped = static_cast<int>(paths.size()) - count;
  if (count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  AdoptListBlocks(blocks);  // comments typed on the new list have their slots
  pictureList.count = count;
  pictureList.current = 0;
  pictureList.dirty = true;
  return blocks.entries;
}

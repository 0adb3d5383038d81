#include "list/path_list.h"

#include "list/list_search.h"

#include <cstring>

ListEntry* CreateListFromPaths(const std::vector<ListPath>& paths, const char* pattern,
                               PathListOutcome* outcome) {
  PathListOutcome result;
  ReleaseList();
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) {
    if (outcome) *outcome = result;
    return nullptr;
  }
  pictureList.count = 0;
  for (const ListPath& item : paths) {
    if (item.folder) {
      SearchDirectory(&blocks, item.path.c_str(), pattern);
      // No room for one entry more: memory ran out during the search, which kept what it had.
      if (!GrowListBlocks(&blocks, pictureList.count)) result.searchFilled = true;
      continue;
    }
    const std::string& path = item.path;
    // A cut path would name another file; "|" and line breaks would split the entry's line.
    if (path.empty() || path.size() > static_cast<size_t>(kPathMax) ||
        path.find_first_of("|\r\n") != std::string::npos) {
      ++result.skipped;
      continue;
    }
    char* entry =
        GrowListBlocks(&blocks, pictureList.count) ? AllocateString(path.size() + 5) : nullptr;
    if (entry == nullptr) {  // out of memory
      ++result.left;
      continue;
    }
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    blocks.entries[pictureList.count++] = entry;
  }
  if (outcome) *outcome = result;
  if (pictureList.count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  AdoptListBlocks(blocks);  // comments typed on the new list have their slots
  pictureList.current = 0;
  pictureList.dirty = true;
  return blocks.entries;
}

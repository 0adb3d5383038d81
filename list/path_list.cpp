#include "list/path_list.h"

#include "list/list_search.h"

#include <cstring>

namespace {

bool ListFull() {
  return pictureList.count >= pictureList.capacity || pictureList.count >= kListSlots;
}

}  // namespace

ListEntry* CreateListFromPaths(const std::vector<ListPath>& paths, const char* pattern,
                               PathListOutcome* outcome) {
  PathListOutcome result;
  ReleaseList();
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) {
    if (outcome) *outcome = result;
    return nullptr;
  }
  ListEntry* entries = blocks.entries;
  pictureList.count = 0;
  for (const ListPath& item : paths) {
    if (item.folder) {
      if (ListFull()) {
        result.searchFilled = true;
        continue;
      }
      SearchDirectory(entries, item.path.c_str(), pattern);
      if (ListFull()) result.searchFilled = true;
      continue;
    }
    const std::string& path = item.path;
    // A cut path would name another file; "|" and line breaks would split the entry's line.
    if (path.empty() || path.size() > static_cast<size_t>(kPathMax) ||
        path.find_first_of("|\r\n") != std::string::npos) {
      ++result.skipped;
      continue;
    }
    char* entry = ListFull() ? nullptr : AllocateString(path.size() + 5);
    if (entry == nullptr) {  // no slot or no room in the pool
      ++result.left;
      continue;
    }
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    entries[pictureList.count++] = entry;
  }
  if (outcome) *outcome = result;
  if (pictureList.count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  pictureList.entries = entries;
  pictureList.comments = blocks.comments;  // comments typed on the new list have their slots
  pictureList.current = 0;
  pictureList.dirty = true;
  return entries;
}

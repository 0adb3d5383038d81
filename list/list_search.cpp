#include "list/list_search.h"
#include "platform/kernel/folder_listing.h"
#include "platform/path_separator.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// directory and name joined at the separator (which a directory normally already ends with).
std::string Join(const char* directory, const char* name) {
  std::string path = directory;
  if (!path.empty() && path.back() != PATH_SEPARATOR) path += PATH_SEPARATOR;
  return path + name;
}

bool Fits(const std::string& text) {
  return text.size() <= static_cast<size_t>(kPathMax);
}

// "|" and line breaks, in a file's name or in a directory's, would split the entry's line in a
// list file.
bool StorablePath(const std::string& path) {
  return path.find_first_of("|\r\n") == std::string::npos;
}

void AddFiles(ListBlocks* blocks, const char* directory, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string path = Join(directory, name.c_str());
    // Too long a path is skipped, never cut: a cut path names another file.
    if (!Fits(path) || !StorablePath(path)) continue;
    char* entry =
        GrowListBlocks(blocks, pictureList.count) ? AllocateString(path.size() + 5) : nullptr;
    if (entry == nullptr) break;  // out of memory: the subdirectories still get their turn
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    blocks->entries[pictureList.count++] = entry;
  }
}

// One pass over the folder, then its files, then (depth first) its subdirectories.
void Search(ListBlocks* blocks, const char* directory, const char* pattern) {
  const bool recurse = listOptions.recurseSubdirs != 0;
  // The pattern's search and the folders' one must name paths a list can hold.
  const bool filesFit = Fits(Join(directory, pattern));
  const bool foldersFit = recurse && Fits(Join(directory, "*.*"));
  if (!filesFit && !foldersFit) return;
  std::vector<std::string> files, folders;
  if (!ListFolder(directory, pattern, &files, foldersFit ? &folders : nullptr)) return;
  if (filesFit) AddFiles(blocks, directory, files);
  files = std::vector<std::string>();  // not kept while the subdirectories are searched
  for (const std::string& folder : folders) {
    std::string subdirectory = Join(directory, folder.c_str()) + PATH_SEPARATOR;
    if (!Fits(subdirectory)) continue;
    Search(blocks, subdirectory.c_str(), pattern);
  }
}

}  // namespace

void SearchDirectory(ListBlocks* blocks, const char* directory, const char* pattern) {
  if (blocks != nullptr && blocks->entries != nullptr && directory != nullptr &&
      pattern != nullptr) {
    // Without memory for a folder's names the search goes on with the folders it has.
    try {
      Search(blocks, directory, pattern);
    } catch (const std::bad_alloc&) {
    }
  }
  pictureList.dirty = true;
}

ListEntry* CreateList(const char* directory, const char* pattern) {
  ReleaseList();
  // The comments array from the start, so that a comment typed on the new list is kept.
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) return nullptr;
  pictureList.count = 0;
  SearchDirectory(&blocks, directory, pattern);
  if (pictureList.count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  AdoptListBlocks(blocks);
  pictureList.current = 0;
  return blocks.entries;
}

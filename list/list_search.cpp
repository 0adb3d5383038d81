#include "list/list_search.h"
#include "platform/path_separator.h"

#include <cstring>
#include <string>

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

void AddFiles(ListBlocks* blocks, const char* directory, const char* pattern) {
  std::string search = Join(directory, pattern);
  if (!Fits(search)) return;
  WIN32_FIND_DATA found;
  HANDLE handle = FindFirstFile(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    if (found.cFileName[0] == '.') continue;
    if (found.dwFileAttributes &
        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
      continue;
    std::string path = Join(directory, found.cFileName);
    // Too long a path is skipped, never cut: a cut path names another file.
    if (!Fits(path) || !StorablePath(path)) continue;
    char* entry =
        GrowListBlocks(blocks, pictureList.count) ? AllocateString(path.size() + 5) : nullptr;
    if (entry == nullptr) break;  // out of memory: the subdirectories still get their turn
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    blocks->entries[pictureList.count++] = entry;
  } while (FindNextFile(handle, &found));
  FindClose(handle);
}

void SearchSubdirectories(ListBlocks* blocks, const char* directory, const char* pattern) {
  std::string search = Join(directory, "*.*");
  if (!Fits(search)) return;
  WIN32_FIND_DATA found;
  // Only directories are wanted here: the files were looked at by AddFiles.
  HANDLE handle = FindFirstFileEx(search.c_str(), FindExInfoBasic, &found,
                                  FindExSearchLimitToDirectories, nullptr, 0);
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    if (found.cFileName[0] == '.' || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // Linked directories are not entered: a link back up the tree would never end.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    std::string subdirectory = Join(directory, found.cFileName) + PATH_SEPARATOR;
    if (!Fits(subdirectory)) continue;
    SearchDirectory(blocks, subdirectory.c_str(), pattern);
  } while (FindNextFile(handle, &found));
  FindClose(handle);
}

}  // namespace

void SearchDirectory(ListBlocks* blocks, const char* directory, const char* pattern) {
  if (blocks != nullptr && blocks->entries != nullptr && directory != nullptr &&
      pattern != nullptr) {
    AddFiles(blocks, directory, pattern);
    if (listOptions.recurseSubdirs) SearchSubdirectories(blocks, directory, pattern);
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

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

bool ListFull() {
  return pictureList.count >= pictureList.capacity || pictureList.count >= kListSlots;
}

void AddFiles(ListEntry* entries, const char* directory, const char* pattern) {
  std::string search = Join(directory, pattern);
  if (!Fits(search)) return;
  WIN32_FIND_DATA found;
  HANDLE handle = FindFirstFile(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    if (ListFull()) break;
    if (found.cFileName[0] == '.') continue;
    if (found.dwFileAttributes &
        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
      continue;
    std::string path = Join(directory, found.cFileName);
    // Too long a path is skipped, never cut: a cut path names another file.
    if (!Fits(path) || !StorablePath(path)) continue;
    char* entry = AllocateString(path.size() + 5);
    if (entry == nullptr) break;  // pool full: the subdirectories still get their turn
    std::memcpy(entry, "+   ", 4);
    std::memcpy(entry + 4, path.c_str(), path.size() + 1);
    entries[pictureList.count++] = entry;
  } while (FindNextFile(handle, &found));
  FindClose(handle);
}

void SearchSubdirectories(ListEntry* entries, const char* directory, const char* pattern) {
  std::string search = Join(directory, "*.*");
  if (!Fits(search)) return;
  WIN32_FIND_DATA found;
  // Only directories are wanted here (the files were looked at by AddFiles); the plain search,
  // which every Windows has, lists both kinds.
  HANDLE handle = FindFirstFile(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return;
  do {
    if (ListFull()) break;
    if (found.cFileName[0] == '.' || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    // Linked directories are not entered: a link back up the tree would never end.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    std::string subdirectory = Join(directory, found.cFileName) + PATH_SEPARATOR;
    if (!Fits(subdirectory)) continue;
    SearchDirectory(entries, subdirectory.c_str(), pattern);
  } while (FindNextFile(handle, &found));
  FindClose(handle);
}

}  // namespace

void SearchDirectory(ListEntry* entries, const char* directory, const char* pattern) {
  if (entries != nullptr && directory != nullptr && pattern != nullptr) {
    AddFiles(entries, directory, pattern);
    if (listOptions.recurseSubdirs) SearchSubdirectories(entries, directory, pattern);
  }
  pictureList.dirty = true;
}

ListEntry* CreateList(const char* directory, const char* pattern) {
  ReleaseList();
  // The comments array from the start, so that a comment typed on the new list is kept.
  ListBlocks blocks;
  if (!AllocateListBlocks(&blocks)) return nullptr;
  pictureList.count = 0;
  SearchDirectory(blocks.entries, directory, pattern);
  if (pictureList.count == 0) {
    FreeListBlocks(&blocks);
    return nullptr;
  }
  pictureList.entries = blocks.entries;
  pictureList.comments = blocks.comments;
  pictureList.current = 0;
  return blocks.entries;
}

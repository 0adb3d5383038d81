// The Win32 form of the folder listing: one FindFirstFile for the pattern's files and one for
// the folders, which the system reads as it reads folders.
#ifdef _WIN32
#include "platform/kernel/folder_listing.h"

#include <windows.h>

#include <new>

namespace {

std::string Join(const char* directory, const char* name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

// Calls take for each name FindFirstFile finds for search (the plain search, which every Windows
// has; FindFirstFileEx's shortcuts need NT 4.0 or 7).
template <typename Take>
void Each(const std::string& search, Take take) {
  WIN32_FIND_DATAA found;
  HANDLE handle = FindFirstFileA(search.c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return;
  do take(found);
  while (FindNextFileA(handle, &found));
  FindClose(handle);
}

}  // namespace

bool ListFolder(const char* directory, const char* pattern, std::vector<std::string>* files,
                std::vector<std::string>* subdirectories) {
  files->clear();
  if (subdirectories != nullptr) subdirectories->clear();
  try {
    Each(Join(directory, pattern), [&](const WIN32_FIND_DATAA& found) {
      const DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
      if (found.cFileName[0] != '.' && !(found.dwFileAttributes & skipped))
        files->emplace_back(found.cFileName);
    });
    if (subdirectories != nullptr) {
      Each(Join(directory, "*.*"), [&](const WIN32_FIND_DATAA& found) {
        const DWORD attributes = found.dwFileAttributes;
        // Linked folders are not entered: a link back up the tree would never end.
        if (found.cFileName[0] != '.' && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
          subdirectories->emplace_back(found.cFileName);
      });
    }
  } catch (const std::bad_alloc&) {
    files->clear();
    if (subdirectories != nullptr) subdirectories->clear();
    return false;
  }
  return true;
}
#endif

/*
 * Builds one CR LF line per entry that the filter lets through and hands it to a FileReplacement;
 * every failure returns before Commit succeeds, so an old regular file is kept.
 */
#include "list/export.h"

#include "list/list_file.h"

#include <cstring>
#include <string>

int ExportList(const char* path, ListEntry* entries, int header, int filterMode, const char* prefix,
               const char* suffix) {
  if (entries == nullptr) return 0;
  if (prefix == nullptr) prefix = "";
  if (suffix == nullptr) suffix = "";
  FileReplacement file(path);
  if (header && !WriteListHeader(file)) return 0;
  const bool tagMode = std::strcmp(prefix, "*") == 0;
  std::string line;
  for (int i = 0; entries[i] != nullptr; ++i) {
    const ListEntry* slot = &entries[i];
    if (filterMode == 1 && !EntryPassesFilter(slot)) continue;
    if (filterMode == 2 && EntryPassesFilter(slot)) continue;
    line.clear();
    if (tagMode) {
      // Each tag takes one character, '+' or a space, so the paths line up.
      for (int t = 0; t < kTagCount; ++t) line += GetTag(slot, t) == 1 ? '+' : ' ';
    } else {
      line += prefix;
    }
    line += EntryPath(entries[i]);
    // Without a header a space follows the path even when the suffix is empty.
    if (!header) line += ' ';
    line += suffix;
    line += "\r\n";
    if (!file.Write(line.c_str())) return 0;
  }
  return file.Commit() ? 1 : 0;
}

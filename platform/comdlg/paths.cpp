// Path helpers of the file dialog: wildcard patterns, resolving typed paths, directory tests.
#include "platform/comdlg/file_dialog_internal.h"
#include "platform/path_separator.h"

#include <cctype>
#include <sys/stat.h>

namespace taviro::comdlg {
namespace {

// Tests names against wildcard lists, turns typed paths into absolute ones without dot parts, and
// splits filter strings into pairs. Match does the wildcard work for MatchesPatterns, ignoring
// case and calling itself at a star. ResolvePath works on the text alone, and CurrentDirectory
// passes its result through it. Nothing is remembered between calls.
bool Match(const char* pattern, const char* name) {
  for (;; ++pattern, ++name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (*pattern == '\0') return true;
      // A trailing ".*" also matches the end of a name without a dot.
      if (pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0' && *name == '\0')
        return true;
      // The rest of the pattern is tried at each later start in the name, except the empty end,
      // which the ".*" tests cover. For "*.*" and "README" every try fails, and the return below
      // still gives true.
      for (const char* rest = name; *rest; ++rest)
        if (Match(pattern, rest)) return true;
      return pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0';
    }
    if (*name == '\0') {
      return pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0';
    }
    if (*pattern != '?' && std::toupper(static_cast<unsigned char>(*pattern)) !=
                               std::toupper(static_cast<unsigned char>(*name)))
      return false;
  }
}

}  // namespace

bool HasWildcards(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

bool MatchesPatterns(const std::string& patterns, const std::string& name) {
  size_t start = 0;
  // "*.txt; *.log" gives "*.txt" and, with its blank trimmed, "*.log"; start then passes the size
  // and ends the loop. Empty parts match nothing.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.erase(0, 1);
    while (!one.empty() && one.back() == ' ') one.pop_back();
    if (!one.empty() && Match(one.c_str(), name.c_str())) return true;
    start = end + 1;
  }
  return false;
}

// With '/' as the separator, "/home/a" and "../b/./c" give "/home/b/c". Symbolic links are not
// looked up, and a ".." at the root is dropped.
std::string ResolvePath(const std::string& directory, const std::string& text) {
  std::string joined = (!text.empty() && text[0] == PATH_SEPARATOR)
                           ? text
                           : directory + PATH_SEPARATOR_STRING + text;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find(PATH_SEPARATOR, start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += PATH_SEPARATOR_STRING + part;
  return out.empty() ? PATH_SEPARATOR_STRING : out;
}

std::string ParentOf(const std::string& path) {
  size_t cut = path.find_last_of(PATH_SEPARATOR);
  if (cut == std::string::npos || cut == 0) return PATH_SEPARATOR_STRING;
  return path.substr(0, cut);
}

std::string NameOf(const std::string& path) {
  size_t cut = path.find_last_of(PATH_SEPARATOR);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Devices and pipes count as files here; a missing path fails both tests.
bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string CurrentDirectory() {
  char buffer[4096];
  DWORD length = GetCurrentDirectory(sizeof(buffer), buffer);
  // A length not below the buffer size means the path did not fit, so the root stands in.
  if (length == 0 || length >= sizeof(buffer)) return PATH_SEPARATOR_STRING;
  return ResolvePath(PATH_SEPARATOR_STRING, buffer);
}

// The filter is a run of null-terminated strings, description then pattern, closed by an empty
// string; without that last null the walk would run past the end.
std::vector<std::pair<std::string, std::string>> ParseFilter(LPCSTR filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (filter == nullptr) return pairs;
  const char* p = filter;
  while (*p) {
    std::string description = p;
    p += description.size() + 1;
    if (*p == '\0') {  // a description without a pattern: it is its own pattern
      pairs.emplace_back(description, description);
      break;
    }
    std::string pattern = p;
    p += pattern.size() + 1;
    pairs.emplace_back(description, pattern);
  }
  return pairs;
}

}  // namespace taviro::comdlg

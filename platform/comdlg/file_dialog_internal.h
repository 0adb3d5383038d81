// What the file dialog's sources share: path helpers and the state of one dialog run.
#pragma once

#include "platform/win32.h"

#include <string>
#include <utility>
#include <vector>

namespace taviro::comdlg {

// ---- Paths (paths.cpp) ----
bool HasWildcards(const std::string& text);
// "*" and "?" without regard to case; a pattern ending in ".*" also matches names without a
// dot. Several patterns may be given, separated by ";".
bool MatchesPatterns(const std::string& patterns, const std::string& name);
// text taken relative to directory (an absolute path), with "." and ".." resolved.
std::string ResolvePath(const std::string& directory, const std::string& text);
std::string ParentOf(const std::string& path);  // "/" for "/x", "/" for "/"
std::string NameOf(const std::string& path);    // after the last separator
bool IsDirectory(const std::string& path);
bool IsFile(const std::string& path);  // exists and is no directory
std::string CurrentDirectory();

// Filter pairs (description, pattern) from NUL-separated texts ending in two NULs.
std::vector<std::pair<std::string, std::string>> ParseFilter(LPCSTR filter);

// ---- One run of the dialog (file_dialog_proc.cpp) ----
struct DialogRun {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::string title;
  std::string directory;  // the directory the dialog shows, absolute
  std::string pattern;    // the pattern the file list shows
  std::vector<std::pair<std::string, std::string>> filters;
  std::string chosen;  // the confirmed path
  bool readOnly = false;
  int filterIndex = 0;  // 0-based
};

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace taviro::comdlg

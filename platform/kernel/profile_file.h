// Storage of private profile files (internal to the kernel library).
#pragma once

#include <string>
#include <vector>

// The file that a profile file name stands for: a bare name lives in the configuration directory
// ($XDG_CONFIG_HOME/taviro, or ~/.config/taviro); any other name is a path. Empty when no home
// directory is known.
std::string ProfilePath(const char* fileName);

// The file's lines without their line ends (LF or CR LF). A missing file has no lines; false only
// when the file exists but cannot be read.
bool ReadProfileLines(const std::string& path, std::vector<std::string>& lines);

// Replaces the file with the lines, each ending in LF, through FileReplacement. createDirectory
// makes the configuration directory first.
bool WriteProfileLines(const std::string& path, const std::vector<std::string>& lines,
                       bool createDirectory);

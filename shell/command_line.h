// The command line as Windows passes it to WinMain: the paths it names.
#pragma once

#include <string>
#include <vector>

// The paths of line. A path with blanks comes in quotes (file associations pass "%1", Explorer
// quotes what it opens or drops on the program); several paths are separated by blanks. A line
// without quotes that names an existing file as a whole is that one path, blanks included, as
// the first Windows passed it. isFile says whether a path names an existing file.
std::vector<std::string> CommandLinePaths(const char* line, bool (*isFile)(const char* path));

// Reading one folder for a directory search, in one pass: the regular files whose names match a
// pattern and the subdirectories. It has a POSIX form and a Win32 form.
#pragma once

#include <string>
#include <vector>

// The names (without the folder) of the regular files in directory that match pattern ("*" and
// "?", letters without regard to case, as FindFirstFile takes them) and, when subdirectories is
// given, of its folders; each sorted as FindFirstFile sorts names. Hidden names (a leading "."
// and, on Windows, hidden or system files), linked folders, and anything that is neither a
// regular file nor a folder (a FIFO, a device, a socket, a dangling link) are left out. False
// when the folder cannot be read or memory ran out; the lists are then empty.
bool ListFolder(const char* directory, const char* pattern, std::vector<std::string>* files,
                std::vector<std::string>* subdirectories);

// Opening a file for reading only when it is a regular file: a FIFO would block the program, a
// device such as /dev/zero would be read without end, a folder holds no text.
#pragma once

#include <cstdio>

// The file opened for binary reading, or none (missing, unreadable or not a regular file). errno
// is ENOENT or ENOTDIR when nothing of that name exists.
std::FILE* OpenRegularFile(const char* path);

// How the readers and the load dispatch open a picture file. It has a source file of its own,
// so that a program linking the library (the fuzzers) can serve the files from memory instead.
#pragma once

#include <cstdio>

// The file at path opened for binary reading, or none.
FILE* OpenPictureFile(const char* path);

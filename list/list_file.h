// List files: three header lines (the second a signature), then one line per entry with its
// tags, path and optional "|" comment; every line ends in CR LF.
#pragma once

#include "platform/kernel/file_replacement.h"
#include "list/picture_list.h"

// Writes the three header lines; false when a write failed.
bool WriteListHeader(FileReplacement& file);

// 1 when the whole file was written and replaced the old one (dirty is then cleared); 0 when it
// could not be written, in which case the old file and dirty are as they were.
int SaveList(const char* path, ListEntry* entries);

// The entries of a new list read from path, or none. Sets the list's entries, comments, count,
// current (0) and cutFrom (the file's entry lines when not all of them found room), and clears
// dirty. The caller releases the previous list first.
ListEntry* LoadList(const char* path);

// True when path is a list file: a regular file whose second line is the signature.
bool HasListSignature(const char* path);

// File name patterns of the directory search (internal to the kernel library).
#pragma once

// Nonzero when name matches pattern: "*" any run of characters, "?" one character, letters
// without regard to case; a pattern that ends in ".*" also matches where the name ends, so that
// "*.*" matches names without a dot.
bool MatchFilePattern(const char* pattern, const char* name);

// Order of names in a directory search: by upper-cased bytes, ties by the bytes themselves.
bool FileNameBefore(const char* a, const char* b);

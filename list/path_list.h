// A list made of given files (dropped on the window): one entry per path, tag V set, as a
// directory search makes its entries.
#pragma once

#include "list/picture_list.h"

#include <string>
#include <vector>

// Replaces the current list with one entry ("+" and three blanks, then the path) per path that
// a list can hold (at most kPathMax characters, no "|" or line break; the others are skipped).
// Sets dirty; none, and no list, when no path could be taken or memory ran out. skipped, when
// given, receives the number of paths left out.
ListEntry* CreateListFromPaths(const std::vector<std::string>& paths, int* skipped);

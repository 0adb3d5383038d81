// The character at which paths are cut and joined, and its string form: the system's own, for
// the program and for the layer alike.
#pragma once

#ifdef _WIN32
#define PATH_SEPARATOR '\\'
#define PATH_SEPARATOR_STRING "\\"
#else
#define PATH_SEPARATOR '/'
#define PATH_SEPARATOR_STRING "/"
#endif

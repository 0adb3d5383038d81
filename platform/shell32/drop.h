// Where dropped files enter the layer: the SDL driver's drop events and the script's drop
// command hand them over here. Plain Win32 code, so the Windows build's script runner drops
// files with it too.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

namespace taviro::shell32 {

// Files dropped at a screen point: posts WM_DROPFILES with a drop handle to the window there
// that accepts files (the window under the point or its nearest parent with
// WS_EX_ACCEPTFILES). False, and nothing posted, when no window there accepts files or that
// window is disabled (as its owner is while a modal dialog or message box runs).
bool DropFiles(POINT screen, const std::vector<std::string>& paths);

}  // namespace taviro::shell32

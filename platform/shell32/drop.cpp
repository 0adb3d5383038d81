// Files dropped on the program from the host: the DROPFILES block of WM_DROPFILES.
#include "platform/shell32/drop.h"

#include <cstring>

#ifdef _WIN32
#include <shlobj.h>  // DROPFILES, which the system declares with the shell's objects
#endif

namespace taviro::shell32 {

namespace {

// The window under the point that takes dropped files, or none.
HWND AcceptingWindow(POINT screen) {
  HWND window = WindowFromPoint(screen);
  while (window && !(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
    if (!(GetWindowLong(window, GWL_STYLE) & WS_CHILD)) return nullptr;
    window = GetParent(window);
  }
  return window;
}

// The window and every parent up to its top-level window are enabled.
bool Enabled(HWND window) {
  for (HWND w = window; w; w = (GetWindowLong(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
    if (!IsWindowEnabled(w)) return false;
  return true;
}

}  // namespace

bool DropFiles(POINT screen, const std::vector<std::string>& paths) {
  if (paths.empty()) return false;
  HWND target = AcceptingWindow(screen);
  if (!target || !Enabled(target)) return false;
  size_t bytes = sizeof(DROPFILES) + 1;
  for (const std::string& path : paths) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    bytes += path.size() + 1;
  }
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  if (!memory) return false;
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  if (!header) {
    GlobalFree(memory);
    return false;
  }
  header->pFiles = sizeof(DROPFILES);
  POINT client = screen;
  ScreenToClient(target, &client);
  RECT area;
  GetClientRect(target, &area);
  header->pt = client;
  header->fNC = (client.x < area.left || client.y < area.top || client.x >= area.right ||
                 client.y >= area.bottom)
                    ? TRUE
                    : FALSE;
  header->fWide = FALSE;
  char* at = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::string& path : paths) {
    std::memcpy(at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
  }
  *at = '\0';
  GlobalUnlock(memory);
  if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

}  // namespace taviro::shell32

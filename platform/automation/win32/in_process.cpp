// Requests answered inside the program's process by taviro-script-hook.dll (see hook/hook.h).
#include "platform/automation/win32/hook/hook.h"
#include "platform/automation/win32/runner.h"

#include <cstdio>
#include <cstring>

namespace taviro::automation::win32 {

namespace {

struct Helper {
  DWORD thread = 0;
  HANDLE mapping = nullptr;
  RequestBlock* block = nullptr;
  HHOOK hook = nullptr;
  bool broken = false;  // the library could not be set: said once, not tried again
};

Helper& TheHelper() {
  static Helper helper;
  return helper;
}

// The hook is set on the thread that owns the program's windows, once it has one; the library
// sits beside the runner.
bool SetHook(Helper* h, HWND window, DWORD processId) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%lu", kBlockNamePrefix, processId);
  h->mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                 sizeof(RequestBlock), name);
  if (!h->mapping) return false;
  h->block = static_cast<RequestBlock*>(
      MapViewOfFile(h->mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(RequestBlock)));
  if (!h->block) return false;
  char path[MAX_PATH];
  DWORD length = GetModuleFileName(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return false;
  char* slash = std::strrchr(path, '\\');
  if (!slash || (slash - path) + 1 + sizeof kHookLibrary > sizeof path) return false;
  std::strcpy(slash + 1, kHookLibrary);
  HMODULE library = LoadLibrary(path);
  if (!library) {
    std::fprintf(stderr, "script: cannot load %s (error %lu)\n", path, GetLastError());
    return false;
  }
  auto procedure = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, kHookProcedure)));
  h->thread = GetWindowThreadProcessId(window, nullptr);
  if (procedure) h->hook = SetWindowsHookEx(WH_CALLWNDPROC, procedure, library, h->thread);
  if (!h->hook) {
    std::fprintf(stderr, "script: cannot hook the program (error %lu)\n", GetLastError());
    return false;
  }
  return true;
}

// Once a try has failed the runner goes on without the library (menus and drops then fail).
bool Ready(const Subject& subject) {
  Helper& h = TheHelper();
  if (h.hook) return true;
  if (h.broken) return false;
  std::vector<HWND> windows = TopLevelWindows(subject);
  if (windows.empty()) return false;
  if (!SetHook(&h, windows.front(), subject.processId)) h.broken = true;
  return h.hook != nullptr;
}

// Sends the request to a window of the program's thread and waits for the answer.
bool Ask(const Subject& subject, WPARAM kind, HWND to) {
  static const UINT request = RegisterWindowMessage(kRequestMessage);
  RequestBlock* block = TheHelper().block;
  block->answered = 0;
  DWORD_PTR result = 0;
  if (!SendMessageTimeout(to, request, kind, 0, SMTO_NORMAL, 5000, &result)) return false;
  return block->answered != 0;
}

// A window of the thread the hook is set on, to send it requests.
HWND WindowOfHookedThread(const Subject& subject) {
  for (HWND top : TopLevelWindows(subject))
    if (GetWindowThreadProcessId(top, nullptr) == TheHelper().thread) return top;
  return nullptr;
}

}  // namespace

bool QueueEmpty(const Subject& subject) {
  // Without a window to ask through, or without the library, the runner's own looks decide.
  if (TopLevelWindows(subject).empty()) return true;
  if (!Ready(subject)) return TheHelper().broken;
  HWND to = WindowOfHookedThread(subject);
  if (!to) return false;
  RequestBlock* block = TheHelper().block;
  block->status = -1;
  return Ask(subject, kIdle, to) && block->status == 0;
}

bool ReadMenu(const Subject& subject, HWND popup, std::vector<MenuItem>* items) {
  items->clear();
  if (!Ready(subject)) return false;
  RequestBlock* block = TheHelper().block;
  block->window = popup;
  block->size = 0;
  if (!Ask(subject, kReadMenu, popup)) return false;
  DWORD size = block->size < kBlockTextSize ? block->size : kBlockTextSize;
  for (DWORD at = 0; at < size;) {
    bool grey = block->text[at++] == 'g';
    size_t length = strnlen(block->text + at, size - at);
    items->push_back(MenuItem{std::string(block->text + at, length), grey});
    at += static_cast<DWORD>(length + 1);
  }
  return true;
}

bool DropFilesAt(const Subject& subject, POINT screen, const std::vector<std::string>& files) {
  if (!Ready(subject)) return false;
  RequestBlock* block = TheHelper().block;
  block->point = screen;
  block->status = 0;
  block->size = 0;
  for (const std::string& file : files) {
    if (block->size + file.size() + 1 > kBlockTextSize) return false;
    std::memcpy(block->text + block->size, file.c_str(), file.size() + 1);
    block->size += static_cast<DWORD>(file.size() + 1);
  }
  std::vector<HWND> windows = TopLevelWindows(subject);
  if (windows.empty() || !Ask(subject, kDropFiles, windows.front())) return false;
  return block->status != 0;
}

}  // namespace taviro::automation::win32

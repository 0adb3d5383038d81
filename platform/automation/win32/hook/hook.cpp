// taviro-script-hook.dll: answers the script runner's requests inside the program's process
// (see hook.h): an open menu's items read from its handle, and files dropped through the same
// WM_DROPFILES code as the portable build's, with the drop block in this process's memory.
#include "platform/automation/win32/hook/hook.h"

#include "platform/shell32/drop.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace taviro::automation::win32 {

namespace {

void ReadMenu(RequestBlock* block) {
  block->size = 0;
  HMENU menu = reinterpret_cast<HMENU>(SendMessage(block->window, MN_GETHMENU, 0, 0));
  if (menu == nullptr) return;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    char text[256] = "";
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    size_t length = std::strlen(text);
    if (block->size + length + 2 > kBlockTextSize) return;
    block->text[block->size++] = (state & (MF_GRAYED | MF_DISABLED)) ? 'g' : 'e';
    std::memcpy(block->text + block->size, text, length + 1);
    block->size += static_cast<DWORD>(length + 1);
  }
}

void DropFiles(RequestBlock* block) {
  std::vector<std::string> files;
  DWORD at = 0;
  DWORD size = block->size < kBlockTextSize ? block->size : kBlockTextSize;
  while (at < size) {
    const char* name = block->text + at;
    size_t length = strnlen(name, size - at);
    if (length == 0 || at + length >= size) break;
    files.emplace_back(name, length);
    at += static_cast<DWORD>(length + 1);
  }
  block->status = shell32::DropFiles(block->point, files) ? 1 : 0;
}

// Asked while the thread reads a sent message, so whatever its queue still holds (input, posted
// or sent messages, a window to paint; timers aside) is work the program has yet to do.
void TellIdle(RequestBlock* block) {
  DWORD bits = GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT | QS_HOTKEY);
  block->status = static_cast<LONG>(HIWORD(bits));
}

void Answer(WPARAM kind) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%lu", kBlockNamePrefix, GetCurrentProcessId());
  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!mapping) return;
  auto* block = static_cast<RequestBlock*>(
      MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(RequestBlock)));
  if (block) {
    if (kind == kReadMenu) ReadMenu(block);
    if (kind == kDropFiles) DropFiles(block);
    if (kind == kIdle) TellIdle(block);
    block->answered = 1;
    UnmapViewOfFile(block);
  }
  CloseHandle(mapping);
}

}  // namespace

}  // namespace taviro::automation::win32

extern "C" __declspec(dllexport) LRESULT CALLBACK
    TaviroScriptHook(int code, WPARAM wParam, LPARAM lParam) {
  using namespace taviro::automation::win32;
  static const UINT request = RegisterWindowMessage(kRequestMessage);
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == request) Answer(sent->wParam);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// DragAcceptFiles, DragQueryFile, DragQueryPoint and DragFinish over the DROPFILES block that
// a drop handle holds.
#include "platform/shell32/shell32.h"

#include <cstring>

namespace {

// The block of a drop handle, locked while it lives.
struct Locked {
  HGLOBAL memory;
  const DROPFILES* header = nullptr;
  SIZE_T size = 0;
  explicit Locked(HDROP drop) : memory(reinterpret_cast<HGLOBAL>(drop)) {
    if (!memory) return;
    size = GlobalSize(memory);
    header = static_cast<const DROPFILES*>(GlobalLock(memory));
    if (header &&
        (size < sizeof(DROPFILES) || header->pFiles < sizeof(DROPFILES) || header->pFiles > size)) {
      GlobalUnlock(memory);
      header = nullptr;
    }
  }
  ~Locked() {
    if (header) GlobalUnlock(memory);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
  LONG style = GetWindowLong(window, GWL_EXSTYLE);
  SetWindowLong(window, GWL_EXSTYLE,
                accept ? (style | WS_EX_ACCEPTFILES) : (style & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT size) {
  Locked block(drop);
  if (!block.header || block.header->fWide) return 0;
  const char* start = reinterpret_cast<const char*>(block.header);
  const char* at = start + block.header->pFiles;
  const char* end = start + block.size;
  UINT count = 0;
  // Names up to the empty one that ends the list, never past the block.
  while (at < end && *at != '\0') {
    const char* name = at;
    while (at < end && *at != '\0') ++at;
    if (at == end) break;  // a name without its NUL is not one
    UINT length = static_cast<UINT>(at - name);
    if (count == index) {
      if (!file) return length;
      if (size == 0) return 0;
      UINT copied = length < size - 1 ? length : size - 1;
      std::memcpy(file, name, copied);
      file[copied] = '\0';
      return copied;
    }
    ++count;
    ++at;
  }
  return index == 0xFFFFFFFFu ? count : 0;
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  Locked block(drop);
  if (!block.header || !point) return FALSE;
  *point = block.header->pt;
  return block.header->fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
  if (drop) GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}

// Windows 95 exports CreateSemaphoreW only as a stub that fails. The C++ run-time's own locks
// (libgcc's thread layer behind static locals, exception frames and thread-local data) make
// their semaphores through it, unnamed; linked into each program, this gives them the ANSI
// form, which every Windows has, so that those locks hold on Windows 95 too.
#include <windows.h>

namespace {

HANDLE WINAPI CreateUnnamedSemaphore(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum,
                                     LPCWSTR name) {
  if (name != nullptr && name[0] != L'\0') {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
  }
  return CreateSemaphoreA(security, initial, maximum, nullptr);
}

using CreateSemaphoreWFunction = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);

}  // namespace

// The import slot the run-time calls through (it declares the function dllimport): defined
// here, the linker takes no import of the W form from KERNEL32.
extern "C" {
extern const CreateSemaphoreWFunction createSemaphoreWSlot asm("__imp__CreateSemaphoreW@16");
const CreateSemaphoreWFunction createSemaphoreWSlot = CreateUnnamedSemaphore;
}

/*
 * Returns a fixed non-null constant as the program's instance handle.
 */
#include "platform/user/entry.h"

namespace taviro::user {

HINSTANCE ExecutableInstance() {
  return reinterpret_cast<HINSTANCE>(uintptr_t{0x00400000});
}

}  // namespace taviro::user

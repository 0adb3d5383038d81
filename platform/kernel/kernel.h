// KERNEL32 part of the Win32 subset.
#pragma once

#include "platform/types.h"

// Milliseconds since an arbitrary start, wrapping at 2^32 (a steady clock, never set back).
DWORD GetTickCount(void);

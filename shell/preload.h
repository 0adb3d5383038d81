// Reading the next picture while the user looks at the current one: one worker thread reads and
// reduces one list entry in the background, so that a step to it only swaps it in.
//
// The worker reads into a record of its own (shell/display_load.h), with a load context of its
// own: it shares nothing with the main thread's loads, which run beside it. A step to another
// entry does not wait for it: the worker is told to stop at its next row and what it read is
// dropped when it ends. At most one picture is held. The thread, its wake-ups and its lock are
// Win32 calls.
#pragma once

#include "shell/display_load.h"

// Starts reading entry index (its path as given) for a display of displayBits in the
// background, in place of whatever was read before.
void StartPreload(int index, const char* path, int displayBits);

// When the preload is of entry index with this path and display depth and the file is unchanged
// since, waits for it if it is still being read; when it was read and reduced without an error,
// moves the whole record into load and returns true. Otherwise a read under way is told to stop,
// what is held is dropped, and false is returned at once: the caller reads the picture itself.
bool TakePreload(int index, const char* path, int displayBits, DisplayLoad* load);

// Waits until the worker has nothing left to do.
void WaitForPreload();

// Ends the worker and drops what it holds; at the program's end. A worker stuck in a read is
// told to stop and left behind after a short wait, so that it never holds up the exit.
void StopPreload();

// Called on the worker before each read, with the path; none in the program. Tests make a read
// that hangs with it.
extern void (*preloadReadHook)(const char* path);

// For the host functions the readers call: true on the worker, with the depth its load is for.
bool PreloadDisplayBits(int* bits);

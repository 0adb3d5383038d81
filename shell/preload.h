// Reading the next picture while the user looks at the current one: one worker thread loads and
// reduces one list entry in the background, so that a step to it only swaps it in.
//
// The worker never touches what the main thread uses: it has its own picture record, reports
// the display depth it was given when a reader asks, and keeps the error texts a reader shows
// instead of opening a box. Loads run one at a time (PictureLoadLock), because the readers and
// the reduction keep their work state in module records. At most one picture is held.
#pragma once

#include "decode/picture.h"

#include <mutex>
#include <string>
#include <vector>

// Held around every load and reduction, on the main thread as on the worker.
std::mutex& PictureLoadLock();

// Starts reading entry index (its path as given) for a display of displayBits in the
// background, in place of whatever was read before.
void StartPreload(int index, const char* path, int displayBits);

// What a step takes over from a preload.
struct PreloadTaken {
  bool copied = false;              // the picture was reduced to the display's depth
  std::vector<std::string> errors;  // texts the reader showed, in order
};

// When the preload is of entry index with this path and display depth, was read and reduced
// without an error and the file is unchanged since, waits for it if it is still being read,
// moves it into picture as a load and a reduction on the main thread would have left it (the
// display objects stay with the picture for the caller), and returns true.
// Otherwise the preload is dropped and false returned: the caller loads the picture itself.
bool TakePreload(int index, const char* path, int displayBits, Picture* picture,
                 PreloadTaken* taken);

// Waits until the worker has nothing left to do.
void WaitForPreload();

// Ends the worker and drops what it holds; at the program's end.
void StopPreload();

// For the host functions the readers call: true on the worker, with the depth its load is for.
bool PreloadDisplayBits(int* bits);

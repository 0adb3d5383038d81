// One load of one picture: what the caller asks of it and what the load tells back. The caller
// makes the record (a zeroed one gives the defaults) and passes it down to the reader; nothing of
// a load lives anywhere else, so that two loads on two threads share nothing.
#pragma once

#include "platform/win32.h"

#include <atomic>

struct LoadContext {
  // Given by the caller.
  const std::atomic<int>* stop;  // may be null; nonzero: the picture is no longer wanted, the
                                 // reader returns kLoadStopped at its next row
  COLORREF background;           // transparent pixels are composited over this colour
  int checkerboard;              // nonzero: over a grey checkerboard instead
  int keepStoredOrientation;     // nonzero: do not turn photos upright (0: turn them)
  int page;                      // the page to read of a multi-page file, 0 for the first
  // Told by the load.
  int tooLarge;      // refused for the declared size
  int incomplete;    // the file ended before the picture did: the rows read are kept
  int pageCount;     // pages (images) in the file; 1 for single-picture formats
  int orientation;   // the stored orientation 1..8 (EXIF/TIFF meaning); 1 when none
  char reason[128];  // the reader's or library's words for a failure or a warning, or ""
};

// True when the caller no longer wants the picture (context may be null).
inline bool LoadStopped(const LoadContext* context) {
  return context != nullptr && context->stop != nullptr &&
         context->stop->load(std::memory_order_relaxed) != 0;
}

// Sets the context's reason (printf style) and returns result, so that a reader can write
// `return LoadFailure(context, kLoadDamaged, "...")`.
int LoadFailure(LoadContext* context, int result, const char* format, ...);

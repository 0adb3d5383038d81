// The slide show (View > Slide Show, F12): a state of the main window in which a timer steps
// through the list as Next does, under the tag filter, every slideShowOptions.delaySeconds. It
// runs in the window and in full screen alike; the caption says that it runs or is paused.
#pragma once

#include "platform/win32.h"

// True from the start of a slide show to its end, paused or not.
bool SlideShowOn(void);
bool SlideShowPaused(void);
// F12 and the menu item: starts a slide show from the entry on show (when there is a list), or
// ends the one that runs.
void ToggleSlideShow(HWND mainWindow);
// Does nothing when no slide show runs.
void EndSlideShow(void);
// For the main loop, before the accelerators: while a slide show runs, Space pauses and resumes
// it and Escape ends it, wherever the focus is in the main window and the tool dialog. True when
// msg was such a key and has been taken.
bool SlideShowKey(const MSG* msg);

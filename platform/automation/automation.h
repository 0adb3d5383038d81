// The scripted user (TAVIRO_SCRIPT): the message loops call it whenever everything is idle.
#pragma once

#include "platform/types.h"

#include <string>

namespace taviro::automation {

// Runs the next script command when the program is idle. Returns -1 when there is no script
// (or it has ended), 0 after a command acted, or the milliseconds still to wait (sleep).
// At the end of the script the process exits with the script's status.
int IdleStep();

// True while a script is loaded and not yet at its end.
bool ScriptActive();

// While a script drives the headless driver, time for the timers is the script's: it stands
// still between commands and moves only by what the script sleeps, so a script sees the same
// timer messages on every run. True with that clock's time; false when timers keep real time.
bool ScriptClock(DWORD* now);

// The window tree as the dump command writes it.
std::string DumpWindows();

// Writes the virtual screen as a PNG file; false when it cannot be written.
bool WriteScreenshot(const char* path);

}  // namespace taviro::automation

// The scripted user (TAVIRO_SCRIPT): the message loops call it whenever everything is idle.
#pragma once

#include <string>

namespace taviro::automation {

// Runs the next script command when the program is idle. Returns -1 when there is no script
// (or it has ended), 0 after a command acted, or the milliseconds still to wait (sleep).
// At the end of the script the process exits with the script's status.
int IdleStep();

// True while a script is loaded and not yet at its end.
bool ScriptActive();

// The window tree as the dump command writes it.
std::string DumpWindows();

// Writes the virtual screen as a PNG file; false when it cannot be written.
bool WriteScreenshot(const char* path);

}  // namespace taviro::automation

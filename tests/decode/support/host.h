// Test versions of the host functions the decode library calls: what reached the error box, and
// the colour depth the display reports.
#pragma once

#include <string>

extern std::string lastErrorText;  // the text of the last ShowError call
extern int errorCount;             // how many times ShowError was called
extern int displayBits;            // what DisplayColourBits returns; 32 unless a test sets it

// Clears the error record and sets the display back to 32 bits.
void ResetHost();

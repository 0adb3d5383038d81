// The host the tests give the decode and list libraries in place of the viewer's message boxes
// and display: it records what reached the error box and answers questions and the display's
// depth as a test sets them.
#pragma once

#include <string>

extern std::string lastErrorText;  // the text of the last ShowError call
extern int errorCount;             // how many times ShowError was called
extern int displayBits;            // what DisplayColourBits returns; 32 unless a test sets it
extern int askAnswer;              // what AskYesNo answers (1 Yes, 0 No); 1 unless a test sets it
extern int askCount;               // how many times AskYesNo was called
extern std::string askText;        // the text of the last AskYesNo call

// Clears the records and sets the answers back to 32 bits and Yes.
void ResetHost();

// The program's message boxes: owned by the window they stop, task-modal, caption "TAVIRO".
// ShowError and AskYesNo are the ones the decode and list libraries ask their host for.
#pragma once

#include "decode/host.h"
#include "list/host.h"

#include <string>
#include <vector>

// On a thread that set a sink, ShowError appends the text to it instead of opening a box: a
// picture read in the background shows its errors when it is shown. None ends the capture.
void SetErrorSinkForThisThread(std::vector<std::string>* sink);

int AskYesNoCancel(const char* text);  // 1 for Yes, 0 for No, -1 for Cancel or the close box

// The program's message boxes: no owner window, task-modal, caption "TAVIRO".
#pragma once

void ShowError(const char* text);
int AskYesNo(const char* text);        // 1 for Yes, 0 for No
int AskYesNoCancel(const char* text);  // 1 for Yes, 0 for No, -1 for Cancel or the close box

// What the list library asks of the program that links it: a question the user answers.
#pragma once

int AskYesNo(const char* text);  // 1 for Yes, 0 for No

// Stepping through the picture list under the tag filter: First, Next, Previous, Last and Jump,
// and the tool dialog's "<" and ">".
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// Handler of commands 103, 106, 107, 108 and 115.
void NavigationCommand(int command);
// Moves current by step (-1, 0, 1) to an entry that passes the filter and shows its picture.
// 1 when a picture was loaded and shown, 0 otherwise.
int StepList(int step, Picture* picture, HWND view);
// The step of Next and of ">": 1 once the picture has been shown or tried, else 0.
int NextStep(const Picture* picture);

// Stepping through the picture list under the tag filter: First, Next, Previous, Last and Jump,
// and the tool dialog's "<" and ">".
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// Handler of commands 103, 106, 107, 108 and 115; each ends a slide show.
void NavigationCommand(int command);
// A slide show's turn: Next, or at the end of the list, with wrap, First (the first entry that
// passes the filter). False when it ran into the end without wrap: nothing was done.
bool SlideShowTurn(bool wrap);
// Moves current by step (-1, 0, 1) to an entry that passes the filter and shows its picture.
// 1 when a picture was loaded and shown, 0 otherwise.
int StepList(int step, Picture* picture, HWND view);
// The step of Next and of ">": 1 once the picture has been shown or tried, else 0.
int NextStep(const Picture* picture);

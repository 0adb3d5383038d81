// Handlers of Load List (102), Save List (113) and Save List As (114).
#pragma once

#include "platform/win32.h"

void LoadListCommand(HWND owner);
void SaveListCommand(HWND owner);
void SaveListAsCommand(HWND owner);

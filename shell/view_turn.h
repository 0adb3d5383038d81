// Rotate Right, Rotate Left, Flip Horizontal and Flip Vertical: the picture on show is turned in
// memory and shown anew; the file is never touched, and the next picture shown comes as read.
#pragma once

#include "decode/picture.h"
#include "platform/win32.h"

// command is IDM_ROTATERIGHT, IDM_ROTATELEFT, IDM_FLIPHORIZONTAL or IDM_FLIPVERTICAL. Pane 1
// then gives the turned size. A picture that cannot be turned (no memory) stays as it was,
// and the status bar says why.
void TurnView(HWND view, Picture* picture, int command);

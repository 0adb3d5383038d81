// What taviro-convert gives the readers in place of the viewer's error box and display.
#pragma once

// The depth DisplayColourBits reports; 32 unless --display-bits says otherwise.
extern int convertDisplayBits;

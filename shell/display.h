// What the rest of the program needs to know of the display.
#pragma once

// Colour depth of the display in bits per pixel; 15- and 16-bit displays count as 24.
int DisplayColourBits(void);

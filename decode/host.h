// What the readers ask of the program that links them. The viewer answers with its error box and
// the display's depth; taviro-convert and the test hosts answer in their own ways.
#pragma once

// Reports a reader's message to the user; the load goes on or fails by its own result.
void ShowError(const char* text);
// Colour depth of the display in bits per pixel; 15- and 16-bit displays count as 24.
int DisplayColourBits(void);

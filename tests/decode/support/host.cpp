/*
 * Host state lives in globals that outlast a test, so ResetHost is what gives the next one a known
 * start.
 */
#include "tests/decode/support/host.h"

#include "dialogs/messagebox.h"
#include "shell/display.h"

std::string lastErrorText;
int errorCount = 0;
int displayBits = 32;

void ResetHost() {
  lastErrorText.clear();
  errorCount = 0;
  displayBits = 32;
}

void ShowError(const char* text) {
  lastErrorText = text ? text : "";
  ++errorCount;
}

int DisplayColourBits(void) {
  return displayBits;
}

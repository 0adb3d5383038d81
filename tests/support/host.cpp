/*
 * Keeps its state in plain globals that the callbacks share with the tests; values carry over
 * until ResetHost runs, so a test that counts calls needs it first.
 */
#include "tests/support/host.h"

#include "decode/host.h"
#include "list/host.h"

std::string lastErrorText;
int errorCount = 0;
int displayBits = 32;
int askAnswer = 1;
int askCount = 0;
std::string askText;

void ResetHost() {
  lastErrorText.clear();
  errorCount = 0;
  displayBits = 32;
  askAnswer = 1;
  askCount = 0;
  askText.clear();
}

void ShowError(const char* text) {
  lastErrorText = text ? text : "";
  ++errorCount;
}

int DisplayColourBits(void) {
  return displayBits;
}

int AskYesNo(const char* text) {
  ++askCount;
  askText = text ? text : "";
  return askAnswer;
}

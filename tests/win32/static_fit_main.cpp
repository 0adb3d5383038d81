// The static texts of the program's dialogs measured by the system's own dialog manager and
// fonts (scripts/test-win32.sh runs it under Wine): each text that does not fit is printed, and
// the exit status is 1 when there is one.
#include "tests/platform/controls/support/static_fit.h"

#include <cstdio>

int main() {
  std::vector<StaticMisfit> misfits;
  int measured = 0;
  HINSTANCE instance = GetModuleHandle(nullptr);
  for (int i = 0; i < kProgramDialogCount; ++i) {
    if (!MeasureStaticTexts(instance, kProgramDialogs[i], nullptr, &misfits, &measured)) {
      std::printf("static-fit: dialog %d cannot be created\n", kProgramDialogs[i]);
      return 1;
    }
  }
  for (const StaticMisfit& m : misfits)
    std::printf("static-fit: dialog %d, control %d \"%s\" needs %dx%d and has %dx%d\n", m.dialogId,
                m.controlId, m.text.c_str(), m.neededWidth, m.neededHeight, m.width, m.height);
  std::printf("static-fit: %d texts measured, %d do not fit\n", measured,
              static_cast<int>(misfits.size()));
  return misfits.empty() && measured > 0 ? 0 : 1;
}

// Every static text of the program's dialogs fits its rectangle in the dialog's font (the About
// box's name was cut once: "Taviro for Windows V1.(").
#include "support/control_fixture.h"
#include "support/static_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(StaticFit, EveryStaticTextOfTheDialogsFits) {
  ctltest::Host host;
  std::vector<StaticMisfit> misfits;
  int measured = 0;
  for (int i = 0; i < kProgramDialogCount; ++i)
    EXPECT_TRUE(MeasureStaticTexts(nullptr, kProgramDialogs[i], host.window, &misfits, &measured))
        << "dialog " << kProgramDialogs[i];
  // Every text was looked at: the templates hold nine.
  EXPECT_GE(measured, 9);
  for (const StaticMisfit& m : misfits)
    ADD_FAILURE() << "dialog " << m.dialogId << ", control " << m.controlId << " \"" << m.text
                  << "\" needs " << m.neededWidth << "x" << m.neededHeight << " and has " << m.width
                  << "x" << m.height;
}

}  // namespace

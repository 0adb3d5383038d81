// Runs a test program under the headless driver with a script, in a scratch directory made for
// the test.
#pragma once

#include "tests/support/files.h"

#include <string>

namespace scripttest {

// Runs program with arguments in directory workDir under script; the exit status, or -1. The
// script, the settings home and the program's standard error (stderr.txt) go into scratch.
inline int RunScripted(const std::string& program, const std::string& arguments,
                       const std::string& script, const std::string& workDir,
                       const std::string& scratch) {
  std::string scriptPath = scratch + "/script.tvs";
  WriteTextFile(scriptPath, script);
  std::string command =
      "cd " + ShellQuote(workDir) + " && TAVIRO_DRIVER=headless TAVIRO_SCREEN=800x600" +
      " XDG_CONFIG_HOME=" + ShellQuote(scratch + "/config") +
      " TAVIRO_SCRIPT=" + ShellQuote(scriptPath) + " timeout 60 " + ShellQuote(program) + " " +
      arguments + " 2>" + ShellQuote(scratch + "/stderr.txt");
  return RunCommand(command);
}

}  // namespace scripttest

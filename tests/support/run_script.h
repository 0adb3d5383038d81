// Runs a test program under the headless driver with a script, in a scratch directory made
// for the test, and reads back what it wrote.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace scripttest {

// A fresh directory under the system's temporary directory, removed again at the end.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    char pattern[] = "/tmp/taviro-menu-XXXXXX";
    char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (path != "/tmp") std::filesystem::remove_all(path, ignored);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs program with arguments in directory workDir under script; the exit status, or -1.
inline int RunScripted(const std::string& program, const std::string& arguments,
                       const std::string& script, const std::string& workDir,
                       const std::string& scratch) {
  std::string scriptPath = scratch + "/script.tvs";
  WriteFile(scriptPath, script);
  std::string command =
      "cd " + Quote(workDir) + " && TAVIRO_DRIVER=headless TAVIRO_SCREEN=800x600" +
      " XDG_CONFIG_HOME=" + Quote(scratch + "/config") + " TAVIRO_SCRIPT=" + Quote(scriptPath) +
      " timeout 60 " + Quote(program) + " " + arguments + " 2>" + Quote(scratch + "/stderr.txt");
  int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace scripttest

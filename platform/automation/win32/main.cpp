// taviro-script: runs TAVIRO_SCRIPT against a program of the Windows build.
//   TAVIRO_SCRIPT=FILE taviro-script PROGRAM [ARGUMENTS...]
// Before each command it waits until the program is idle. Exit status: 0 when every expect
// held, 1 when one failed (its line and what was found go to standard error), 2 when the program
// ended before the script did, 3 when the script or the program could not be started.
#include "platform/automation/win32/runner.h"

#include "platform/automation/interpreter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace taviro::automation::win32 {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitEnded = 2;
constexpr int kExitStart = 3;

// Another process under the script: each command waits for it to be idle and for the window it
// acts on to be there and take the input, as a user waits to see the window before a click.
class OtherProcess final : public Backend {
 public:
  explicit OtherProcess(const Subject& subject) : subject_(subject) {}
  HWND Find(const Target& target) override { return FindTarget(subject_, target); }
  std::string TextOf(HWND window) override { return win32::TextOf(window); }
  std::string ClassOf(HWND window) override { return win32::ClassOf(window); }
  HWND FocusOf(HWND window) override { return ThreadState(window).hwndFocus; }
  std::string Dump() override { return DumpWindows(subject_); }
  bool WriteScreenshot(const char* path) override { return win32::WriteScreenshot(path); }
  bool AwaitClickable(HWND target, POINT screen, std::string* why) override {
    return win32::AwaitClickable(subject_, target, screen, why);
  }
  bool AwaitTypeable(std::string* why) override { return win32::AwaitTypeable(subject_, why); }
  void KeyEvent(int vk, bool down) override { win32::KeyEvent(vk, down); }
  void CharEvent(unsigned char ch) override { win32::CharEvent(ch); }
  void MouseMove(POINT screen) override { win32::MouseMove(screen); }
  // The system makes a double click of two clicks in time and place.
  void MouseButton(bool down, bool, POINT screen) override { win32::MouseButton(down, screen); }
  void MouseWheel(int delta, POINT screen) override { win32::MouseWheel(delta, screen); }
  void DropFiles(POINT screen, const std::vector<std::string>& files) override {
    DropFilesAt(subject_, screen, files);
  }

 private:
  const Subject& subject_;
};

// Quotes one argument of a command line as the C runtime splits it again.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

bool Start(Subject* subject, int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += QuoteArgument(argv[i]);
  }
  STARTUPINFO startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    std::fprintf(stderr, "script: cannot start %s (error %lu)\n", argv[1], GetLastError());
    return false;
  }
  CloseHandle(info.hThread);
  subject->process = info.hProcess;
  subject->processId = info.dwProcessId;
  return true;
}

bool ShowsWindow(const Subject& subject) {
  for (HWND top : TopLevelWindows(subject))
    if (IsWindowVisible(top)) return true;
  return false;
}

int Main(int argc, char** argv) {
  const char* path = std::getenv("TAVIRO_SCRIPT");
  if (argc < 2 || !path || !*path) {
    std::fprintf(stderr, "usage: TAVIRO_SCRIPT=FILE taviro-script PROGRAM [ARGUMENTS...]\n");
    return kExitStart;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "script: cannot open %s\n", path);
    return kExitStart;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Command> commands;
  std::string error;
  if (!ParseScript(text, &commands, &error)) {
    std::fprintf(stderr, "script: %s: %s\n", path, error.c_str());
    return kExitStart;
  }
  Subject subject;
  if (!Start(&subject, argc, argv)) return kExitStart;
  // The script begins once the program shows a window (or has ended), as a user would.
  for (int waited = 0; waited < 10000 && !ShowsWindow(subject); waited += 20) {
    if (WaitForSingleObject(subject.process, 20) == WAIT_OBJECT_0) break;
  }
  OtherProcess backend(subject);
  Run run;
  run.commands = std::move(commands);
  Then then = Then::kNextCommand;
  while (!AtEnd(run)) {
    bool alive = true;
    switch (then) {
      case Then::kNextCommand:
        alive = WaitIdle(subject) && (!KeepOwnedAbove(subject) || WaitIdle(subject));
        break;
      case Then::kInputTaken:
        alive = WaitInputTaken(subject);
        break;
      case Then::kSleep:
        Sleep(static_cast<DWORD>(run.sleepMs));
        [[fallthrough]];
      case Then::kIdle:
        alive = WaitIdle(subject);
        break;
    }
    if (!alive) {
      std::fprintf(stderr, "script: the program ended before the script (at line %d)\n",
                   run.commands[run.next].line);
      return kExitEnded;
    }
    then = Step(&run, &backend);
  }
  // The last command may have ended the program (Quit, a close): the script did run to its end.
  if (WaitIdle(subject)) TerminateProcess(subject.process, 0);
  WaitForSingleObject(subject.process, 5000);
  CloseHandle(subject.process);
  return run.failed ? kExitFailed : 0;
}

}  // namespace

}  // namespace taviro::automation::win32

int main(int argc, char** argv) {
  return taviro::automation::win32::Main(argc, argv);
}

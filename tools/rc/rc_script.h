// The resource compiler's model of one script: what the parser reads out of a .rc file and the
// emitter turns into a C++ table for taviro::res.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace taviro::rc {

// A place in a source file, for error messages.
struct SourcePlace {
  std::string file;
  int line = 0;
};

struct MenuEntry {
  std::string text;
  uint32_t id = 0;
  uint32_t flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED ...
  std::vector<MenuEntry> children;
};

struct AccelKey {
  uint8_t fVirt = 0;
  uint16_t key = 0;
  uint16_t cmd = 0;
};

struct ControlEntry {
  std::string className;
  std::string text;
  int id = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogEntry {
  bool extended = false;  // DIALOGEX
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  bool hasFont = false;
  std::string fontFace;
  int fontPoints = 0;
  std::vector<ControlEntry> controls;
};

enum class Kind { kMenu, kAccelerators, kDialog, kBitmap, kIcon };

struct ResourceEntry {
  Kind kind = Kind::kMenu;
  int id = 0;
  SourcePlace place;
  std::vector<MenuEntry> menu;
  std::vector<AccelKey> accelerators;
  DialogEntry dialog;
  std::vector<unsigned char> fileBytes;  // BITMAP and ICON
  std::string filePath;                  // the file that was embedded
};

struct Script {
  std::vector<ResourceEntry> resources;
  std::vector<std::string>
      dependencies;  // every file read: the script, its includes, embedded files
};

struct Options {
  std::vector<std::string> includeDirs;
  std::vector<std::pair<std::string, std::string>> defines;  // -D NAME=VALUE
};

// Reads the script at path. On failure returns false and sets error to "file:line: message".
bool CompileScript(const std::string& path, const Options& options, Script* script,
                   std::string* error);

// The C++ source that defines the script's table and the function that registers it. The
// function name may carry namespaces ("taviro::RegisterX").
std::string EmitTable(const Script& script, const std::string& registerFunction);

// A header that declares the register function.
std::string EmitHeader(const std::string& registerFunction);

// Looks up the value of a name that the resource language knows without any include: window,
// dialog and control styles, menu and accelerator flags, virtual keys, dialog button ids.
bool BuiltinConstant(const std::string& name, long* value);

}  // namespace taviro::rc

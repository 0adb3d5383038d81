// taviro_rc: compiles a resource script into a C++ source for taviro::res.
//   taviro_rc [-I DIR]... [-D NAME[=VALUE]]... -f FUNCTION -o OUT.cpp [-H OUT.h] [-d DEPFILE]
//   FILE.rc
#include "tools/rc/rc_script.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Command line of the compiler: collects the options, compiles the script, then writes the table,
// the optional header and the optional dependency file, in that order. Mistakes on the command
// line end with status 2 before the script is opened; a failed compile or write ends with 1.
// Nothing is written until the whole script has compiled, so an error in it leaves earlier outputs
// as they were.
void Usage() {
  std::fprintf(stderr,
               "usage: taviro_rc [-I DIR]... [-D NAME[=VALUE]]... -f FUNCTION -o OUT.cpp "
               "[-H OUT.h] [-d DEPFILE] FILE.rc\n");
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
    return false;
  }
  for (char c : text) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// Checks each part between "::" by itself, so app::Table passes, while ::Table and app:: fail on
// their empty part.
bool IsFunctionName(const std::string& text) {
  size_t start = 0;
  for (;;) {
    size_t at = text.find("::", start);
    if (!IsIdentifier(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start))) {
      return false;
    }
    if (at == std::string::npos) return true;
    start = at + 2;
  }
}

// Writes beside the target and renames, so a failed run never leaves a half-written output.
bool WriteFile(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp";
  {
    // The inner block closes the file before the rename below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary.c_str(), "wb"), std::fclose);
    if (!file) return false;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return false;
    // Flushing here brings out errors of buffered writes; the result of fclose is lost in the
    // unique_ptr.
    if (std::fflush(file.get()) != 0) return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string EscapeForDepfile(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  taviro::rc::Options options;
  std::string input, output, header, depfile, function;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes both "-Idir" and "-I dir". The second form advances the i of the loop, so the value is
    // not read again as an argument. The pointer leads into argv and outlives arg.
    auto value = [&](const char* flag) -> const char* {
      if (arg.size() > std::strlen(flag)) return argv[i] + std::strlen(flag);
      if (i + 1 < argc) return argv[++i];
      std::fprintf(stderr, "taviro_rc: %s needs a value\n", flag);
      return nullptr;
    };
    const char* v = nullptr;
    if (arg.rfind("-I", 0) == 0) {
      if (!(v = value("-I"))) return 2;
      options.includeDirs.push_back(v);
    } else if (arg.rfind("-D", 0) == 0) {
      if (!(v = value("-D"))) return 2;
      std::string definition = v;
      size_t equals = definition.find('=');
      if (equals == std::string::npos) {
        // A bare -D NAME means 1, as with C compilers, while "-D NAME=" defines it as empty.
        options.defines.emplace_back(definition, "1");
      } else {
        options.defines.emplace_back(definition.substr(0, equals), definition.substr(equals + 1));
      }
    } else if (arg.rfind("-o", 0) == 0) {
      if (!(v = value("-o"))) return 2;
      output = v;
    } else if (arg.rfind("-H", 0) == 0) {
      if (!(v = value("-H"))) return 2;
      header = v;
    } else if (arg.rfind("-d", 0) == 0) {
      if (!(v = value("-d"))) return 2;
      depfile = v;
    } else if (arg.rfind("-f", 0) == 0) {
      if (!(v = value("-f"))) return 2;
      function = v;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "taviro_rc: unknown option %s\n", arg.c_str());
      Usage();
      return 2;
    } else if (input.empty()) {
      input = arg;
    } else {
      std::fprintf(stderr, "taviro_rc: more than one input file\n");
      return 2;
    }
  }
  if (input.empty() || output.empty() || function.empty()) {
    Usage();
    return 2;
  }
  if (!IsFunctionName(function)) {
    std::fprintf(stderr, "taviro_rc: '%s' is not a C++ function name\n", function.c_str());
    return 2;
  }

  taviro::rc::Script script;
  std::string error;
  if (!taviro::rc::CompileScript(input, options, &script, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!WriteFile(output, taviro::rc::EmitTable(script, function))) {
    std::fprintf(stderr, "taviro_rc: cannot write %s\n", output.c_str());
    return 1;
  }
  if (!header.empty() && !WriteFile(header, taviro::rc::EmitHeader(function))) {
    std::fprintf(stderr, "taviro_rc: cannot write %s\n", header.c_str());
    return 1;
  }
  if (!depfile.empty()) {
    // One make rule, the output depending on each file read: "out.cpp:" and then one path per
    // continued line.
    std::string text = EscapeForDepfile(output) + ":";
    for (const std::string& dependency : script.dependencies) {
      text += " \\\n  " + EscapeForDepfile(dependency);
    }
    text += "\n";
    if (!WriteFile(depfile, text)) {
      std::fprintf(stderr, "taviro_rc: cannot write %s\n", depfile.c_str());
      return 1;
    }
  }
  return 0;
}

// Preprocessing and tokens of a resource script: #include, #define, #undef and the conditional
// directives, comments, and string literals with the escapes of the resource language.
#pragma once

#include "tools/rc/rc_script.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace taviro::rc {

// Raised inside the compiler for the first error; CompileScript turns it into its message.
struct CompileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void FailAt(const SourcePlace& place, const std::string& message);

enum class TokenKind { kName, kNumber, kString, kPunct, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // names and punctuation as written; strings with their escapes resolved
  long value = 0;    // numbers
  SourcePlace place;
};

struct Preprocessor {
  const Options* options = nullptr;
  std::map<std::string, std::string> macros;  // object-like macros: name -> replacement text
  std::vector<std::string> openFiles;         // include stack, against include loops
  std::vector<std::string>* dependencies = nullptr;
};

// Reads the file and everything it includes into one token list, macros expanded, ending with a
// kEnd token. includedFrom is where the #include stood (empty for the script itself).
void TokenizeFile(Preprocessor& pp, const std::string& path, const SourcePlace& includedFrom,
                  std::vector<Token>& out);

// Reads an integer expression at tokens[pos], advancing pos past it: numbers, names (macros are
// already expanded; built-in constants), unary - ~ !, the binary operators of C from * to ||, and
// parentheses. In a directive unknown names count 0, as in C; elsewhere they are errors.
// stopAtOr leaves a top-level "|" (and || &&) unread, for the terms of a style expression.
long ParseExpression(const std::vector<Token>& tokens, size_t& pos, bool inDirective,
                     bool stopAtOr);

// Reads a file's bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* bytes);

// The directory part of a path, with its trailing slash ("" for a bare name).
std::string DirectoryOf(const std::string& path);

}  // namespace taviro::rc

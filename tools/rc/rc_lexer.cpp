// Preprocessor and tokenizer of the resource compiler.
#include "tools/rc/rc_lexer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

namespace taviro::rc {

// Turns a script and the files it includes into one flat token list, and works out integer
// expressions over such lists. TokenizeFile takes a logical line at a time: it strips comments,
// then either obeys a directive or hands the text to TokenizeText, which replaces macros as it
// goes. The macro table, the stack of open files and the dependency list live in the Preprocessor
// that is passed down, so a #define acts only on lines read after it, across include borders too.
// #if lines run through the same tokenizer and ParseExpression as resource statements. Errors
// leave by the exception thrown here.
void FailAt(const SourcePlace& place, const std::string& message) {
  std::string where = place.file.empty() ? std::string("rc") : place.file;
  if (place.line > 0) where += ":" + std::to_string(place.line);
  throw CompileError(where + ": error: " + message);
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Keeping the slash lets callers append a file name directly: "res/app.rc" gives "res/", and
  // "/app.rc" gives "/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

bool IsNameStart(char c) {
  // The cast matters because std::isalpha is undefined for a negative char, which a byte above
  // 0x7F can be.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Returns -1 for anything that is not a hexadecimal digit, so callers test for >= 0 before they
// use the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Headers of the platform's SDK that a script includes for the Windows build; every name they
// would give is built in here.
bool IsPlatformHeader(std::string name) {
  // The name is a copy, so lowering it here leaves the caller's spelling alone for its error
  // message.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const kHeaders[] = {"windows.h", "winres.h",   "winresrc.h", "afxres.h",
                                         "winuser.h", "commctrl.h", "dlgs.h",     "winver.h"};
  for (const char* header : kHeaders) {
    if (name == header) return true;
  }
  return false;
}

// Reads a string literal starting at text[i] == '"'; i ends after the closing quote. Escapes as
// the resource language has them: \n \t \r \\ \" \a (0x08, right-aligns menu text), \xhh, octal
// \ooo, and "" for one quote; any other backslash stays as written.
std::string ReadString(const std::string& text, size_t& i, const SourcePlace& place) {
  std::string value;
  ++i;
  for (;;) {
    if (i >= text.size()) FailAt(place, "unterminated string");
    char c = text[i++];
    if (c == '"') {
      // A quote directly after a quote does not end the string, so "a""b" is the one string a"b.
      // Two strings meant to be separate need something between them.
      if (i < text.size() && text[i] == '"') {
        value += '"';
        ++i;
        continue;
      }
      return value;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    if (i >= text.size()) FailAt(place, "unterminated string");
    char e = text[i++];
    switch (e) {
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case 'a':
        value += '\x08';
        break;
      case '\\':
        value += '\\';
        break;
      case '"':
        value += '"';
        break;
      case 'x':
      case 'X': {
        // At most two digits are taken, so "\x41B" is the letter A followed by B, not one larger
        // number.
        int n = 0, digits = 0;
        while (digits < 2 && i < text.size() && HexDigit(text[i]) >= 0) {
          n = n * 16 + HexDigit(text[i++]);
          ++digits;
        }
        if (digits == 0) FailAt(place, "\\x without hexadecimal digits in string");
        value += static_cast<char>(n);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          int n = e - '0', digits = 1;
          while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
            n = n * 8 + (text[i++] - '0');
            ++digits;
          }
          // Three octal digits can exceed a byte: \777 is 511, and the mask keeps 255.
          value += static_cast<char>(n & 0xFF);
        } else {
          value += '\\';
          value += e;
        }
    }
  }
}

// Appends the tokens of one piece of text, from which comments are already gone. With expand set,
// a macro name is replaced by the tokens of its text through a recursive call; expanding holds the
// names being replaced at that moment. The tokens from a macro carry the place of its use, so
// errors point at the line the user wrote.
void TokenizeText(const Preprocessor& pp, const std::string& text, const SourcePlace& place,
                  bool expand, std::set<std::string>& expanding, std::vector<Token>& out) {
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token token;
    token.place = place;
    // The L prefix is skipped, so L"x" and "x" give the same token. The test stands before the
    // name branch, which would otherwise read L as a name.
    if (c == '"' || (c == 'L' && i + 1 < text.size() && text[i + 1] == '"')) {
      if (c == 'L') ++i;
      token.kind = TokenKind::kString;
      token.text = ReadString(text, i, place);
      out.push_back(std::move(token));
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t start = i;
      unsigned long value = 0;
      if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        // Without this check a bare "0x" would pass as the number 0.
        if (i >= text.size() || HexDigit(text[i]) < 0) FailAt(place, "bad number");
        while (i < text.size() && HexDigit(text[i]) >= 0) value = value * 16 + HexDigit(text[i++]);
      } else {
        // Decimal even with leading zeros, as dialog coordinates are written.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
          value = value * 10 + (text[i++] - '0');
        }
      }
      // Size and sign suffixes are accepted in any number and order, and change nothing in the
      // value.
      while (i < text.size() &&
             (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u')) {
        ++i;
      }
      // A name character right after a number is an error rather than a new token: "12ab" is
      // reported as '12a', up to the first character that does not fit.
      if (i < text.size() && IsNameChar(text[i])) {
        FailAt(place, "bad number '" + text.substr(start, i - start + 1) + "'");
      }
      token.kind = TokenKind::kNumber;
      // Only the low 32 bits count, read as signed: 0xFFFFFFFF becomes -1 and 0x100000001 becomes
      // 1, whether long has 32 or 64 bits.
      token.value = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(value)));
      token.text = text.substr(start, i - start);
      out.push_back(std::move(token));
      continue;
    }
    if (IsNameStart(c)) {
      size_t start = i;
      while (i < text.size() && IsNameChar(text[i])) ++i;
      token.kind = TokenKind::kName;
      token.text = text.substr(start, i - start);
      auto macro = pp.macros.find(token.text);
      // A name already being replaced stays a plain name, which ends the recursion: with A defined
      // as B and B as A, the text A gives the name A.
      if (expand && macro != pp.macros.end() && !expanding.count(token.text)) {
        expanding.insert(token.text);
        // The replacement text is tokenized at each use, not at its #define, so it sees the macros
        // as they stand now. An empty text adds no tokens.
        TokenizeText(pp, macro->second, place, true, expanding, out);
        expanding.erase(token.text);
      } else {
        out.push_back(std::move(token));
      }
      continue;
    }
    static const char* const kTwoChar[] = {"<<", ">>", "&&", "||", "==", "!=", "<=", ">="};
    token.kind = TokenKind::kPunct;
    for (const char* op : kTwoChar) {
      // At the last character compare sees only one character and cannot match. Pairs are tried
      // before single characters so that "<<" does not become two "<" tokens.
      if (text.compare(i, 2, op) == 0) token.text = op;
    }
    if (token.text.empty()) {
      if (std::string(",|&+-*/%~!(){}<>=^").find(c) == std::string::npos) {
        FailAt(place, std::string("unexpected character '") + c + "'");
      }
      token.text = std::string(1, c);
    }
    i += token.text.size();
    out.push_back(std::move(token));
  }
}

// Removes comments from one line, keeping string literals whole; inComment carries a /* */
// comment over line ends.
std::string StripComments(const std::string& line, bool& inComment) {
  std::string out;
  // Starts false on each call, so a string does not carry over the end of a logical line the way a
  // comment does.
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inComment) {
      if (line.compare(i, 2, "*/") == 0) {
        inComment = false;
        ++i;
        out += ' ';
      }
      continue;
    }
    char c = line[i];
    if (inString) {
      out += c;
      // The character after a backslash is copied unseen, so \" does not end the string and a //
      // behind it is still text.
      if (c == '\\' && i + 1 < line.size()) {
        out += line[++i];
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (line.compare(i, 2, "//") == 0) {
      break;
    } else if (line.compare(i, 2, "/*") == 0) {
      inComment = true;
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string Trim(const std::string& text) {
  // The newline is not in the set because lines are already split at it.
  size_t begin = text.find_first_not_of(" \t\r\f\v");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\f\v");
  return text.substr(begin, end - begin + 1);
}

bool FileExists(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  // Existence is tested by opening, so a file that cannot be read counts as missing and the search
  // goes on to the next candidate.
  return file != nullptr;
}

// The value of a #if expression: "defined" is resolved before macros are expanded.
long EvaluateCondition(const Preprocessor& pp, const std::string& text, const SourcePlace& place) {
  std::set<std::string> expanding;
  std::vector<Token> raw;
  // The first pass leaves macros alone, because the name after "defined" must survive: with FOO
  // set to 1, an expanded defined(FOO) would read defined(1).
  TokenizeText(pp, text, place, false, expanding, raw);
  std::vector<Token> tokens;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind == TokenKind::kName && raw[i].text == "defined") {
      bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
      size_t nameAt = i + (paren ? 2 : 1);
      if (nameAt >= raw.size() || raw[nameAt].kind != TokenKind::kName) {
        FailAt(place, "'defined' needs a name");
      }
      if (paren && (nameAt + 1 >= raw.size() || raw[nameAt + 1].text != ")")) {
        FailAt(place, "missing ')' after defined(");
      }
      Token value;
      value.kind = TokenKind::kNumber;
      value.value = pp.macros.count(raw[nameAt].text) ? 1 : 0;
      value.place = place;
      tokens.push_back(value);
      // Leaves i on the last token used, and the loop steps past it. For defined(FOO) at i = 0 the
      // name is at 2 and i becomes 3, the closing parenthesis.
      i = nameAt + (paren ? 1 : 0);
    } else if (raw[i].kind == TokenKind::kName && pp.macros.count(raw[i].text)) {
      // Tokenizing the name by itself, now with expansion on, puts the macro's full replacement
      // into the list.
      TokenizeText(pp, raw[i].text, place, true, expanding, tokens);
    } else {
      tokens.push_back(raw[i]);
    }
  }
  if (tokens.empty()) FailAt(place, "#if without an expression");
  // The expression parser stops at an end token, as at the end of a whole file; without it an
  // expression cut short ("1 +") is read past the directive's tokens.
  Token end;
  end.place = place;
  tokens.push_back(end);
  size_t pos = 0;
  long value = ParseExpression(tokens, pos, true, false);
  // The whole line has to be used up, with pos on the end token: "1 2" stops at the second number
  // and is refused.
  if (pos != tokens.size() - 1) FailAt(place, "unexpected '" + tokens[pos].text + "' in #if");
  return value;
}

// One open #if. parentActive tells whether the enclosing text is read at all, and active whether
// the current branch is. taken is set once a branch has been chosen, which shuts the later ones;
// after seenElse only #endif is accepted. place is where the #if stood, for the error when it is
// never closed.
struct Conditional {
  bool parentActive;
  bool active;
  bool taken;
  bool seenElse;
  SourcePlace place;
};

}  // namespace

void TokenizeFile(Preprocessor& pp, const std::string& path, const SourcePlace& includedFrom,
                  std::vector<Token>& out) {
  // The list holds only files still being read, so including one file twice in a row is allowed,
  // and its text is then read twice.
  if (std::find(pp.openFiles.begin(), pp.openFiles.end(), path) != pp.openFiles.end()) {
    FailAt(includedFrom, "'" + path + "' includes itself");
  }
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, &bytes)) {
    FailAt(includedFrom.file.empty() ? SourcePlace{path, 0} : includedFrom,
           "cannot open '" + path + "'");
  }
  // Added only after a successful read, and before any file it includes, so the script comes
  // first.
  if (pp.dependencies) pp.dependencies->push_back(path);
  pp.openFiles.push_back(path);

  std::string content(bytes.begin(), bytes.end());
  std::vector<Conditional> conditions;
  bool inComment = false;
  size_t at = 0;
  int lineNumber = 0;
  while (at < content.size()) {
    // One logical line: a backslash at the end of a physical line continues it.
    std::string line;
    int firstLine = lineNumber + 1;
    for (;;) {
      size_t end = content.find('\n', at);
      // A last line without a newline ends at the end of the content; at then becomes size + 1,
      // which also stops the outer loop.
      if (end == std::string::npos) end = content.size();
      std::string part = content.substr(at, end - at);
      at = end + 1;
      ++lineNumber;
      // The carriage return goes first, or a backslash before a CRLF line end would not be seen as
      // the last character.
      if (!part.empty() && part.back() == '\r') part.pop_back();
      // A backslash on the very last line has nothing to join and stays in the text. Going round
      // again could call substr with a start beyond the content, which throws.
      if (!part.empty() && part.back() == '\\' && at < content.size()) {
        part.pop_back();
        line += part;
        continue;
      }
      line += part;
      break;
    }
    // Everything on a continued line is reported at its first physical line.
    SourcePlace place{path, firstLine};
    bool commentAtStart = inComment;
    // Comments are followed in skipped blocks too, since one that opens there also hides any
    // #endif inside it.
    std::string text = Trim(StripComments(line, inComment));
    bool active = conditions.empty() || conditions.back().active;
    if (!commentAtStart && !text.empty() && text[0] == '#') {
      std::string rest = Trim(text.substr(1));
      size_t nameEnd = 0;
      while (nameEnd < rest.size() && IsNameChar(rest[nameEnd])) ++nameEnd;
      std::string directive = rest.substr(0, nameEnd);
      std::string argument = Trim(rest.substr(nameEnd));
      if (directive == "ifdef" || directive == "ifndef") {
        bool defined = pp.macros.count(argument) > 0;
        bool yes = directive == "ifdef" ? defined : !defined;
        // Pushed even inside a skipped block, with active false, so that each #endif closes its
        // own #if.
        conditions.push_back({active, active && yes, yes, false, place});
      } else if (directive == "if") {
        // The && keeps the expression of a skipped block from being evaluated, so errors in it do
        // not matter there.
        bool yes = active && EvaluateCondition(pp, argument, place) != 0;
        conditions.push_back({active, yes, yes, false, place});
      } else if (directive == "elif") {
        if (conditions.empty() || conditions.back().seenElse) FailAt(place, "#elif without #if");
        Conditional& c = conditions.back();
        // Once a branch is taken, later conditions are not evaluated. For #if 0, #elif 1, #elif 1,
        // #else only the first #elif is read: it sets taken, which turns the other two off.
        bool yes = c.parentActive && !c.taken && EvaluateCondition(pp, argument, place) != 0;
        c.active = yes;
        c.taken = c.taken || yes;
      } else if (directive == "else") {
        if (conditions.empty() || conditions.back().seenElse) FailAt(place, "#else without #if");
        Conditional& c = conditions.back();
        c.active = c.parentActive && !c.taken;
        c.taken = true;
        c.seenElse = true;
      } else if (directive == "endif") {
        if (conditions.empty()) FailAt(place, "#endif without #if");
        conditions.pop_back();
      } else if (!active) {
        // Other directives in a skipped block are not looked at.
      } else if (directive == "define") {
        size_t n = 0;
        while (n < argument.size() && IsNameChar(argument[n])) ++n;
        if (n == 0 || !IsNameStart(argument[0])) FailAt(place, "#define needs a name");
        // Only a parenthesis touching the name means parameters; "#define A (1)" has a space there
        // and is an ordinary macro.
        if (n < argument.size() && argument[n] == '(') {
          FailAt(place, "macros with parameters are not supported");
        }
        // A later #define replaces the earlier one without complaint. A name with no text is
        // stored as empty: #ifdef finds it, and its uses vanish.
        pp.macros[argument.substr(0, n)] = Trim(argument.substr(n));
      } else if (directive == "undef") {
        pp.macros.erase(argument);
      } else if (directive == "include") {
        char open = argument.empty() ? 0 : argument[0];
        char close = open == '<' ? '>' : '"';
        size_t closeAt = argument.find(close, 1);
        if ((open != '"' && open != '<') || closeAt == std::string::npos) {
          FailAt(place, "#include needs \"file\" or <file>");
        }
        std::string name = argument.substr(1, closeAt - 1);
        std::vector<std::string> candidates;
        if (!name.empty() && name[0] == '/') {
          candidates.push_back(name);
        } else {
          if (open == '"') candidates.push_back(DirectoryOf(path) + name);
          for (const std::string& dir : pp.options->includeDirs) {
            candidates.push_back(dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name);
          }
        }
        // The disk is searched before the list of platform headers, so a script's own winres.h is
        // read if there is one.
        auto found = std::find_if(candidates.begin(), candidates.end(), FileExists);
        if (found != candidates.end()) {
          TokenizeFile(pp, *found, place, out);
          out.pop_back();  // the included file's end token
        } else if (!IsPlatformHeader(name)) {
          FailAt(place, "cannot find include file '" + name + "'");
        }
      } else if (directive == "pragma" || directive == "line" || directive.empty()) {
        // Nothing for a resource script to do.
      } else if (directive == "error") {
        FailAt(place, "#error " + argument);
      } else {
        FailAt(place, "unknown directive '#" + directive + "'");
      }
      continue;
    }
    if (active && !text.empty()) {
      std::set<std::string> expanding;
      TokenizeText(pp, text, place, true, expanding, out);
    }
  }
  // The stack belongs to this call, so a conditional must close in the file that opened it.
  if (!conditions.empty()) FailAt(conditions.back().place, "#if without #endif");
  if (inComment) FailAt({path, lineNumber}, "comment not closed at end of file");
  pp.openFiles.pop_back();
  Token end;
  end.kind = TokenKind::kEnd;
  end.text = "end of file";
  end.place = {path, lineNumber};
  out.push_back(end);
}

namespace {

// A higher level binds tighter. Level 0 means "not a binary operator", which ends an expression at
// a comma, a closing parenthesis or the next statement. ParseExpression relies on "|" being 3 and
// "^" being 4.
int BinaryPrecedence(const std::string& op) {
  static const std::pair<const char*, int> kOps[] = {
      {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},
      {"!=", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"<<", 8},
      {">>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
  for (const auto& [name, level] : kOps) {
    if (op == name) return level;
  }
  return 0;
}

long ParseBinary(const std::vector<Token>& t, size_t& pos, bool inDirective, int minLevel);

// Reads one operand. The list must end with a token that is no operand: it is refused here instead
// of being stepped over, so pos stays inside the list.
long ParseUnary(const std::vector<Token>& t, size_t& pos, bool inDirective) {
  const Token& token = t[pos];
  if (token.kind == TokenKind::kNumber) {
    ++pos;
    return token.value;
  }
  if (token.kind == TokenKind::kName) {
    long value = 0;
    if (!BuiltinConstant(token.text, &value) && !inDirective) {
      FailAt(token.place, "unknown name '" + token.text + "'");
    }
    ++pos;
    return value;
  }
  if (token.kind == TokenKind::kPunct) {
    if (token.text == "(") {
      ++pos;
      // Parentheses start again at the lowest level, so (A | B) is read whole even where a
      // top-level "|" is left for the caller.
      long value = ParseBinary(t, pos, inDirective, 1);
      if (t[pos].text != ")" || t[pos].kind != TokenKind::kPunct) {
        FailAt(t[pos].place, "missing ')'");
      }
      ++pos;
      return value;
    }
    if (token.text == "-" || token.text == "~" || token.text == "!" || token.text == "+") {
      ++pos;
      long value = ParseUnary(t, pos, inDirective);
      // Subtracting as unsigned wraps where negating the smallest int would be undefined:
      // -0x80000000 gives the same value back.
      if (token.text == "-") return static_cast<long>(static_cast<int32_t>(0u - uint32_t(value)));
      if (token.text == "~") return static_cast<long>(~static_cast<int32_t>(value));
      if (token.text == "!") return value == 0;
      return value;
    }
  }
  FailAt(token.place, "expected a number, found '" + token.text + "'");
}

// Precedence climbing: takes operators of minLevel or above and leaves the rest to the caller. In
// 1 + 2 * 3 the right side of "+" is read with level 10, takes 2 * 3 and returns 6, and the sum is
// 7.
long ParseBinary(const std::vector<Token>& t, size_t& pos, bool inDirective, int minLevel) {
  long left = ParseUnary(t, pos, inDirective);
  for (;;) {
    const Token& op = t[pos];
    int level = op.kind == TokenKind::kPunct ? BinaryPrecedence(op.text) : 0;
    if (level == 0 || level < minLevel) return left;
    ++pos;
    // One level higher makes equal operators group from the left: in 10 - 4 - 3 the first right
    // side is just 4, giving 6 and then 3.
    long right = ParseBinary(t, pos, inDirective, level + 1);
    // Working in unsigned 32 bits gives overflow a defined wrap. It also makes >> fill with zeros,
    // so -1 >> 28 is 15; comparisons and division cast back to signed.
    uint32_t a = static_cast<uint32_t>(left), b = static_cast<uint32_t>(right);
    uint32_t r = 0;
    const std::string& o = op.text;
    if (o == "||")
      r = (a || b);
    else if (o == "&&")
      r = (a && b);
    else if (o == "|")
      r = a | b;
    else if (o == "^")
      r = a ^ b;
    else if (o == "&")
      r = a & b;
    else if (o == "==")
      r = (a == b);
    else if (o == "!=")
      r = (a != b);
    else if (o == "<")
      r = (int32_t(a) < int32_t(b));
    else if (o == ">")
      r = (int32_t(a) > int32_t(b));
    else if (o == "<=")
      r = (int32_t(a) <= int32_t(b));
    else if (o == ">=")
      r = (int32_t(a) >= int32_t(b));
    else if (o == "<<")
      r = b >= 32 ? 0 : a << b;
    else if (o == ">>")
      r = b >= 32 ? 0 : a >> b;
    else if (o == "+")
      r = a + b;
    else if (o == "-")
      r = a - b;
    else if (o == "*")
      r = a * b;
    else {
      if (b == 0) FailAt(op.place, "division by zero");
      // This quotient does not fit in 32 bits, and the division would be undefined in C++, so it
      // is kept away from the branch below.
      if (int32_t(a) == INT32_MIN && int32_t(b) == -1) {
        r = a;
      } else {
        r = o == "/" ? uint32_t(int32_t(a) / int32_t(b)) : uint32_t(int32_t(a) % int32_t(b));
      }
    }
    // Going through int32_t keeps each intermediate result a signed 32-bit value, even where long
    // is wider.
    left = static_cast<long>(static_cast<int32_t>(r));
  }
}

}  // namespace

long ParseExpression(const std::vector<Token>& tokens, size_t& pos, bool inDirective,
                     bool stopAtOr) {
  // Level 4 is the first above "|", so A | B yields A and leaves pos on the "|"; level 1 takes in
  // every operator.
  return ParseBinary(tokens, pos, inDirective, stopAtOr ? 4 : 1);
}

}  // namespace taviro::rc

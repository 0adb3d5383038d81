// Reading script lines into commands.
#include "platform/automation/script.h"

#include <cctype>
#include <cstdlib>

namespace taviro::automation {

namespace {

// quoted tells a text in quotes from a bare word with the same letters; ParseLine and ParseTarget
// insist on it where a title or text is due.
struct Token {
  bool quoted = false;
  std::string text;    // unescaped when quoted
  std::string suffix;  // what follows a closing quote up to the next blank: "/12", "/class:EDIT"
};

// Cuts a line at blanks, tabs and carriage returns. A line that is blank or only a comment gives
// no tokens and still succeeds, which ParseScript relies on to skip it.
bool Tokenise(const std::string& line, std::vector<Token>* tokens, std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a token would begin, so a # inside a word, a quoted text or a suffix is an
    // ordinary character.
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash that ends the line has nothing to escape and is taken as text; the line then
        // fails below for want of its closing quote.
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          switch (e) {
            case 'n':
              token.text += '\n';
              break;
            case 't':
              token.text += '\t';
              break;
            case '"':
              token.text += '"';
              break;
            case '\\':
              token.text += '\\';
              break;
            default:
              *error = std::string("unknown escape \\") + e;
              return false;
          }
          continue;
        }
        token.text += d;
      }
      if (!closed) {
        *error = "a text without its closing quote";
        return false;
      }
      // What touches the closing quote belongs to the same token: "Open"/12 gives the text Open
      // and the suffix /12. A blank ends the suffix, so a class name given there cannot contain
      // one.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        token.suffix += line[i++];
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        token.text += line[i++];
    }
    tokens->push_back(token);
  }
  return true;
}

// Succeeds only when the whole text is a decimal number: for 12x strtol stops at the x, and the
// text is refused. On failure out is left alone. The empty text needs its own test, as strtol
// would stop at its end and report 0.
bool Number(const std::string& text, long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  *out = value;
  return true;
}

// Without a suffix the target is the titled window itself; with one it is a control below it,
// named by id or by class but never both.
bool ParseTarget(const Token& token, Target* target, std::string* error) {
  if (!token.quoted) {
    *error = "a window is named by its title in quotes";
    return false;
  }
  target->title = token.text;
  if (token.suffix.empty()) return true;
  if (token.suffix[0] != '/') {
    *error = "after the title comes /ID or /class:NAME";
    return false;
  }
  std::string rest = token.suffix.substr(1);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  if (rest.rfind("class:", 0) == 0) {
    target->className = rest.substr(6);
    if (target->className.empty()) {
      *error = "class: needs a name";
      return false;
    }
    return true;
  }
  long id;
  if (!Number(rest, &id)) {
    *error = "the control id is not a number";
    return false;
  }
  // A flag of its own, since 0 and negative numbers are accepted as ids and none could stand for
  // "no id".
  target->hasId = true;
  target->id = static_cast<int>(id);
  return true;
}

// Modifiers joined by "+" before a last part: "ctrl+shift+a", "shift+-2". last gets the part.
bool ParseModifiers(const std::string& combo, Command* command, std::string* last,
                    std::string* error) {
  // Lower case throughout, because the modifier names here and the names in KeyByName are spelt
  // so: Ctrl+A reads as ctrl+a.
  std::string lower;
  for (char c : combo) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t start = 0;
  for (;;) {
    // For "ctrl+shift+a" the plus signs at 4 and 10 cut off two modifiers, and the search from 11
    // finds none, leaving "a" as the last part.
    size_t plus = lower.find('+', start);
    // A "+" that begins the last part is its sign: "shift++2".
    if (plus == start && plus != std::string::npos &&
        lower.find('+', plus + 1) == std::string::npos)
      plus = std::string::npos;
    std::string part =
        lower.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    // The last part may be empty, as in "ctrl+"; both callers refuse that, through KeyByName or
    // Number.
    if (plus == std::string::npos) {
      *last = part;
      return true;
    }
    if (part == "ctrl" || part == "control")
      command->modifiers.push_back(VK_CONTROL);
    else if (part == "alt")
      command->modifiers.push_back(VK_MENU);
    else if (part == "shift")
      command->modifiers.push_back(VK_SHIFT);
    else {
      *error = "unknown modifier " + part;
      return false;
    }
    start = plus + 1;
  }
}

bool ParseKey(const std::string& combo, Command* command, std::string* error) {
  std::string part;
  if (!ParseModifiers(combo, command, &part, error)) return false;
  // 0 is KeyByName's answer for an unknown name. A bare + ends here too, since that key goes by
  // the name plus.
  command->key = KeyByName(part);
  if (!command->key) {
    *error = "unknown key " + part;
    return false;
  }
  return true;
}

// Needs at least one token. Each branch checks the token count before it reads the arguments, and
// the comma in the returns sets the message and yields false. On failure c may be partly filled,
// so the caller must drop it.
bool ParseLine(const std::vector<Token>& t, Command* c, std::string* error) {
  const std::string& verb = t[0].text;
  size_t n = t.size();
  // Reads two tokens from index at on; the caller must have made sure that both exist.
  auto point = [&](size_t at, POINT* p) {
    long x, y;
    if (!Number(t[at].text, &x) || !Number(t[at + 1].text, &y)) return false;
    *p = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
  };
  if (verb == "key") {
    c->verb = Verb::kKey;
    if (n != 2) return *error = "key takes one key combination", false;
    return ParseKey(t[1].text, c, error);
  }
  if (verb == "type") {
    c->verb = Verb::kType;
    if (n != 2 || !t[1].quoted) return *error = "type takes one text in quotes", false;
    c->text = t[1].text;
    return true;
  }
  if (verb == "click" || verb == "dblclick") {
    c->verb = verb == "click" ? Verb::kClick : Verb::kDoubleClick;
    // The count decides the form: two tokens are a window, four a window and a point in it, three
    // a screen point. An unquoted word in the first form is left for ParseTarget to refuse.
    if (n == 2 || (n == 4 && t[1].quoted)) {
      c->hasTarget = true;
      if (n == 4) {
        if (!point(2, &c->point)) return *error = verb + " takes a window and X Y", false;
        c->inWindow = true;
      }
      return ParseTarget(t[1], &c->target, error);
    }
    if (n == 3 && point(1, &c->point)) return true;
    return *error = verb + " takes a window, X Y, or a window and X Y", false;
  }
  if (verb == "drag") {
    c->verb = Verb::kDrag;
    if (n == 5 && point(1, &c->point) && point(3, &c->point2)) return true;
    if (n == 6 && t[1].quoted && point(2, &c->point) && point(4, &c->point2)) {
      // inWindow makes the interpreter take both points relative to the window; without it they
      // are screen coordinates.
      c->hasTarget = c->inWindow = true;
      return ParseTarget(t[1], &c->target, error);
    }
    return *error = "drag takes X1 Y1 X2 Y2, or a window and X1 Y1 X2 Y2", false;
  }
  if (verb == "wheel") {
    c->verb = Verb::kWheel;
    c->hasTarget = true;
    if (n == 5 && t[1].quoted) {
      if (!point(2, &c->point)) return *error = "wheel takes a window, X Y and notches", false;
      c->inWindow = true;
    } else if (n != 3) {
      return *error = "wheel takes a window and notches, or a window, X Y and notches", false;
    }
    std::string notches;
    // Modifiers share the token with the count: "ctrl+-2" is two notches of the negative direction
    // with Ctrl held.
    if (!ParseModifiers(t[n - 1].text, c, &notches, error)) return false;
    if (!notches.empty() && notches[0] == '+') notches.erase(0, 1);
    if (!Number(notches, &c->number) || c->number == 0 || c->number < -100 || c->number > 100)
      return *error = "wheel takes a number of notches from -100 to 100, not 0", false;
    return ParseTarget(t[1], &c->target, error);
  }
  if (verb == "drop") {
    c->verb = Verb::kDrop;
    c->hasTarget = true;
    if (n < 3) return *error = "drop takes a window and one file or more", false;
    // Every token after the window is one file name, so a name with blanks must be in quotes.
    for (size_t i = 2; i < n; ++i) {
      if (t[i].text.empty()) return *error = "drop takes file names", false;
      c->files.push_back(t[i].text);
    }
    return ParseTarget(t[1], &c->target, error);
  }
  if (verb == "close") {
    c->verb = Verb::kClose;
    c->hasTarget = true;
    if (n != 2) return *error = "close takes a window", false;
    return ParseTarget(t[1], &c->target, error);
  }
  if (verb == "show") {
    c->verb = Verb::kShow;
    c->hasTarget = true;
    if (n != 3) return *error = "show takes a window and maximize, minimize or restore", false;
    c->word = t[2].text;
    // The interpreter treats any word other than maximize and minimize as restore, so a misspelt
    // one has to be stopped here.
    if (c->word != "maximize" && c->word != "minimize" && c->word != "restore")
      return *error = "show takes maximize, minimize or restore", false;
    return ParseTarget(t[1], &c->target, error);
  }
  if (verb == "screenshot" || verb == "dump") {
    c->verb = verb == "dump" ? Verb::kDump : Verb::kScreenshot;
    if (n != 2 || t[1].text.empty()) return *error = verb + " takes a file name", false;
    c->text = t[1].text;
    return true;
  }
  if (verb == "sleep") {
    c->verb = Verb::kSleep;
    if (n != 2 || !Number(t[1].text, &c->number) || c->number < 0)
      return *error = "sleep takes milliseconds", false;
    return true;
  }
  if (verb == "expect") {
    c->verb = Verb::kExpect;
    c->hasTarget = true;
    if (n < 3) return *error = "expect takes a window and a condition", false;
    // The target is read before the condition, so when both are wrong the message is about the
    // window.
    if (!ParseTarget(t[1], &c->target, error)) return false;
    c->word = t[2].text;
    if (c->word == "exists" || c->word == "absent" || c->word == "focus") {
      if (n != 3) return *error = c->word + " takes nothing more", false;
      return true;
    }
    if (c->word == "text" || c->word == "contains") {
      if (n != 4 || !t[3].quoted) return *error = c->word + " takes a text in quotes", false;
      c->text = t[3].text;
      return true;
    }
    if (c->word == "checked" || c->word == "enabled") {
      // The interpreter compares only zero with nonzero; holding the number to 0 or 1 here keeps a
      // typing slip such as 11 from passing as true.
      if (n != 4 || !Number(t[3].text, &c->number) || (c->number != 0 && c->number != 1))
        return *error = c->word + " takes 0 or 1", false;
      return true;
    }
    return *error = "unknown condition " + c->word, false;
  }
  return *error = "unknown command " + verb, false;
}

}  // namespace

// Expects lower case, as ParseModifiers delivers it, and returns 0 for a name it does not know.
int KeyByName(const std::string& name) {
  if (name.size() == 1) {
    char c = name[0];
    // The virtual-key codes of letters and digits are the ASCII codes of the capitals and digits,
    // so a gives 'A' and 7 gives '7'.
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if (c >= '0' && c <= '9') return c;
    return 0;
  }
  // A lone f was already answered as the letter. f5 gives VK_F1 + 4, which is VK_F5; f13 is out of
  // range, matches nothing in the table and ends as 0.
  if (name.size() >= 2 && name[0] == 'f') {
    long n;
    if (Number(name.substr(1), &n) && n >= 1 && n <= 12) return VK_F1 + static_cast<int>(n) - 1;
  }
  static const struct {
    const char* name;
    int vk;
  } kKeys[] = {{"enter", VK_RETURN},
               {"return", VK_RETURN},
               {"escape", VK_ESCAPE},
               {"esc", VK_ESCAPE},
               {"tab", VK_TAB},
               {"space", VK_SPACE},
               {"up", VK_UP},
               {"down", VK_DOWN},
               {"left", VK_LEFT},
               {"right", VK_RIGHT},
               {"home", VK_HOME},
               {"end", VK_END},
               {"pageup", VK_PRIOR},
               {"pagedown", VK_NEXT},
               {"delete", VK_DELETE},
               {"del", VK_DELETE},
               {"backspace", VK_BACK},
               {"insert", VK_INSERT},
               {"alt", VK_MENU},
               {"ctrl", VK_CONTROL},
               {"shift", VK_SHIFT},
               {"plus", VK_OEM_PLUS},
               {"minus", VK_OEM_MINUS},
               {"add", VK_ADD},
               {"subtract", VK_SUBTRACT}};
  for (const auto& key : kKeys)
    if (name == key.name) return key.vk;
  return 0;
}

// Stops at the first faulty line. Commands read before it stay in the vector, so on false the
// caller must not take them for a whole script.
bool ParseScript(const std::string& text, std::vector<Command>* commands, std::string* error) {
  int number = 0;
  size_t start = 0;
  // start may equal the size: after a final line feed one empty line is read, which yields no
  // command, and the loop then ends. An empty script succeeds in the same way.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Blank and comment lines count too, so the number agrees with what an editor shows.
    ++number;
    std::vector<Token> tokens;
    std::string problem;
    if (!Tokenise(line, &tokens, &problem)) {
      *error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (!tokens.empty()) {
      // ParseLine looks only at the text of the first token, so a quoted "key" would otherwise run
      // as the command.
      if (tokens[0].quoted) {
        *error = "line " + std::to_string(number) + ": a line starts with a command";
        return false;
      }
      Command command;
      command.line = number;
      command.source = line;
      // The source is printed in the middle of a failure message; a carriage return left from a CR
      // LF line end would upset that output.
      while (!command.source.empty() &&
             (command.source.back() == '\r' || command.source.back() == ' '))
        command.source.pop_back();
      if (!ParseLine(tokens, &command, &problem)) {
        *error = "line " + std::to_string(number) + ": " + problem;
        return false;
      }
      commands->push_back(command);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// A negative offset counts back from the right or bottom edge. With left 100 and right 300, an x
// of 10 gives 110 and -10 gives 290; -1 is the last column inside, as right itself lies just
// outside.
POINT PointIn(const RECT& rect, POINT offset) {
  return POINT{offset.x < 0 ? rect.right + offset.x : rect.left + offset.x,
               offset.y < 0 ? rect.bottom + offset.y : rect.top + offset.y};
}

// Writes the same four escapes that Tokenise reads, so a dumped text can be pasted between quotes
// in a script. Other characters, a carriage return among them, pass unchanged.
std::string EscapeText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace taviro::automation

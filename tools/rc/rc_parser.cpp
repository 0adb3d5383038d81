// The statements of a resource script: MENU, ACCELERATORS, DIALOG, DIALOGEX, BITMAP and ICON,
// with the default styles that each control statement implies.
#include "tools/rc/rc_lexer.h"

#include <algorithm>
#include <cctype>

namespace taviro::rc {
namespace {

// Recursive-descent parser from tokens to a Script. CompileScript has the whole script tokenized
// first; one Parser then walks the list with a single cursor, pos_, that moves only forward, and
// ParseExpression advances the same cursor for numbers and styles. ParseStatement reads the number
// and type, lets the method for that type fill a ResourceEntry, and appends it once it proves
// unique. Errors are thrown from wherever they are found and caught in CompileScript, so a method
// that returns has read its part in full.
constexpr uint32_t kChildVisible = 0x40000000u | 0x10000000u;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kTabStop = 0x00010000u;
constexpr uint32_t kGroup = 0x00020000u;
constexpr uint32_t kBorder = 0x00800000u;
constexpr uint32_t kVScroll = 0x00200000u;
// The style of a dialog without a STYLE statement; STYLE replaces it rather than adding to it.
constexpr uint32_t kPopupBorderSysMenu = 0x80000000u | 0x00800000u | 0x00080000u;
// Two bits, one of which is kBorder, so a caption brings the border with it.
constexpr uint32_t kCaption = 0x00C00000u;
constexpr uint32_t kSetFont = 0x0040u;

constexpr uint32_t kMfGrayed = 0x0001, kMfDisabled = 0x0002, kMfChecked = 0x0008, kMfPopup = 0x0010,
                   kMfMenuBarBreak = 0x0020, kMfMenuBreak = 0x0040, kMfSeparator = 0x0800,
                   kMfHelp = 0x4000;
constexpr uint8_t kFVirtKey = 0x01, kFNoInvert = 0x02, kFShift = 0x04, kFControl = 0x08,
                  kFAlt = 0x10;

// Load and memory options that may follow a resource type; they mean nothing here.
bool IsMemoryOption(const std::string& word) {
  static const char* const kWords[] = {"DISCARDABLE", "MOVEABLE",   "FIXED",  "PURE",     "IMPURE",
                                       "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// One control statement of the common layout. defaultStyle is joined with kChildVisible to form
// the implied style; hasText tells whether a text stands before the id, as in LTEXT but not in
// EDITTEXT.
struct ControlKind {
  const char* keyword;
  const char* className;
  uint32_t defaultStyle;
  bool hasText;
};

// CONTROL and ICON are absent because their operands come in another order; ParseControl deals
// with them before it searches here.
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", 0x0000 | kGroup, true},
    {"CTEXT", "STATIC", 0x0001 | kGroup, true},
    {"RTEXT", "STATIC", 0x0002 | kGroup, true},
    {"PUSHBUTTON", "BUTTON", 0x0000 | kTabStop, true},
    {"DEFPUSHBUTTON", "BUTTON", 0x0001 | kTabStop, true},
    {"CHECKBOX", "BUTTON", 0x0002 | kTabStop, true},
    {"AUTOCHECKBOX", "BUTTON", 0x0003 | kTabStop, true},
    {"RADIOBUTTON", "BUTTON", 0x0004 | kTabStop, true},
    {"STATE3", "BUTTON", 0x0005 | kTabStop, true},
    {"AUTO3STATE", "BUTTON", 0x0006 | kTabStop, true},
    {"GROUPBOX", "BUTTON", 0x0007, true},
    {"AUTORADIOBUTTON", "BUTTON", 0x0009 | kTabStop, true},
    {"PUSHBOX", "BUTTON", 0x000A | kTabStop, true},
    {"EDITTEXT", "EDIT", 0x0000 | kBorder | kTabStop, false},
    {"LISTBOX", "LISTBOX", 0x0001 | kBorder | kVScroll, false},
    {"COMBOBOX", "COMBOBOX", 0x0001 | kTabStop, false},
    {"SCROLLBAR", "SCROLLBAR", 0x0000, false},
};

// Class names that CONTROL statements may give as bare words.
bool IsPredefinedClass(const std::string& word) {
  static const char* const kClasses[] = {"BUTTON",  "EDIT",     "STATIC",
                                         "LISTBOX", "COMBOBOX", "SCROLLBAR"};
  return std::find(std::begin(kClasses), std::end(kClasses), word) != std::end(kClasses);
}

// Keeps references to the tokens and options, so both must outlive it. The token list must end
// with a kEnd token, since the cursor relies on that to stay in range.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, const Options& options, Script* script)
      : t_(tokens), options_(options), script_(script) {}

  void ParseScript() {
    while (Peek().kind != TokenKind::kEnd) ParseStatement();
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    // Looking beyond the list gives the end token, so callers can look ahead without checking the
    // length.
    size_t at = std::min(pos_ + ahead, t_.size() - 1);
    return t_[at];
  }
  const Token& Next() {
    const Token& token = t_[pos_];
    // The end token is never passed, so pos_ stays a valid index however often this is called. The
    // returned reference points into the list and stays good after the cursor moves.
    if (token.kind != TokenKind::kEnd) ++pos_;
    return token;
  }
  bool IsWord(const char* word, size_t ahead = 0) const {
    // Words are compared exactly, so keywords count only in capitals.
    return Peek(ahead).kind == TokenKind::kName && Peek(ahead).text == word;
  }
  bool IsPunct(const char* punct) const {
    return Peek().kind == TokenKind::kPunct && Peek().text == punct;
  }
  [[noreturn]] void Fail(const std::string& message) const { FailAt(Peek().place, message); }
  std::string Describe(const Token& token) const {
    if (token.kind == TokenKind::kEnd) return "end of file";
    if (token.kind == TokenKind::kString) return "\"" + token.text + "\"";
    return "'" + token.text + "'";
  }

  void ExpectComma() {
    if (!IsPunct(",")) Fail("expected ',' but found " + Describe(Peek()));
    Next();
  }
  bool TakeComma() {
    if (!IsPunct(",")) return false;
    Next();
    return true;
  }
  std::string ExpectString(const char* what) {
    if (Peek().kind != TokenKind::kString) {
      Fail(std::string("expected ") + what + " (a quoted string) but found " + Describe(Peek()));
    }
    return Next().text;
  }
  long Number() {
    const Token& first = Peek();
    // End of file and strings are caught here for a clearer message; other wrong tokens are
    // refused by ParseExpression.
    if (first.kind == TokenKind::kEnd) Fail("expected a number but found end of file");
    if (first.kind == TokenKind::kString) Fail("expected a number but found " + Describe(first));
    return ParseExpression(t_, pos_, false, false);
  }
  // A style expression: terms joined by "|", each optionally preceded by NOT, applied in order
  // to the implied style: a term adds its bits, NOT term takes them away.
  uint32_t Style(uint32_t implied) {
    // With 0x50010000 implied, "NOT 0x00010000 | 0x0080" first clears a bit, giving 0x50000000,
    // and then sets one, giving 0x50000080.
    uint32_t value = implied;
    for (;;) {
      bool negate = false;
      // NOT is an ordinary name to the tokenizer and has to be taken before the expression parser
      // sees it.
      if (IsWord("NOT")) {
        Next();
        negate = true;
      }
      if (Peek().kind == TokenKind::kEnd || Peek().kind == TokenKind::kString) {
        Fail("expected a style but found " + Describe(Peek()));
      }
      // Stopping at "|" limits a NOT to its own term. A parenthesized group is one term, so NOT (A
      // | B) clears both.
      uint32_t term = static_cast<uint32_t>(ParseExpression(t_, pos_, false, true));
      value = negate ? (value & ~term) : (value | term);
      if (!IsPunct("|")) return value;
      Next();
    }
  }
  void Begin() {
    if (IsWord("BEGIN") || IsPunct("{")) {
      Next();
      return;
    }
    Fail("expected BEGIN or '{' but found " + Describe(Peek()));
  }
  // Consumes the END it finds, so a loop must stop at the first true. Running out of tokens is an
  // error, which is what ends the body loops on an unclosed block.
  bool AtEnd() {
    if (IsWord("END") || IsPunct("}")) {
      Next();
      return true;
    }
    if (Peek().kind == TokenKind::kEnd) Fail("missing END before end of file");
    return false;
  }
  // CHARACTERISTICS, VERSION and LANGUAGE may stand before any resource's body.
  bool OptionalCommonStatement() {
    // The numbers are read only to move past them; nothing is stored. True means a statement was
    // taken and another may follow.
    if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
      Next();
      Number();
      return true;
    }
    if (IsWord("LANGUAGE")) {
      Next();
      Number();
      ExpectComma();
      Number();
      return true;
    }
    return false;
  }

  void ParseStatement() {
    // LANGUAGE may also stand alone between resources. It is tested first because the check below
    // would refuse it as an unknown name.
    if (IsWord("LANGUAGE")) {
      OptionalCommonStatement();
      return;
    }
    const Token& head = Peek();
    // Macros are already replaced, so a name defined in a header arrives here as a number. A name
    // still left is either a built-in constant or an error, and the lines below only choose the
    // message.
    if (head.kind == TokenKind::kName && !IsKnownName(head.text)) {
      // A word that is neither a number nor a resource: a misspelt or unsupported statement,
      // or a named resource.
      if (Peek(1).kind == TokenKind::kName && IsResourceType(Peek(1).text)) {
        Fail("resource name '" + head.text + "' is not a number (define it, e.g. in resource.h)");
      }
      if (IsResourceType(head.text)) Fail("resource type " + head.text + " is not supported");
      Fail("unknown statement '" + head.text + "'");
    }
    // These are the tokens that may begin a resource number. A minus is let through so that -1
    // gets the range message below.
    if (head.kind != TokenKind::kNumber && head.kind != TokenKind::kName &&
        !(head.kind == TokenKind::kPunct && (head.text == "(" || head.text == "-"))) {
      Fail("expected a resource number but found " + Describe(head));
    }
    SourcePlace place = head.place;
    long id = Number();
    if (id < 0 || id > 0xFFFF) FailAt(place, "resource number out of range 0..65535");
    if (Peek().kind != TokenKind::kName) {
      Fail("expected a resource type after " + std::to_string(id) + " but found " +
           Describe(Peek()));
    }
    std::string type = Next().text;
    while (Peek().kind == TokenKind::kName && IsMemoryOption(Peek().text)) Next();

    ResourceEntry entry;
    entry.id = static_cast<int>(id);
    entry.place = place;
    if (type == "MENU") {
      entry.kind = Kind::kMenu;
      ParseMenu(entry.menu);
    } else if (type == "ACCELERATORS") {
      entry.kind = Kind::kAccelerators;
      ParseAccelerators(entry.accelerators);
    } else if (type == "DIALOG" || type == "DIALOGEX") {
      // Both forms become the same kind of resource; the extended flag keeps them apart.
      entry.kind = Kind::kDialog;
      ParseDialog(type == "DIALOGEX", entry.dialog);
    } else if (type == "BITMAP" || type == "ICON") {
      entry.kind = type == "BITMAP" ? Kind::kBitmap : Kind::kIcon;
      ParseFile(entry);
    } else if (IsResourceType(type)) {
      FailAt(place, "resource type " + type + " is not supported");
    } else {
      FailAt(place, "unknown resource type '" + type + "'");
    }
    // Kind and number together must be unique: MENU 1 and DIALOG 1 can live side by side, but
    // DIALOG 1 and DIALOGEX 1 clash because both are kDialog.
    for (const ResourceEntry& other : script_->resources) {
      if (other.kind == entry.kind && other.id == entry.id) {
        FailAt(place, "resource " + type + " " + std::to_string(id) +
                          " is defined twice (first at " + other.place.file + ":" +
                          std::to_string(other.place.line) + ")");
      }
    }
    script_->resources.push_back(std::move(entry));
  }

  static bool IsKnownName(const std::string& name) {
    long value;
    return BuiltinConstant(name, &value);
  }
  static bool IsResourceType(const std::string& word) {
    // Wider than what ParseStatement handles, so that a real but unsupported type gets "not
    // supported" and a misspelt one gets "unknown".
    static const char* const kTypes[] = {
        "MENU",     "MENUEX", "ACCELERATORS", "DIALOG",      "DIALOGEX",    "BITMAP",       "ICON",
        "CURSOR",   "FONT",   "RCDATA",       "STRINGTABLE", "VERSIONINFO", "MESSAGETABLE", "HTML",
        "PLUGPLAY", "VXD",    "ANICURSOR",    "ANIICON",     "DLGINIT",     "TOOLBAR"};
    return std::find(std::begin(kTypes), std::end(kTypes), word) != std::end(kTypes);
  }

  void ParseMenu(std::vector<MenuEntry>& items) {
    // Each call takes one statement, so the loop body has nothing to do.
    while (OptionalCommonStatement()) {
    }
    Begin();
    ParseMenuItems(items);
  }

  // Reads options separated by commas or only by spaces. After a comma an unknown word is an
  // error; without one it ends the list, since it may be the next MENUITEM or the END.
  uint32_t MenuOptions() {
    uint32_t flags = 0;
    for (;;) {
      bool comma = IsPunct(",");
      size_t ahead = comma ? 1 : 0;
      // A comma with no name after it is left unread, and the caller then fails on it.
      if (Peek(ahead).kind != TokenKind::kName) return flags;
      const std::string& word = Peek(ahead).text;
      uint32_t flag = 0;
      if (word == "CHECKED")
        flag = kMfChecked;
      else if (word == "GRAYED")
        flag = kMfGrayed;
      else if (word == "INACTIVE")
        flag = kMfDisabled;
      else if (word == "MENUBARBREAK")
        flag = kMfMenuBarBreak;
      else if (word == "MENUBREAK")
        flag = kMfMenuBreak;
      else if (word == "HELP")
        flag = kMfHelp;
      else if (comma)
        Fail("unknown menu option '" + word + "'");
      else
        return flags;
      // The comma is consumed only now that the word after it is known to be an option.
      if (comma) Next();
      Next();
      flags |= flag;
    }
  }

  void ParseMenuItems(std::vector<MenuEntry>& items) {
    while (!AtEnd()) {
      MenuEntry item;
      if (IsWord("POPUP")) {
        Next();
        item.text = ExpectString("a popup text");
        item.flags = kMfPopup | MenuOptions();
        Begin();
        // The nested call consumes the popup's own END, so this loop goes on with the item after
        // the popup.
        ParseMenuItems(item.children);
      } else if (IsWord("MENUITEM")) {
        Next();
        if (IsWord("SEPARATOR")) {
          Next();
          item.flags = kMfSeparator;
        } else {
          item.text = ExpectString("a menu item text");
          ExpectComma();
          SourcePlace place = Peek().place;
          long id = Number();
          // Checked before the cast to unsigned, which would turn a negative number into a huge
          // one.
          if (id < 0 || id > 0xFFFF) FailAt(place, "menu command out of range 0..65535");
          item.id = static_cast<uint32_t>(id);
          item.flags = MenuOptions();
        }
      } else {
        Fail("expected MENUITEM, POPUP or END in menu but found " + Describe(Peek()));
      }
      items.push_back(std::move(item));
    }
  }

  void ParseAccelerators(std::vector<AccelKey>& keys) {
    while (OptionalCommonStatement()) {
    }
    Begin();
    while (!AtEnd()) {
      SourcePlace place = Peek().place;
      AccelKey key;
      bool fromString = false;
      std::string text;
      long code = 0;
      if (Peek().kind == TokenKind::kString) {
        fromString = true;
        text = Next().text;
        if (text.size() == 2 && text[0] == '^') {
          char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
          if (c < 'A' || c > 'Z') FailAt(place, "'^' must be followed by a letter");
          // Gives the control character of the letter, in either case: "^C" is 'C' - 'A' + 1 = 3.
          code = c - 'A' + 1;
        } else if (text.size() == 1) {
          // Without the cast a character above 0x7F could come out negative and fail the range
          // check further down.
          code = static_cast<unsigned char>(text[0]);
        } else {
          FailAt(place, "an accelerator key in quotes is one character or ^ and a letter");
        }
      } else {
        code = Number();
      }
      ExpectComma();
      SourcePlace cmdPlace = Peek().place;
      long cmd = Number();
      if (cmd < 0 || cmd > 0xFFFF) FailAt(cmdPlace, "accelerator command out of range 0..65535");
      // Options may come in any order, so they are only collected in the loop; whether they fit
      // together is judged after it.
      bool virtKey = false, ascii = false;
      uint8_t flags = 0;
      while (TakeComma()) {
        if (Peek().kind != TokenKind::kName) Fail("expected an accelerator option");
        std::string word = Next().text;
        if (word == "VIRTKEY")
          virtKey = true;
        else if (word == "ASCII")
          ascii = true;
        else if (word == "NOINVERT")
          flags |= kFNoInvert;
        else if (word == "SHIFT")
          flags |= kFShift;
        else if (word == "CONTROL")
          flags |= kFControl;
        else if (word == "ALT")
          flags |= kFAlt;
        else
          FailAt(place, "unknown accelerator option '" + word + "'");
      }
      if (virtKey && ascii) FailAt(place, "an accelerator is either VIRTKEY or ASCII");
      if (virtKey) {
        flags |= kFVirtKey;
        // The code for a "^" key is already a control character here, not a key that could be
        // named.
        if (fromString && text[0] == '^') FailAt(place, "'^' keys are ASCII, not VIRTKEY");
        // A letter names the key, whose virtual-key code is the capital letter.
        if (fromString) code = std::toupper(static_cast<int>(code));
      } else if (flags & (kFShift | kFControl)) {
        // Without VIRTKEY only ALT and NOINVERT may be given.
        FailAt(place, "SHIFT and CONTROL need a VIRTKEY accelerator");
      }
      // A numeric key has had no range check until here, and the cast to 16 bits below would
      // silently cut it.
      if (code < 0 || code > 0xFFFF) FailAt(place, "accelerator key out of range");
      key.fVirt = flags;
      key.key = static_cast<uint16_t>(code);
      key.cmd = static_cast<uint16_t>(cmd);
      keys.push_back(key);
    }
  }

  int Coordinate(const char* what) {
    SourcePlace place = Peek().place;
    long value = Number();
    // The bounds are those of a signed 16-bit number.
    if (value < -32768 || value > 32767) {
      FailAt(place, std::string(what) + " out of range -32768..32767");
    }
    return static_cast<int>(value);
  }

  void ParseDialog(bool extended, DialogEntry& dialog) {
    dialog.extended = extended;
    dialog.x = Coordinate("x");
    ExpectComma();
    dialog.y = Coordinate("y");
    ExpectComma();
    dialog.cx = Coordinate("width");
    ExpectComma();
    dialog.cy = Coordinate("height");
    // In a plain DIALOG the comma stays unread, so a fifth number there ends in the error from
    // Begin.
    if (extended && TakeComma()) Number();  // help id
    bool hasStyle = false;
    uint32_t style = kPopupBorderSysMenu;
    bool hasCaption = false;
    // The header statements may come in any order. The first word that is none of them leaves the
    // loop, and Begin then insists on the start of the body.
    for (;;) {
      if (OptionalCommonStatement()) continue;
      if (IsWord("STYLE")) {
        Next();
        // Starts from 0, so nothing of the default style is left; a second STYLE likewise replaces
        // the first.
        style = Style(0);
        hasStyle = true;
      } else if (IsWord("EXSTYLE")) {
        Next();
        dialog.exStyle = Style(0);
      } else if (IsWord("CAPTION")) {
        Next();
        dialog.caption = ExpectString("a caption");
        hasCaption = true;
      } else if (IsWord("FONT")) {
        Next();
        SourcePlace place = Peek().place;
        long points = Number();
        if (points <= 0 || points > 0xFFFF) FailAt(place, "font size out of range");
        dialog.fontPoints = static_cast<int>(points);
        ExpectComma();
        dialog.fontFace = ExpectString("a font name");
        dialog.hasFont = true;
        if (extended) {
          // Up to three extra numbers are read and dropped. The count is tested before TakeComma,
          // so a fourth comma is not consumed.
          for (int extra = 0; extra < 3 && TakeComma(); ++extra)
            Number();  // weight, italic, charset
        }
      } else if (IsWord("CLASS") || IsWord("MENU")) {
        Fail("dialog statement " + Peek().text + " is not supported");
      } else {
        break;
      }
    }
    (void)hasStyle;
    // Done after the loop so that the order of STYLE, CAPTION and FONT does not matter: STYLE
    // 0x80000000 with a caption gives 0x80C00000 either way round. A NOT in STYLE cannot remove
    // these bits.
    if (hasCaption) style |= kCaption;
    if (dialog.hasFont) style |= kSetFont;
    dialog.style = style;
    Begin();
    while (!AtEnd()) dialog.controls.push_back(ParseControl(extended));
  }

  // Control text: a string, or a number that names a resource (shown as "#N").
  std::string ControlText() {
    if (Peek().kind == TokenKind::kString) return Next().text;
    return "#" + std::to_string(Number());
  }

  int ControlId(bool extended) {
    SourcePlace place = Peek().place;
    long id = Number();
    // The range takes in both readings of a 16-bit id, so -1 and 65535 are each accepted.
    if (id < -32768 || id > 0xFFFF) FailAt(place, "control id out of range");
    // A DIALOG template keeps 16-bit ids, so IDC_STATIC (-1) reads back as 65535 there.
    return extended ? static_cast<int>(id) : static_cast<int>(id & 0xFFFF);
  }

  void Geometry(ControlEntry& control) {
    control.x = Coordinate("x");
    ExpectComma();
    control.y = Coordinate("y");
    ExpectComma();
    control.cx = Coordinate("width");
    ExpectComma();
    control.cy = Coordinate("height");
  }

  // The optional tail of a control statement: style, extended style and (DIALOGEX) help id.
  void StyleTail(bool extended, uint32_t implied, ControlEntry& control) {
    // The implied style stands when no style is given. When one is, it builds on the implied bits,
    // so a script drops one of them with NOT.
    control.style = implied;
    if (!TakeComma()) return;
    control.style = Style(implied);
    // The parts depend on position: an extended style can only follow a style, and a help id only
    // an extended style.
    if (!TakeComma()) return;
    control.exStyle = Style(0);
    if (extended && TakeComma()) Number();
  }

  ControlEntry ParseControl(bool extended) {
    if (Peek().kind != TokenKind::kName) {
      Fail("expected a control statement or END but found " + Describe(Peek()));
    }
    std::string keyword = Next().text;
    ControlEntry control;
    // CONTROL names its class and puts the style before the geometry; the other statements have
    // the style after it.
    if (keyword == "CONTROL") {
      control.text = ControlText();
      ExpectComma();
      control.id = ControlId(extended);
      ExpectComma();
      // A quoted class name is taken as it is, while a bare word must be one of the predefined
      // classes.
      if (Peek().kind == TokenKind::kString) {
        control.className = Next().text;
      } else if (Peek().kind == TokenKind::kName && IsPredefinedClass(Peek().text)) {
        control.className = Next().text;
      } else {
        Fail("expected a class name but found " + Describe(Peek()));
      }
      ExpectComma();
      // Even here child and visible are implied, and only NOT takes them away.
      control.style = Style(kChildVisible);
      ExpectComma();
      Geometry(control);
      if (TakeComma()) {
        control.exStyle = Style(0);
        if (extended && TakeComma()) Number();
      }
      return control;
    }
    if (keyword == "ICON") {
      control.className = "STATIC";
      control.text = ControlText();
      ExpectComma();
      control.id = ControlId(extended);
      ExpectComma();
      control.x = Coordinate("x");
      ExpectComma();
      control.y = Coordinate("y");
      control.style = kChildVisible | 0x0003;  // SS_ICON
      // The size is optional for ICON, but the style comes after it, so a script that gives a
      // style must give the size too. Without a size cx and cy keep their initial values.
      if (TakeComma()) {
        control.cx = Coordinate("width");
        ExpectComma();
        control.cy = Coordinate("height");
        StyleTail(extended, control.style, control);
      }
      return control;
    }
    for (const ControlKind& kind : kControlKinds) {
      // The whole keyword is compared, so the order of the table has no effect.
      if (keyword != kind.keyword) continue;
      control.className = kind.className;
      if (kind.hasText) {
        control.text = ControlText();
        ExpectComma();
      }
      control.id = ControlId(extended);
      ExpectComma();
      Geometry(control);
      StyleTail(extended, kChildVisible | kind.defaultStyle, control);
      return control;
    }
    // The keyword has been consumed, so its place is one token back; that index exists because
    // Next moved past a name.
    FailAt(t_[pos_ - 1].place, "unknown control statement '" + keyword + "'");
  }

  void ParseFile(ResourceEntry& entry) {
    const Token& nameToken = Peek();
    std::string name = ExpectString("a file name");
    std::vector<std::string> candidates;
    if (!name.empty() && name[0] == '/') {
      candidates.push_back(name);
    } else {
      // Relative to the file in which the name stands, which may be an included one, and not to
      // the main script. The include directories come after it, in order.
      candidates.push_back(DirectoryOf(nameToken.place.file) + name);
      for (const std::string& dir : options_.includeDirs) {
        candidates.push_back(dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name);
      }
    }
    for (const std::string& candidate : candidates) {
      // The first candidate that can be read wins, and filePath is set only then, so an empty
      // filePath below means none could be.
      if (ReadFileBytes(candidate, &entry.fileBytes)) {
        entry.filePath = candidate;
        break;
      }
    }
    if (entry.filePath.empty()) FailAt(nameToken.place, "cannot open '" + name + "'");
    const std::vector<unsigned char>& b = entry.fileBytes;
    // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP. The size is
    // tested first, so the two letters are read only when they exist.
    if (entry.kind == Kind::kBitmap && (b.size() < 54 || b[0] != 'B' || b[1] != 'M')) {
      FailAt(nameToken.place, "'" + name + "' is not a BMP file");
    }
    // 22 bytes are the 6-byte header of an ICO file and one 16-byte directory entry. The four
    // bytes are a reserved 0 and the type 1, low byte first.
    if (entry.kind == Kind::kIcon &&
        (b.size() < 22 || b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0)) {
      FailAt(nameToken.place, "'" + name + "' is not an ICO file");
    }
    // Pictures count as dependencies beside the script files, so the dependency file lists them
    // too.
    script_->dependencies.push_back(entry.filePath);
  }

  const std::vector<Token>& t_;
  const Options& options_;
  Script* script_;
  size_t pos_ = 0;
};

}  // namespace

bool CompileScript(const std::string& path, const Options& options, Script* script,
                   std::string* error) {
  *script = Script();
  try {
    Preprocessor pp;
    pp.options = &options;
    // The list is filled inside the script itself, so a failed run leaves the files read so far in
    // it. The script is complete only when true is returned.
    pp.dependencies = &script->dependencies;
    pp.macros["RC_INVOKED"] = "1";
    // Applied after RC_INVOKED and in order, so an option can override that macro and the last
    // definition of a name wins.
    for (const auto& [name, value] : options.defines) pp.macros[name] = value;
    std::vector<Token> tokens;
    TokenizeFile(pp, path, SourcePlace{}, tokens);
    // The tokens must be complete by now and stay unchanged, since the parser holds a reference to
    // them.
    Parser parser(tokens, options, script);
    parser.ParseScript();
  } catch (const CompileError& failure) {
    *error = failure.what();
    // Only CompileError is turned into a message; another exception, such as running out of
    // memory, passes on to the caller.
    return false;
  }
  return true;
}

}  // namespace taviro::rc

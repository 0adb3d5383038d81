// The resource compiler on small scripts of its own: the language it reads, the styles each
// statement implies, and its errors with file and line.
#include "tools/rc/rc_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using taviro::rc::CompileScript;
using taviro::rc::Kind;
using taviro::rc::Script;

// Gives each test a directory of its own in the build tree, named after the test. It is wiped
// before the test runs, so a header or output left by an earlier run cannot make a test pass.
class RcCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(TAVIRO_BINARY_DIR) + "/rc_compiler_test/" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The removal has to come first: the command-line test relies on its output file being absent
    // until the tool writes it.
    std::string command = "rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The temporary stream is destroyed at the end of its statement, so the file is flushed and
  // closed before the path is handed to the compiler. Writing the same name again replaces the old
  // content.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Compiles text as "test.rc"; returns the error ("" on success).
  std::string Compile(const std::string& text, Script* script) {
    std::string error;
    // Each call overwrites test.rc, which lets a loop compile many scripts in one test. The next
    // line holds the compiler to its contract that the result is false exactly when there is an
    // error text.
    bool ok = CompileScript(Write("test.rc", text), taviro::rc::Options(), script, &error);
    EXPECT_EQ(ok, error.empty());
    return error;
  }
  // The reference points into the script, which must outlive it. When the script holds anything
  // but a single dialog, a failure is recorded and an empty static entry is returned, so the
  // caller still has a valid reference.
  const taviro::rc::DialogEntry& OnlyDialog(const Script& script) {
    static taviro::rc::DialogEntry none;
    if (script.resources.size() != 1 || script.resources[0].kind != Kind::kDialog) {
      ADD_FAILURE() << "expected one dialog";
      return none;
    }
    return script.resources[0].dialog;
  }
  std::string dir_;
};

// Wraps each statement in a minimal dialog, compiles it and checks the one control that results.
// The numbers 5, 1, 2, 3 and 4 all differ, so a mix-up of id, position and size shows.
TEST_F(RcCompiler, DefaultStylesOfEachControlStatement) {
  constexpr uint32_t cv = 0x50000000;  // WS_CHILD | WS_VISIBLE
  constexpr uint32_t tab = 0x00010000, group = 0x00020000, border = 0x00800000;
  struct Case {
    const char* statement;
    const char* className;
    uint32_t style;
  };
  // Styles in a statement are added to the defaults, and NOT takes a bit away. An EDITTEXT starts
  // at 0x50810000; ES_AUTOHSCROLL adds 0x80 and NOT WS_BORDER removes 0x00800000, which leaves
  // 0x50010080. CONTROL implies just child and visible, even for a STATIC, so neither the group
  // bit nor a tab stop appears unless written. Its class may be quoted or bare.
  const Case cases[] = {
      {"LTEXT \"t\", 5, 1, 2, 3, 4", "STATIC", cv | group | 0},
      {"CTEXT \"t\", 5, 1, 2, 3, 4", "STATIC", cv | group | 1},
      {"RTEXT \"t\", 5, 1, 2, 3, 4", "STATIC", cv | group | 2},
      {"PUSHBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 0},
      {"DEFPUSHBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 1},
      {"CHECKBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 2},
      {"AUTOCHECKBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 3},
      {"RADIOBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 4},
      {"AUTORADIOBUTTON \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | tab | 9},
      {"GROUPBOX \"t\", 5, 1, 2, 3, 4", "BUTTON", cv | 7},
      {"EDITTEXT 5, 1, 2, 3, 4", "EDIT", cv | border | tab},
      {"EDITTEXT 5, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER", "EDIT", cv | tab | 0x80},
      {"PUSHBUTTON \"t\", 5, 1, 2, 3, 4, NOT WS_TABSTOP | WS_DISABLED", "BUTTON", cv | 0x08000000},
      {"CONTROL \"t\", 5, \"BUTTON\", BS_OWNERDRAW | WS_TABSTOP, 1, 2, 3, 4", "BUTTON",
       cv | tab | 0xB},
      {"CONTROL \"t\", 5, STATIC, SS_CENTER | NOT WS_VISIBLE, 1, 2, 3, 4", "STATIC",
       0x40000000 | 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    Script script;
    ASSERT_EQ(
        Compile(std::string("1 DIALOG 0, 0, 10, 10\nBEGIN\n  ") + c.statement + "\nEND\n", &script),
        "");
    const auto& dialog = OnlyDialog(script);
    // Stops before the index below when the statement yielded no control.
    ASSERT_EQ(dialog.controls.size(), 1u);
    const auto& control = dialog.controls[0];
    EXPECT_EQ(control.className, c.className);
    EXPECT_EQ(control.style, c.style) << std::hex << control.style;
    EXPECT_EQ(control.id, 5);
    EXPECT_EQ(control.x, 1);
    EXPECT_EQ(control.y, 2);
    EXPECT_EQ(control.cx, 3);
    EXPECT_EQ(control.cy, 4);
  }
}

// Compiles three dialogs in one script to show that nothing set for one carries over to the next:
// the caption and font of the first must be missing from the second.
TEST_F(RcCompiler, DialogHeaderStylesCaptionAndFont) {
  Script script;
  // Without STYLE a dialog is a popup with border and system menu; CAPTION adds the caption bar
  // and FONT the set-font style.
  ASSERT_EQ(Compile("1 DIALOG 1, 2, 3, 4\nCAPTION \"A\"\nFONT 8, \"MS Sans Serif\"\n"
                    "BEGIN\nEND\n"
                    "2 DIALOG 0, 0, 5, 5\nSTYLE DS_MODALFRAME | WS_POPUP\nBEGIN\nEND\n"
                    "3 DIALOGEX 0, 0, 5, 5\nEXSTYLE WS_EX_TOOLWINDOW\nFONT 9, \"X\", 700, 0, 1\n"
                    "BEGIN\n  LTEXT \"s\", -1, 0, 0, 1, 1, SS_NOPREFIX, 0, 77\nEND\n",
                    &script),
            "");
  ASSERT_EQ(script.resources.size(), 3u);
  const auto& a = script.resources[0].dialog;
  // The parts are the default popup style, the caption bits and the set-font bit. They are joined
  // with OR because the border bit 0x00800000 is already part of the caption's 0x00C00000; the
  // result is 0x80C80040.
  EXPECT_EQ(a.style, 0x80880000u | 0x00C00000u | 0x40u);
  EXPECT_EQ(a.caption, "A");
  EXPECT_TRUE(a.hasFont);
  EXPECT_EQ(a.fontFace, "MS Sans Serif");
  EXPECT_EQ(a.fontPoints, 8);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.cy, 4);
  const auto& b = script.resources[1].dialog;
  // An explicit STYLE replaces the defaults instead of adding to them: popup and modal frame
  // remain, without border or system menu.
  EXPECT_EQ(b.style, 0x80000080u);
  EXPECT_FALSE(b.hasFont);
  EXPECT_EQ(b.caption, "");
  const auto& c = script.resources[2].dialog;
  EXPECT_EQ(c.exStyle, 0x80u);
  // DIALOGEX lets FONT go on with weight, italic and character set; they must parse without
  // disturbing the size.
  EXPECT_EQ(c.fontPoints, 9);
  ASSERT_EQ(c.controls.size(), 1u);
  EXPECT_EQ(c.controls[0].id, -1);  // DIALOGEX keeps 32-bit ids
  // The LTEXT default 0x50020000 with SS_NOPREFIX, 0x80, added. The 0 and 77 after it are the
  // extended style and the help id, which must not end up in the style.
  EXPECT_EQ(c.controls[0].style, 0x50020080u);
}

// The script sits inside C++ literals, so each doubled backslash here is a single one for the
// compiler: "\\010" reaches it as the octal escape \010.
TEST_F(RcCompiler, StringEscapesAndMenuTexts) {
  Script script;
  ASSERT_EQ(Compile("1 MENU\nBEGIN\n POPUP \"&A\"\n BEGIN\n"
                    "  MENUITEM \"One\\tCtrl+1\", 10\n"
                    "  MENUITEM \"Two \\010F2\", 11, GRAYED\n"
                    "  MENUITEM \"Right\\aF3\", 12, CHECKED\n"
                    "  MENUITEM SEPARATOR\n"
                    "  MENUITEM \"Say \"\"hi\"\" \\\"x\\\" \\x41\\\\ c:\\pics\", 13\n"
                    "  POPUP \"Sub\"\n  {\n   MENUITEM \"Deep\", 14, MENUBREAK\n  }\n"
                    " END\nEND\n",
                    &script),
            "");
  ASSERT_EQ(script.resources.size(), 1u);
  const auto& popup = script.resources[0].menu.at(0);
  EXPECT_EQ(popup.text, "&A");
  EXPECT_EQ(popup.flags, 0x10u);
  // The separator and the nested popup count as children too, next to the four plain items.
  ASSERT_EQ(popup.children.size(), 6u);
  // \t stays a real tab, whereas \a below turns into character 8, the same one that the octal \010
  // gives, and not into the bell character of C.
  EXPECT_EQ(popup.children[0].text, "One\tCtrl+1");
  EXPECT_EQ(popup.children[1].text,
            "Two \x08"
            "F2");
  // The option words map to single bits: GRAYED 0x1, CHECKED 0x8, MENUBREAK 0x40, and SEPARATOR
  // 0x800.
  EXPECT_EQ(popup.children[1].flags, 0x1u);
  EXPECT_EQ(popup.children[2].text,
            "Right\x08"
            "F3");
  EXPECT_EQ(popup.children[2].flags, 0x8u);
  EXPECT_EQ(popup.children[3].flags, 0x800u);
  // Both ways of writing a quote work, doubled or after a backslash. \x41 is the letter A and a
  // doubled backslash gives one.
  EXPECT_EQ(popup.children[4].text, "Say \"hi\" \"x\" A\\ c:\\pics");  // unknown \p stays
  EXPECT_EQ(popup.children[4].id, 13u);
  EXPECT_EQ(popup.children[5].flags, 0x10u);
  // This popup is written with braces, which must work just as BEGIN and END do.
  ASSERT_EQ(popup.children[5].children.size(), 1u);
  EXPECT_EQ(popup.children[5].children[0].flags, 0x40u);
}

// One script takes the preprocessor through its parts, and the values of the finished resources
// show whether each part worked. The header has to be written before the compile, into the
// directory of the script, where the include is found.
TEST_F(RcCompiler, IncludesDefinesConditionsAndExpressions) {
  Write("ids.h",
        "#pragma once\n#define BASE 100 /* a comment */\n#define ID_A (BASE + 1)\n"
        "#define STYLE_X WS_GROUP | \\\n  WS_DISABLED\n");
  Script script;
  // The #error and the line "this is skipped" lie in branches that must not be taken, so a wrong
  // condition ends in a compile error. This also shows that the compiler itself defines
  // RC_INVOKED.
  ASSERT_EQ(Compile("#include <windows.h>\n#include \"ids.h\"\n"
                    "#ifdef RC_INVOKED\n#define ID_B ID_A * 2\n#else\n#error no\n#endif\n"
                    "#if defined(ID_A) && BASE >= 100\n#define OK_DIALOG 7\n#endif\n"
                    "#ifndef ID_A\nthis is skipped\n#endif\n"
                    "OK_DIALOG DIALOG 0, 0, 1, 1 // trailing comment\nBEGIN\n"
                    "  PUSHBUTTON \"http://x\", ID_B, 0x10, 010, -1+3, 4, STYLE_X\nEND\n"
                    "ID_A ACCELERATORS\nBEGIN\n  \"a\", 1, VIRTKEY, SHIFT, ALT\n  \"^C\", 2\n"
                    "  \"q\", 3, ASCII, ALT\n  VK_F12, 4, VIRTKEY\nEND\n",
                    &script),
            "");
  ASSERT_EQ(script.resources.size(), 2u);
  EXPECT_EQ(script.resources[0].id, 7);
  const auto& button = script.resources[0].dialog.controls.at(0);
  // The // inside the quotes must not start a comment.
  EXPECT_EQ(button.text, "http://x");
  // The parentheses in ID_A matter, since macros are replaced as text: without them 100 + 1 * 2
  // would give 102.
  EXPECT_EQ(button.id, 202);  // (100 + 1) * 2
  EXPECT_EQ(button.x, 16);
  EXPECT_EQ(button.y, 10);  // leading zeros are decimal
  EXPECT_EQ(button.cx, 2);
  // The push button's default 0x50010000 with the group and disabled bits of STYLE_X, whose
  // definition runs over two lines joined by a backslash.
  EXPECT_EQ(button.style, 0x50010000u | 0x00020000u | 0x08000000u);
  EXPECT_EQ(script.resources[1].id, 101);
  const auto& keys = script.resources[1].accelerators;
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, 'A');  // a VIRTKEY letter is its capital
  // VIRTKEY, SHIFT and ALT together make 0x15. There is no 0x02, as the entry does not say
  // NOINVERT.
  EXPECT_EQ(keys[0].fVirt, 0x01 | 0x04 | 0x10);
  // A caret makes a control character: C is 67, less 64 gives 3. With neither VIRTKEY nor a
  // modifier the flags stay 0.
  EXPECT_EQ(keys[1].key, 3);
  EXPECT_EQ(keys[1].fVirt, 0);
  // An ASCII key keeps its case, unlike the VIRTKEY letter above.
  EXPECT_EQ(keys[2].key, 'q');
  EXPECT_EQ(keys[2].fVirt, 0x10);
  EXPECT_EQ(keys[3].key, 0x7B);
  // Dependencies name the script and its include.
  ASSERT_EQ(script.dependencies.size(), 2u);
  // The script itself is entry 0 and the header comes second; <windows.h> adds no entry.
  EXPECT_NE(script.dependencies[1].find("ids.h"), std::string::npos);
}

// The files are little more than a signature and filler, which shows that the compiler stores
// their bytes whole and leaves checking the picture to the code that loads it.
TEST_F(RcCompiler, EmbedsBitmapAndIconFiles) {
  std::string bmp = "BM" + std::string(60, '\x01');
  // The length 6 is needed because the literal begins with a zero byte; without it the string
  // would come out empty.
  std::string ico = std::string("\0\0\1\0\1\0", 6) + std::string(30, '\x02');
  Write("a.bmp", bmp);
  Write("a.ico", ico);
  Script script;
  ASSERT_EQ(Compile("5 BITMAP DISCARDABLE \"a.bmp\"\n6 ICON \"a.ico\"\n", &script), "");
  ASSERT_EQ(script.resources.size(), 2u);
  EXPECT_EQ(std::string(script.resources[0].fileBytes.begin(), script.resources[0].fileBytes.end()),
            bmp);
  EXPECT_EQ(script.resources[1].kind, Kind::kIcon);
  EXPECT_EQ(script.resources[1].fileBytes.size(), ico.size());
  // The emitted table carries the bytes and registers under the given name.
  std::string table = taviro::rc::EmitTable(script, "demo::RegisterDemo");
  // The given name is split at "::": the first part becomes the namespace of the emitted code and
  // the rest the function.
  EXPECT_NE(table.find("namespace demo {"), std::string::npos);
  EXPECT_NE(table.find("void RegisterDemo()"), std::string::npos);
  EXPECT_NE(table.find("{kBitmap, 5, &"), std::string::npos);
  EXPECT_NE(table.find("{kIcon, 6, &"), std::string::npos);
}

// Every error names the file and line where it stands.
TEST_F(RcCompiler, ErrorsNameFileAndLine) {
  // The line is the one the message must name, and the message is a part of the text after it.
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"1 MENU\nBEGIN\nEND\nFROBNICATE 3\n", 4, "unknown statement 'FROBNICATE'"},
      {"1 MENU\nBEGIN\n  MENUITEM \"Open, 5\nEND\n", 3, "unterminated string"},
      {"1 MENU\nBEGIN\n  MENUITEM \"A\", 5\n", 3, "missing END"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1, WS_NOSUCH\nEND\n", 3,
       "unknown name 'WS_NOSUCH'"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  SLIDER \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
       "unknown control statement 'SLIDER'"},
      {"1 DIALOG 0, 0, 1\nBEGIN\nEND\n", 2, "expected ','"},
      {"\n\n1 BITMAP \"missing.bmp\"\n", 3, "cannot open 'missing.bmp'"},
      {"#include \"nowhere.h\"\n", 1, "cannot find include file 'nowhere.h'"},
      {"1 MENU\nBEGIN\nEND\n1 MENU\nBEGIN\nEND\n", 4, "defined twice"},
      {"#ifdef X\n1 MENU\n", 1, "#if without #endif"},
      {"NAMED MENU\nBEGIN\nEND\n", 1, "resource name 'NAMED' is not a number"},
      {"1 STRINGTABLE\nBEGIN\nEND\n", 1, "resource type STRINGTABLE is not supported"},
      {"1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n", 3, "one character"},
      {"1 MENU\nBEGIN\n  MENUITEM \"A\", 5, BOLD\nEND\n", 3, "unknown menu option 'BOLD'"},
      {"1 MENU\nBEGIN\n  MENUITEM \"A\", 5, , GRAYED\nEND\n", 3, "expected MENUITEM, POPUP or END"},
      {"/* never closed\n1 MENU\n", 2, "comment not closed"},
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1 / 0\nEND\n", 3,
       "division by zero"},
      // Expressions cut short in a directive end at the directive's end.
      {"\n#if 1 &&\n#endif\n", 2, "expected a number"},
      {"#if (2\n#endif\n", 1, "missing ')'"},
      {"#define A\n#if defined(A) && A > 1\n#endif\n", 2, "expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Script script;
    std::string error = Compile(c.script, &script);
    std::string where = dir_ + "/test.rc:" + std::to_string(c.line) + ": error: ";
    // rfind with position 0 matches at the very start, so the path and line must open the message.
    // The text itself may stand anywhere after that, so rewording around it does not break the
    // test.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Scripts that once made the compiler read outside its buffers (tests/fixtures/damaged/rc-*):
// each ends in an error of its own.
TEST_F(RcCompiler, DamagedScriptsEndInAnError) {
  // Calls CompileScript directly because the fixtures are kept files, read in place, not text
  // written to the test's directory.
  const std::string fixtures = std::string(TAVIRO_SOURCE_DIR) + "/tests/fixtures/damaged/";
  for (const char* name : {"rc-if-cut-short.rc"}) {
    Script script;
    std::string error;
    EXPECT_FALSE(CompileScript(fixtures + name, taviro::rc::Options(), &script, &error)) << name;
    // A bare failure is not enough: the message must have the usual form, which shows that the
    // compiler stopped on purpose.
    EXPECT_NE(error.find(": error: "), std::string::npos) << name << ": " << error;
  }
}

TEST_F(RcCompiler, ErrorInAnIncludedFileNamesThatFile) {
  Write("bad.h", "#define A 1\n#define F(x) x\n");
  Script script;
  std::string error = Compile("#include \"bad.h\"\n", &script);
  EXPECT_EQ(error.rfind(dir_ + "/bad.h:2: error: ", 0), 0u) << error;
  EXPECT_NE(error.find("parameters"), std::string::npos);
}

// The command-line tool: nonzero exit and the message on stderr for bad input, nothing written;
// a good script gives the table, the header and the depfile.
TEST_F(RcCompiler, CommandLineToolReportsAndWrites) {
  std::string bad = Write("bad.rc", "1 MENU\nBEGIN\n  OOPS\nEND\n");
  std::string out = dir_ + "/out.cpp";
  std::string err = dir_ + "/err.txt";
  // The quotes guard paths with blanks, and 2> sends the tool's messages to a file the test can
  // read back.
  std::string command = std::string("'") + TAVIRO_RC + "' -f RegisterBad -o '" + out + "' '" + bad +
                        "' 2> '" + err + "'";
  int status = std::system(command.c_str());
  // The value from std::system is encoded differently from platform to platform, so it is only
  // compared with zero.
  EXPECT_NE(status, 0);
  std::ifstream errors(err);
  // The extra parentheses are needed: without them the line would declare a function instead of a
  // string.
  std::string message((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find(bad + ":3: error: "), std::string::npos) << message;
  // Opening the file for reading fails when it does not exist, so this shows that the failed run
  // left no output behind.
  EXPECT_FALSE(std::ifstream(out).good());

  std::string good = Write("good.rc", "1 MENU\nBEGIN\n  MENUITEM \"A\", 5\nEND\n");
  // Uses the same output path as the failed run, now with -H for the header and -d for the
  // depfile.
  command = std::string("'") + TAVIRO_RC + "' -f ns::RegisterGood -o '" + out + "' -H '" + dir_ +
            "/out.h' -d '" + dir_ + "/out.d' '" + good + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream header(dir_ + "/out.h");
  std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
  // The declaration carries the bare function name, without the ns:: prefix given to -f.
  EXPECT_NE(text.find("void RegisterGood();"), std::string::npos);
  std::ifstream depfile(dir_ + "/out.d");
  std::string deps((std::istreambuf_iterator<char>(depfile)), std::istreambuf_iterator<char>());
  EXPECT_NE(deps.find("good.rc"), std::string::npos);

  // The script is good this time, so the nonzero exit must come from the name, which cannot be a
  // C++ function name.
  command = std::string("'") + TAVIRO_RC + "' -f 'not a name' -o '" + out + "' '" + good + "'";
  EXPECT_NE(std::system((command + " 2>/dev/null").c_str()), 0);
}

}  // namespace

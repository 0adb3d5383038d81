// The open and save dialogs as a user works them: scripts drive chooser_demo through the
// headless driver in a scratch tree of files; the demo writes what GetOpenFileName or
// GetSaveFileName returned, and where the current directory was left.
#include "tests/support/run_script.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// One scenario: the command line for chooser_demo, the script that plays the user, and the results
// wanted. There must be as many rows in runs as the demo writes lines.
struct Case {
  const char* name;
  const char* mode;  // open or save
  // A number as text, which the demo puts into ofn.Flags unchanged. Its bits add up: 12 is 4 plus
  // 8, and 8 is OFN_NOCHANGEDIR, so the row with 12 ends in the directory where it began, while
  // rows with 4 move to the chosen file's directory.
  const char* flags;
  const char* filter;  // "|" separated
  const char* args;    // runs and buffer size, or ""
  const char* work;    // the demo's current directory: "P" (the pictures) or "E" (elsewhere)
  const char* script;  // {P}: the pictures directory
  // Per run: result, file (relative to {P} when it does not start with "/"), extension, filter
  // index, error, current directory afterwards ("P", "P/sub" or "E").
  std::vector<std::vector<std::string>> runs;
};

// Two pairs of description and pattern. The filter index counts pairs from 1, so a wanted index of
// 2 means that "All files" was selected.
const char kText[] = "Text (*.txt)|*.txt|All files (*.*)|*.*|";

// The table is built on the first call and lives until the program ends, so it is ready whenever
// the test framework asks for the parameters, and the reference stays valid.
const std::vector<Case>& Cases() {
  // The wanted current directory follows one rule: a confirmed choice moves to the file's
  // directory unless flag 8 is set, and a cancelled or failed call stays where it started. In
  // "BufferTooSmall" the arguments "1 10" mean one run with a 10-byte buffer, too short even for
  // the bare name "existing.txt", so the result is 0 with an error code. "SameFilterTwice" runs
  // the dialog twice on one filter buffer, which shows that the first call leaves the buffer
  // usable.
  static const std::vector<Case> cases = {
      {"PickWithKeysAndClickOk",
       "open",
       "4",
       kText,
       "",
       "E",
       "expect \"Open\"/1152 text \"*.txt\"\nexpect \"Open\"/1136 text \"Text (*.txt)\"\n"
       "key tab\nkey home\nexpect \"Open\"/1152 text \"a.txt\"\nscreenshot SHOT\n"
       "click \"Open\"/1\nexpect \"Chooser Done\" exists\n",
       {{"1", "a.txt", "txt", "1", "0", "P"}}},
      {"TypedRelativePath",
       "open",
       "4",
       kText,
       "",
       "E",
       "type \"sub/d.txt\"\nkey enter\n",
       {{"1", "sub/d.txt", "txt", "1", "0", "P/sub"}}},
      {"TypedAbsolutePathKeepsDirectory",
       "open",
       "12",
       kText,
       "",
       "E",
       "type \"{P}/c.bmp\"\nkey enter\n",
       {{"1", "c.bmp", "bmp", "1", "0", "E"}}},
      {"CancelGivesNothing",
       "open",
       "4",
       kText,
       "",
       "E",
       "click \"Open\"/2\n",
       {{"0", "", "", "1", "0", "E"}}},
      {"MustExistRefusesMissingFile",
       "open",
       "4100",
       kText,
       "",
       "E",
       "type \"missing.txt\"\nkey enter\nexpect \"Open\"/65535 contains \"missing.txt\"\n"
       "key enter\nexpect \"Open\"/1152 exists\nexpect \"Open\"/65535 absent\n"
       "click \"Open\"/2\n",
       {{"0", "", "", "1", "0", "E"}}},
      {"OverwritePromptNoThenYes",
       "save",
       "14",
       kText,
       "",
       "E",
       "expect \"Save As\"/1152 exists\ntype \"existing.txt\"\nkey enter\n"
       "expect \"Save As\"/65535 contains \"already exists\"\nclick \"Save As\"/7\n"
       "expect \"Save As\"/1152 text \"existing.txt\"\nkey enter\nclick \"Save As\"/6\n",
       {{"1", "existing.txt", "txt", "1", "0", "E"}}},
      {"WalkIntoSubdirectoryAndPick",
       "open",
       "4",
       kText,
       "",
       "E",
       "click \"Open\"/1121\nkey home\nkey down\nkey enter\nexpect \"Open\"/1152 text \"*.txt\"\n"
       "click \"Open\"/1120\nkey home\nexpect \"Open\"/1152 text \"d.txt\"\nclick \"Open\"/1\n",
       {{"1", "sub/d.txt", "txt", "1", "0", "P/sub"}}},
      // Double clicks: on "sub" in the folder list (its second row), then on the first file.
      // The dialog opens at 68,68 over the demo's window; the lists' rows are 13 pixels high.
      {"DoubleClicksWalkAndChoose",
       "open",
       "4",
       kText,
       "",
       "E",
       "expect \"Open\"/1121 exists\ndblclick 260 166\nexpect \"Open\"/1152 text \"*.txt\"\n"
       "dblclick 120 153\n",
       {{"1", "sub/d.txt", "txt", "1", "0", "P/sub"}}},
      {"SameFilterTwice",
       "open",
       "4",
       kText,
       "2",
       "E",
       "expect \"Open\"/1136 text \"Text (*.txt)\"\ntype \"a.txt\"\nkey enter\n"
       "expect \"Open\"/1136 text \"Text (*.txt)\"\ntype \"b.txt\"\nkey enter\n",
       {{"1", "a.txt", "txt", "1", "0", "P"}, {"1", "b.txt", "txt", "1", "0", "P"}}},
      {"FileTypeFromDropDown",
       "open",
       "4",
       kText,
       "",
       "E",
       "click \"Open\"/1136\nscreenshot SHOT\nkey down\nkey enter\nexpect \"Open\"/1136 text \"All "
       "files (*.*)\"\n"
       "expect \"Open\"/1152 text \"*.*\"\nclick \"Open\"/1152\nkey end\nkey backspace\n"
       "key backspace\nkey backspace\ntype \"c.bmp\"\nkey enter\n",
       {{"1", "c.bmp", "bmp", "2", "0", "P"}}},
      {"TypedPatternFilters",
       "open",
       "4",
       kText,
       "",
       "E",
       "type \"*.bmp\"\nkey enter\nexpect \"Open\"/1152 text \"*.bmp\"\nkey tab\nkey home\n"
       "expect \"Open\"/1152 text \"c.bmp\"\nkey enter\n",
       {{"1", "c.bmp", "bmp", "1", "0", "P"}}},
      {"PathMustExistRefusesMissingFolder",
       "save",
       "2052",
       kText,
       "",
       "E",
       "type \"nofolder/x.txt\"\nkey enter\nexpect \"Save As\"/65535 contains \"folder does not "
       "exist\"\nkey enter\nexpect \"Save As\"/65535 absent\nclick \"Save As\"/2\n",
       {{"0", "", "", "1", "0", "E"}}},
      {"CreatePromptAsksFirst",
       "open",
       "8196",
       kText,
       "",
       "E",
       "type \"fresh.txt\"\nkey enter\nexpect \"Open\"/65535 contains \"Create the file?\"\n"
       "click \"Open\"/6\n",
       {{"1", "fresh.txt", "txt", "1", "0", "P"}}},
      {"BufferTooSmall",
       "open",
       "4",
       kText,
       "1 10",
       "E",
       "type \"existing.txt\"\nkey enter\n",
       {{"0", "", "", "1", "12291", "E"}}},
      {"PatternConfirmedWithoutValidation",
       "open",
       "260",
       "*.*|*.*|",
       "",
       "P",
       "click \"Open\"/1121\nkey home\nkey down\nkey enter\nexpect \"Open\"/1152 text \"*.*\"\n"
       "click \"Open\"/1\n",
       {{"1", "sub/*.*", "*", "1", "0", "P/sub"}}},
  };
  return cases;
}

// Splits one output line of the demo at its known keys instead of at blanks, so a path that
// contains blanks stays whole. "result=1 file=/p/a b.txt title=a b.txt" gives "1", "/p/a b.txt"
// and "a b.txt". When a key is missing, the fields found up to there are returned.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  size_t at = 0;
  // The order must match the demo's format string, since each search starts where the one before
  // ended. The leading blank keeps a key from matching inside a longer word.
  const char* keys[] = {
      "result=", " file=", " title=", " offset=", " ext=", " index=", " error=", " cwd="};
  for (size_t k = 0; k < 8; ++k) {
    size_t start = line.find(keys[k], at);
    if (start == std::string::npos) return fields;
    start += std::strlen(keys[k]);
    // A value runs up to the next key, and the last one to the end of the line. If the next key is
    // missing, end is npos, substr takes the whole rest, and the next pass returns.
    size_t end = k + 1 < 8 ? line.find(keys[k + 1], start) : line.size();
    std::string key = keys[k];
    // Turns " file=" into "file": the blank goes here and the equals sign in the next step.
    key = key.substr(key[0] == ' ' ? 1 : 0);
    key.pop_back();
    fields[key] = line.substr(start, end - start);
    // This leaves the search on the blank that begins the next key, which that key needs in order
    // to match.
    at = end;
  }
  return fields;
}

class ChooserScript : public testing::TestWithParam<Case> {};

// Plays one scenario: it builds the file tree, fills the placeholders in the script, runs the demo
// under the headless driver, and compares each line of output with the wanted run.
TEST_P(ChooserScript, Runs) {
  const Case& c = GetParam();
  TempDir scratch;
  std::string pics = scratch.Join("pics"), elsewhere = scratch.Join("elsewhere");
  // The scripts count on this tree. The first match for *.txt is a.txt, which "key home" selects,
  // and sub is the second row of the folder list, which "key down" reaches. Other scripts type
  // existing.txt to provoke the overwrite question.
  for (const char* name :
       {"a.txt", "b.TXT", "c.bmp", "existing.txt", ".hidden.txt", "sub/d.txt", "sub/e.bmp"})
    WriteTextFile(pics + "/" + name, "x\n");
  // A directory beside pics, so that a change of the current directory, or its absence, can be
  // seen.
  std::filesystem::create_directories(elsewhere);

  std::string script = c.script;
  // The search goes on behind the inserted text, so a replacement that contains the placeholder
  // itself cannot loop forever.
  auto replace = [&](const std::string& from, const std::string& to) {
    for (size_t at = script.find(from); at != std::string::npos;
         at = script.find(from, at + to.size()))
      script.replace(at, from.size(), to);
  };
  replace("{P}", pics);
  // Screenshots go to the build directory and not into the scratch tree; each is named after its
  // case, so cases do not overwrite one another's pictures.
  std::string shots = std::string(TAVIRO_BINARY_DIR) + "/comdlg-shots";
  std::filesystem::create_directories(shots);
  // The quotes are added here because the scripts write SHOT bare, whereas {P} already stands
  // inside quotes.
  replace("SHOT", "\"" + shots + "/" + c.name + ".png\"");
  std::string out = scratch.Join("out.txt");
  // The filter has to be quoted, since "|", "*" and the parentheses mean something to a shell.
  // c.args stays unquoted so that "1 10" arrives as two arguments and "" as none.
  std::string args = ShellQuote(out) + " " + c.mode + " " + c.flags + " " + ShellQuote(pics) + " " +
                     ShellQuote(c.filter) + " " + c.args;
  std::string work = std::string(c.work) == "P" ? pics : elsewhere;
  int status = scripttest::RunScripted(CHOOSER_DEMO, args, script, work, scratch.path);
  // A bad status does not end the test, so the output is still compared and both failures are
  // reported.
  EXPECT_EQ(status, 0) << ReadTextFile(scratch.Join("stderr.txt"));

  std::string text = ReadTextFile(out);
  std::vector<std::string> lines;
  // Only lines closed by a newline count; a half-written last line would show up as a wrong number
  // of lines.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // This must be fatal, because the loop below uses the line number as an index into runs.
  ASSERT_EQ(lines.size(), c.runs.size()) << text;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string>& want = c.runs[i];
    std::map<std::string, std::string> got = Fields(lines[i]);
    std::string file = want[1].empty() ? "" : pics + "/" + want[1];
    std::string cwd = want[5] == "E" ? elsewhere : want[5] == "P" ? pics : pics + "/sub";
    EXPECT_EQ(got["result"], want[0]) << lines[i];
    EXPECT_EQ(got["file"], file) << lines[i];
    EXPECT_EQ(got["index"], want[3]) << lines[i];
    EXPECT_EQ(got["error"], want[4]) << lines[i];
    EXPECT_EQ(got["cwd"], cwd) << lines[i];
    // A run that chose nothing has an empty title and no offsets worth checking.
    if (!file.empty()) {
      size_t offset = std::stoul(got["offset"]), ext = std::stoul(got["ext"]);
      // substr throws when its start lies beyond the end, so both offsets are checked first.
      ASSERT_LE(offset, file.size());
      ASSERT_LE(ext, file.size());
      // The offsets count from the start of the full path: for ".../sub/d.txt" the first one
      // points at the "d" and the second behind the dot, at "txt".
      EXPECT_EQ(file.substr(offset), got["title"]) << lines[i];
      EXPECT_EQ(got["title"], std::filesystem::path(file).filename().string());
      EXPECT_EQ(file.substr(ext), want[2]) << lines[i];
    }
  }
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, ChooserScript, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

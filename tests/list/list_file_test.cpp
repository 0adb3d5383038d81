/*
 * Checks how a list goes to disk and comes back: the exact bytes SaveList writes, what LoadList
 * makes of regular, odd and over-long lines, and what both do when the file cannot be used. Most
 * tests fill the global pictureList through MakeList or Load, then compare file text, ListTexts or
 * the list's fields. Comments are set or read by index with pictureList.current at that index or
 * past it, so keep the assignments to current ahead of those calls. The question about a missing
 * signature is answered by askAnswer and counted in askCount.
 */
#include "list/export.h"
#include "list/list_file.h"
#include "tests/list/support/list_test_support.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using ListFileTest = ListTest;
using Texts = std::vector<std::string>;

const std::string kHeader = ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n";

// Releasing first means that whatever the tests see in pictureList afterwards, a null entries
// pointer included, is not left over from the list before.
ListEntry* Load(const std::string& path) {
  ReleaseList();
  return LoadList(path.c_str());
}

TEST_F(ListFileTest, SaveWritesHeaderEntriesAndCommentsWithCrLf) {
  MakeList({"+ + /pics/a.gif", "    /pics/sub/b.bmp"}, true);
  pictureList.current = 1;
  ASSERT_EQ(SetComment(0, "beach"), 1);
  pictureList.dirty = true;
  std::string path = dir.Join("list.txt");
  ASSERT_EQ(SaveList(path.c_str(), pictureList.entries), 1);
  EXPECT_FALSE(pictureList.dirty);
  EXPECT_EQ(ReadTextFile(path), kHeader + "+ + /pics/a.gif|beach\r\n    /pics/sub/b.bmp\r\n");
}

// A CR or LF inside an entry or a comment would split its line when it is read back: each is
// written as a blank, wherever it stands in the text.
TEST_F(ListFileTest, LineBreaksInsideTextsAreWrittenAsBlanks) {
  MakeList({"+ + /a\nb.gif", "    /pics/c.gif", std::string("+   /") + std::string(40, 'd') + "\r"},
           true);
  pictureList.current = 2;
  // CR and LF become one blank each, so this comment is written with two and keeps its length.
  ASSERT_EQ(SetComment(1, "two\r\nlines"), 1);
  ASSERT_EQ(SetComment(2, std::string(30, 'e').append("\n").c_str()), 1);
  std::string path = dir.Join("list.txt");
  ASSERT_EQ(SaveList(path.c_str(), pictureList.entries), 1);
  EXPECT_EQ(ReadTextFile(path), kHeader + "+ + /a b.gif\r\n    /pics/c.gif|two  lines\r\n+   /" +
                                    std::string(40, 'd') + " |" + std::string(30, 'e') + " \r\n");
}

// Lines of the greatest length, many times the writer's block: every byte arrives in order.
TEST_F(ListFileTest, LongestLinesAreSavedWhole) {
  Texts texts;
  std::string expected = kHeader;
  for (int i = 0; i < 1000; ++i) {
    std::string text = "+ + /" + std::to_string(i);
    // The limit covers the tag characters too, so the whole text is filled up to it. The fill
    // letter changes from line to line, so that bytes written twice or out of order show.
    text.resize(kEntryTextMax, static_cast<char>('a' + i % 26));
    texts.push_back(text);
  }
  MakeList(texts, true);
  pictureList.current = static_cast<int32_t>(texts.size()) - 1;
  for (int i = 0; i < 1000; ++i) {
    std::string comment(kCommentMax, static_cast<char>('A' + i % 26));
    if (i % 3 != 0) ASSERT_EQ(SetComment(i, comment.c_str()), 1);
    expected += texts[i] + (i % 3 != 0 ? "|" + comment : "") + "\r\n";
  }
  std::string path = dir.Join("long.txt");
  ASSERT_EQ(SaveList(path.c_str(), pictureList.entries), 1);
  EXPECT_TRUE(ReadTextFile(path) == expected) << "the saved file differs";
  ASSERT_NE(Load(path), nullptr);
  EXPECT_EQ(ListTexts(), texts);
}

TEST_F(ListFileTest, RoundTripKeepsTextsTagsCommentsAndOrder) {
  // The paths are not in alphabetical order, so a load that sorted them would fail here. The last
  // entry has tags and no path.
  Texts texts = {"+   /p/z.gif", " + +/p/a b.gif", "++++/p/m.pcx", "    "};
  MakeList(texts, true);
  pictureList.current = 3;
  // The first bar in a line ends the entry and any later one belongs to the comment, so a comment
  // may hold a bar.
  ASSERT_EQ(SetComment(1, "one | with bar"), 1);
  ASSERT_EQ(SetComment(3, "last"), 1);
  std::string path = dir.Join("list.txt");
  ASSERT_EQ(SaveList(path.c_str(), pictureList.entries), 1);

  ASSERT_NE(Load(path), nullptr);
  EXPECT_EQ(ListTexts(), texts);
  EXPECT_EQ(pictureList.count, 4);
  EXPECT_EQ(pictureList.current, 0);
  EXPECT_FALSE(pictureList.dirty);
  pictureList.current = 3;
  EXPECT_EQ(GetComment(0), nullptr);
  EXPECT_STREQ(GetComment(1), "one | with bar");
  EXPECT_STREQ(GetComment(3), "last");
  EXPECT_EQ(askCount, 0);
}

// The signature belongs in the second record, but the question waits for the third, so a file of
// one or two records loads unasked even with the answer set to 0. A yes keeps the records already
// read: the first row gives all four entries. A no loads nothing.
TEST_F(ListFileTest, FilesWithoutHeaderAskOnceAfterTheThirdRecord) {
  struct Case {
    std::string content;
    int answer;
    int asked;
    bool loaded;
    Texts texts;
  } cases[] = {
      {"+   a\r\n    b\r\n+ + c\r\n    d\r\n", 1, 1, true, {"+   a", "    b", "+ + c", "    d"}},
      {"+   a\r\n    b\r\n+ + c\r\n", 0, 1, false, {}},
      {"+   a\r\n    b\r\n", 0, 0, true, {"+   a", "    b"}},
      {"+   a", 0, 0, true, {"+   a"}},
      // An empty first line moves the signature to record 3.
      {"\r\n" + kHeader + "+   a\r\n", 1, 1, true, {"+   a"}},
      {"\r\n" + kHeader + "+   a\r\n", 0, 1, false, {}},
  };
  for (const Case& c : cases) {
    std::string path = dir.Join("plain.txt");
    WriteTextFile(path, c.content);
    askAnswer = c.answer;
    askCount = 0;
    ListEntry* entries = Load(path);
    EXPECT_EQ(askCount, c.asked) << c.content;
    EXPECT_EQ(entries != nullptr, c.loaded) << c.content;
    EXPECT_EQ(ListTexts(), c.texts) << c.content;
    if (c.asked) {
      EXPECT_EQ(askText, "TAVIRO signature not found!|Continue loading?");
    }
    if (!c.loaded) {
      EXPECT_EQ(pictureList.entries, nullptr);
      EXPECT_EQ(stringPool.count, 0);  // the load's pool was released
    }
  }
}

TEST_F(ListFileTest, SignatureVariants) {
  struct Case {
    std::string content;
    bool signature;
  } cases[] = {
      {";x\n;${TV_QX}\n", true},
      {";x\n;${TV_QX}|comment part\n", true},
      {";x\n;${TV_QX} \n", false},  // trailing blank
      {";x\n;${tv_qx}\n", false},
      {";x\n; ${TV_QX}\n", false},
      {";x\n;${TV_QX\n", false},
      {";${TV_QX}\n;x\n", false},             // on line 1
      {";x\n;y\n;${TV_QX}\n", false},         // on line 3
      {";x\r\n\r\n\r\n;${TV_QX}\r\n", true},  // empty lines between records do not count
  };
  for (const Case& c : cases) {
    std::string path = dir.Join("sig.txt");
    // The added lines bring every case to at least three records; with fewer the question would
    // not come up and a bad signature would go unnoticed.
    WriteTextFile(path, c.content + ";third\n+   a\n");
    askCount = 0;
    // Answering yes lets every case load, so askCount alone tells whether the signature was
    // accepted. The signature must be the record's whole text up to a bar or the line end: a
    // trailing blank spoils it, a comment part does not.
    askAnswer = 1;
    ASSERT_NE(Load(path), nullptr) << c.content;
    EXPECT_EQ(askCount, c.signature ? 0 : 1) << c.content;
    EXPECT_EQ(ListTexts(), Texts{"+   a"}) << c.content;
  }
}

TEST_F(ListFileTest, LineShapes) {
  struct Case {
    std::string body;
    Texts texts;
  } cases[] = {
      {"+   a\r\n\r\n\n\r    b\r\n", {"+   a", "    b"}},  // empty lines skipped
      {"+   a\r\n    last", {"+   a", "    last"}},        // no line end at the end
      {"    \r\n", {"    "}},                              // four tags, no path
      {"+\r\n", {"+   "}},                                 // missing tag characters are clear
      {"+ + a.gif|\r\n", {"+ + a.gif"}},                   // "|" without a comment
      {"|only comment\r\n+   b\r\n", {"+   b"}},
      {"\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::string path = dir.Join("shapes.txt");
    // With the header in front no question is asked. A body without entries still gives a list:
    // Load returns non-null with a count of 0, unlike a load that fails.
    WriteTextFile(path, kHeader + c.body);
    ASSERT_NE(Load(path), nullptr) << c.body;
    EXPECT_EQ(ListTexts(), c.texts) << c.body;
    EXPECT_EQ(pictureList.count, static_cast<int>(c.texts.size()));
  }
  pictureList.current = 0;
  WriteTextFile(dir.Join("c.txt"), kHeader + "+ + a.gif|\r\n");
  ASSERT_NE(Load(dir.Join("c.txt")), nullptr);
  EXPECT_EQ(GetComment(0), nullptr);
}

TEST_F(ListFileTest, OverLongPartsAreCutAndTheLineStaysOneRecord) {
  std::string longText = "+   " + std::string(400, 'p');
  std::string longComment(200, 'c');
  // The entry part has 4 + 400 characters and the comment 200. Each is cut at its own limit and
  // its rest skipped: the bar past the cut still starts the comment, and the leftover makes no
  // record of its own, so b is entry 1.
  WriteTextFile(dir.Join("long.txt"), kHeader + longText + "|" + longComment + "\r\n+   b\r\n");
  ASSERT_NE(Load(dir.Join("long.txt")), nullptr);
  ASSERT_EQ(pictureList.count, 2);
  EXPECT_EQ(std::string(pictureList.entries[0]), longText.substr(0, kEntryTextMax));
  EXPECT_EQ(std::string(GetComment(0)), longComment.substr(0, kCommentMax));
  EXPECT_STREQ(pictureList.entries[1], "+   b");
}

// A list grows with its file: past its first arrays and past many pool blocks (long texts).
TEST_F(ListFileTest, EveryEntryLineIsKept) {
  // The null entry after the last one needs a slot as well, so an array of kListFirstSlots slots
  // holds one entry less. The first two rows stand on either side of that edge.
  struct Case {
    int lines;
    size_t pathLength;
  } cases[] = {{kListFirstSlots - 1, 8}, {kListFirstSlots, 8}, {25001, 8}, {3000, 246}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string content = kHeader;
    std::string last;
    for (int i = 0; i < c.lines; ++i) {
      std::string path = "/p/" + std::to_string(i);
      path.resize(c.pathLength, 'x');
      last = "+   " + path;
      content += last + (i % 7 == 0 ? "|c" + std::to_string(i) : "") + "\r\n";
    }
    WriteTextFile(dir.Join("big.txt"), content);
    ASSERT_NE(Load(dir.Join("big.txt")), nullptr);
    EXPECT_EQ(pictureList.count, c.lines);
    EXPECT_GT(pictureList.capacity, pictureList.count);
    EXPECT_EQ(pictureList.entries[c.lines - 1], last);
    EXPECT_EQ(pictureList.entries[c.lines], nullptr);
    // Every seventh line has a comment, and the division finds the last of them: for 25001 lines,
    // 25000 / 7 * 7 = 24997.
    EXPECT_STREQ(pictureList.comments[(c.lines - 1) / 7 * 7],
                 ("c" + std::to_string((c.lines - 1) / 7 * 7)).c_str());
    EXPECT_EQ(pictureList.cutFrom, 0);
  }
}

// Records that span the reader's blocks, line ends of every kind, a last line without one.
TEST_F(ListFileTest, RecordsAcrossBlocksAndLineEnds) {
  std::string content = kHeader;
  std::vector<std::string> expected;
  // Any run of CR and LF, in whatever order, ends one record; empty lines inside it are skipped.
  const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n\n", "\n\r"};
  for (int i = 0; i < 40000; ++i) {
    // The product has one to nine digits, so line lengths change and do not keep step with the
    // reader's blocks. The largest, 39999 * 7919 = 316752081, still fits an int.
    std::string text = "+ + /pictures/" + std::to_string(i * 7919) + ".gif";
    expected.push_back(text);
    content += text + ends[i % 5];
  }
  content += "+   /last.gif";
  expected.push_back("+   /last.gif");
  WriteTextFile(dir.Join("ends.txt"), content);
  ASSERT_NE(Load(dir.Join("ends.txt")), nullptr);
  EXPECT_EQ(ListTexts(), expected);
}

TEST_F(ListFileTest, MissingFileOrDirectoryLoadsNothing) {
  EXPECT_EQ(Load(dir.Join("missing.txt")), nullptr);
  EXPECT_EQ(Load(dir.path), nullptr);  // a directory opens but cannot be read
  EXPECT_EQ(pictureList.entries, nullptr);
}

// A FIFO nobody writes to would block the load, /dev/zero would never end: neither is read.
TEST_F(ListFileTest, FilesThatAreNotRegularAreRefused) {
  std::string fifo = dir.Join("fifo.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // /dev/null would merely read as empty; its refusal shows that the kind of file decides, not its
  // content.
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(pictureList.entries, nullptr);
  }
}

TEST_F(ListFileTest, SaveThatCannotReplaceReturnsZeroAndKeepsTheOldFile) {
  MakeList({"+   /p/a.gif"}, false);
  pictureList.dirty = true;
  MakeDirectory(dir.Join("taken"));
  EXPECT_EQ(SaveList(dir.Join("no/such/dir/list.txt").c_str(), pictureList.entries), 0);
  EXPECT_EQ(SaveList(dir.Join("taken").c_str(), pictureList.entries), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Join("taken")));
  EXPECT_EQ(SaveList("/dev/full", pictureList.entries), 0);
  EXPECT_TRUE(pictureList.dirty);

  // A disk that fills up while the new list is written: the old list stays whole.
  std::string path = dir.Join("list.txt");
  WriteTextFile(path, "old list");
  MakeList({"+   " + std::string(250, 'a'), "+   " + std::string(250, 'b')}, false);
  pictureList.dirty = true;
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, and SaveList can return 0.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  // The result is kept until the old limit is back, because the limit holds for the whole process
  // and not just for this save.
  int saved = SaveList(path.c_str(), pictureList.entries);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(pictureList.dirty);
  EXPECT_EQ(ReadTextFile(path), "old list");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "the new file was left behind";
}

TEST_F(ListFileTest, SaveOverReadOnlyFileFailsAndKeepsIt) {
  MakeList({"+   /p/a.gif"}, false);
  pictureList.dirty = true;
  std::string path = dir.Join("locked.txt");
  WriteTextFile(path, "old list");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // Renaming a new file over this one would need rights on the folder only, so the refusal has to
  // come from the old file's own mode. Root is not skipped here, unlike in the next test.
  EXPECT_EQ(SaveList(path.c_str(), pictureList.entries), 0);
  EXPECT_TRUE(pictureList.dirty);
  EXPECT_EQ(ReadTextFile(path), "old list");
  // Writable again: the same save goes through.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(SaveList(path.c_str(), pictureList.entries), 1);
  EXPECT_EQ(ReadTextFile(path), kHeader + "+   /p/a.gif\r\n");
}

// A folder the user may not write (no new file can be made beside the list): Save List and Export
// List write the file in place; a new file cannot be made there and says so. Needs an ordinary
// user's rights; the test suite runs it again as one.
TEST_F(ListFileTest, UnprivilegedSaveInAFolderThatMayNotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  MakeList({"+   /p/a.gif", " +  /p/b.gif"}, true);
  pictureList.current = 1;
  ASSERT_EQ(SetComment(1, "kept"), 1);
  pictureList.dirty = true;
  std::string list = dir.Join("list.txt"), exported = dir.Join("list.bat");
  WriteTextFile(list, "an old list that is longer than the new one will be, by far, surely");
  WriteTextFile(exported, "old");
  // Mode 0555 forbids new files in the folder but not writing to those already there, so both
  // overwrites can succeed while new.txt cannot be made. The results are checked after the mode is
  // back.
  chmod(dir.path.c_str(), 0555);
  int saved = SaveList(list.c_str(), pictureList.entries);
  // With both flags 0 each entry gets a line, without its tags or comment: the prefix, the path, a
  // blank and the suffix.
  int exportedOk = ExportList(exported.c_str(), pictureList.entries, 0, 0, "copy ", "x:");
  int created = SaveList(dir.Join("new.txt").c_str(), pictureList.entries);
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ReadTextFile(list), kHeader + "+   /p/a.gif\r\n +  /p/b.gif|kept\r\n");
  EXPECT_EQ(exportedOk, 1);
  EXPECT_EQ(ReadTextFile(exported), "copy /p/a.gif x:\r\ncopy /p/b.gif x:\r\n");
  EXPECT_EQ(created, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Join("new.txt")));
}

TEST_F(ListFileTest, SaveWithoutListWritesNothing) {
  // A null entry array means there is no list, so not even a file with the header alone may
  // appear.
  EXPECT_EQ(SaveList(dir.Join("x.txt").c_str(), nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Join("x.txt")));
}

}  // namespace

// A list file's text split where it lies must give the records that the block reader gives:
// the same parts, lengths and first characters, over texts with every kind of line end, bars,
// NUL bytes, over-long parts and a last line without its end.
#include "list/list_text.h"
#include "list/record_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Split {
  std::string text;
  std::string comment;
  char first;
  bool operator==(const Split& other) const {
    return text == other.text && comment == other.comment && first == other.first;
  }
};

std::ostream& operator<<(std::ostream& out, const Split& s) {
  return out << "{" << testing::PrintToString(s.text) << ", " << testing::PrintToString(s.comment)
             << ", " << static_cast<int>(s.first) << "}";
}

std::vector<Split> ByReader(const std::string& content, size_t blockSize) {
  std::vector<Split> records;
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return records;
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  RecordReader reader(file, blockSize);
  ListRecord record;
  while (reader.Next(&record))
    records.push_back({std::string(record.text, record.textLength),
                       std::string(record.comment, record.commentLength), record.first});
  std::fclose(file);
  return records;
}

std::vector<Split> InPlace(const std::string& content) {
  std::vector<Split> records;
  std::vector<char> text(content.begin(), content.end());
  text.push_back('#');  // the byte after the text, which a part's NUL may take
  char* at = text.data();
  char* end = at + content.size();
  TextRecord record;
  while (at < end) {
    SplitRecord(&at, end, &record);
    // Each part is a C string of its length where it lies.
    EXPECT_EQ(record.text[record.textLength], '\0');
    if (record.comment != nullptr) EXPECT_EQ(record.comment[record.commentLength], '\0');
    records.push_back(
        {std::string(record.text, record.textLength),
         record.comment != nullptr ? std::string(record.comment, record.commentLength) : "",
         record.first});
  }
  return records;
}

std::string Long(char c, size_t n) {
  return std::string(n, c);
}

const std::string kTexts[] = {
    "",
    "\r\n",
    "\n\n\r\nabc",
    ";DON'T\r\n;${TV_QX}\r\n;$FLAGS=4\r\n+ + /a.gif|beach\r\n    /b.bmp\r\n",
    "+   /a|b|c\r\n|only a comment\r\n+\r\n+ +\n\r\r\n/last",
    std::string("+ \0 /nul in the path|and after\r\n+   /p|com\0ment\r\n\0\r\n", 49),
    "+   /" + Long('p', 300) + "|" + Long('c', 100) + "\r\nnext\r\n",
    "+   /" + Long('p', 258) + "|" + Long('c', 79) + "\r\n" + Long('x', 263) + "\r\n" +
        Long('y', 264) + "|" + Long('z', 80),
    "no line end at all|but a comment",
};

TEST(ListText, SplitInPlaceGivesTheBlockReadersRecords) {
  for (const std::string& content : kTexts) {
    SCOPED_TRACE(testing::PrintToString(content));
    const std::vector<Split> expected = ByReader(content, 1 << 16);
    EXPECT_EQ(InPlace(content), expected);
    EXPECT_EQ(ByReader(content, 7), expected);  // the reader itself across blocks
  }
}

// Random texts of the characters that matter, long runs and short: the two agree on all of them.
TEST(ListText, SplitInPlaceAgreesOnRandomTexts) {
  std::mt19937 random(27);
  const char alphabet[] = {'a', 'b', ';', '|', '\r', '\n', '\0', ' ', '+'};
  for (int round = 0; round < 300; ++round) {
    std::string content;
    const int pieces = static_cast<int>(random() % 40);
    for (int p = 0; p < pieces; ++p) {
      const char c = alphabet[random() % sizeof alphabet];
      // Mostly single characters; now and then a run long enough to pass a part's room.
      content.append(random() % 8 == 0 ? random() % 400 : 1, c);
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(InPlace(content), ByReader(content, 1 + random() % 64));
  }
}

TEST(ListText, WideAndBytewiseMarkSearchesAgree) {
  std::mt19937 random(3);
  const char alphabet[] = {'a', '|', '\r', '\n', '\0', 'z', '\x80', '\xff'};
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 100, 'x');
    for (char& c : text)
      if (random() % 6 == 0) c = alphabet[random() % sizeof alphabet];
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* from = begin; from <= end; ++from)
      ASSERT_EQ(FindRecordMark(from, end), FindRecordMarkBytewise(from, end))
          << round << " from " << (from - begin);
  }
}

TEST(ListText, LineEndsAreCountedAnywhere) {
  // Long texts too, whose counts pass what a byte can hold.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += i % 3 == 0 ? "ab\r\n" : "\n";
  EXPECT_EQ(CountLineEnds(many.data(), many.size()), 20000u + 20000u / 3 + 1);
  for (size_t n = 0; n < 70; ++n) {
    std::string line(n, 'x');
    EXPECT_EQ(CountLineEnds(line.data(), n), 0u) << n;
    for (size_t at = 0; at < n; ++at) {
      std::string ends = line;
      ends[at] = '\r';
      ends[n - 1 - at] = '\n';
      const size_t expected = at == n - 1 - at ? 1 : 2;
      EXPECT_EQ(CountLineEnds(ends.data(), n), expected) << n << " at " << at;
      EXPECT_EQ(CountLineEnds(ends.data(), at), (n - 1 - at < at ? 1u : 0u))
          << n << " before " << at;
    }
  }
}

}  // namespace

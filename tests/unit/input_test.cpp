#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/KeyDecoder.h"
#include "console/MemoryConsole.h"
#include "console/StringInput.h"

namespace vm::test {
namespace {

struct KeyCase {
  std::string bytes;
  std::vector<int> keys;
};

TEST(KeyDecoderTest, BytesBecomeScanCodes) {
  const KeyCase cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {72, 80, 77, 75}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {72, 80, 77, 75}},
      {"abmpzq", {30, 48, 50, 25, 44, 16}},
      {"ABMPZQ", {30, 48, 50, 25, 44, 16}},
      {"1 \n", {0, 0, 0}},
      {"\x1b[1;5A", {72}},      // modifiers ignored
      {"\x1b[5~b", {0, 48}},    // unknown sequence swallowed whole
      {"\x1bxb", {0, 45, 48}},  // a lone Escape is a key of its own
      {"\x1b", {0}},
      {"\x1b[", {0}},
      {"\x03\x1a\x1b[A", {0, 0, 72}},  // Ctrl-C and Ctrl-Z are bytes like others in a stream
  };
  for (const KeyCase& c : cases) {
    MemoryConsole con(c.bytes);
    std::vector<int> got;
    for (int k = con.readKey(); k != key::EndOfInput; k = con.readKey()) got.push_back(k);
    EXPECT_EQ(got, c.keys) << c.bytes;
  }
}

// Ctrl-C and Ctrl-Z are keys wherever they come: an escape sequence they
// cut short ends there, as an unfinished one ends at a lone Escape.
TEST(KeyDecoderTest, CtrlCAndCtrlZCutAnEscapeSequenceShort) {
  const KeyCase cases[] = {
      {"\x03\x1a", {key::Interrupt, key::Suspend}},
      {"\x1b[\x03"
       "b",
       {key::Interrupt, key::B}},
      {"\x1b[1;5\x03"
       "b",
       {key::Interrupt, key::B}},
      {"\x1b[\x1a\x1b[A", {key::Suspend, key::Up}},
      {"\x1bO\x03", {key::Interrupt}},
      {"\x1bO\x1a", {key::Suspend}},
      {"\x1b\x03", {key::Unknown, key::Interrupt}},
  };
  for (const KeyCase& c : cases) {
    StringInput in(c.bytes, StringInput::Delivery::Typed);
    std::vector<int> got;
    for (int k = decodeKey(in); k != key::EndOfInput; k = decodeKey(in)) got.push_back(k);
    EXPECT_EQ(got, c.keys) << c.bytes;
  }
}

TEST(KeyDecoderTest, EveryLetterHasItsOwnScanCode) {
  std::set<int> codes;
  for (char ch = 'a'; ch <= 'z'; ++ch) codes.insert(letterScanCode(ch));
  EXPECT_EQ(codes.size(), 26u);
  EXPECT_EQ(codes.count(key::Unknown), 0u);
}

// One read of a script and what it gives: a number ('i'), a word ('w'),
// a character ('c', "end" at the end of input) or a key ('k', its scan
// code); "fails" where the read fails.
struct Read {
  char kind;
  std::string gives;
};

struct ReadScriptCase {
  const char* name;
  std::string stream;
  std::vector<Read> reads;
};

std::string readOne(MemoryConsole& con, char kind) {
  switch (kind) {
    case 'i': {
      int v = -99;
      if (con.answers().readInt(v)) return std::to_string(v);
      return v == -99 ? "fails" : "fails, yet changed the value";
    }
    case 'w': {
      std::string w;
      return con.answers().readWord(w) ? w : "fails";
    }
    case 'c': {
      const int c = con.answers().get();
      return c < 0 ? "end" : std::string(1, static_cast<char>(c));
    }
    default: return std::to_string(con.readKey());
  }
}

// Answers are read as formatted extraction reads them, a line at a time,
// through the same reader as the game's standard input.
TEST(LineReaderTest, ReadsOfAScript) {
  const ReadScriptCase cases[] = {
      {"extraction leaves the rest of the line",
       "  -5 rest\n42\n",
       {{'i', "-5"}, {'w', "rest"}, {'c', "\n"}, {'i', "42"}}},
      {"an integer skips line ends before its digits", "\n\n  7\n", {{'i', "7"}}},
      {"not a number fails and drops its line", "abc 5\n9\n", {{'i', "fails"}, {'i', "9"}}},
      {"a number beyond 32 bits fails", "2147483648\n-2147483648\n", {{'i', "fails"}, {'i', "-2147483648"}}},
      {"end of input fails every read", "", {{'i', "fails"}, {'w', "fails"}, {'c', "end"}}},
      {"answers never reach the keys", "1 2\nb", {{'i', "1"}, {'k', std::to_string(key::B)}, {'i', "2"}}},
  };
  for (const ReadScriptCase& c : cases) {
    MemoryConsole con(c.stream);
    for (size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_EQ(readOne(con, c.reads[i].kind), c.reads[i].gives) << c.name << ", read " << i + 1;
  }
}

// The in-memory console's answers go through the game's answer reader:
// a line keeps its first kAnswerLineBytes bytes, the rest is dropped.
TEST(LineReaderTest, AnAnswerLineKeepsItsStartOnly) {
  const std::string fits(kAnswerLineBytes, 'w');
  MemoryConsole con(fits + "w\n42\n");
  std::string word;
  ASSERT_TRUE(con.answers().readWord(word));
  EXPECT_EQ(word, fits);
  EXPECT_EQ(con.answers().get(), '\n');
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(v, 42);
}

// ---- Answer streams: line ends, blanks and signs ----

// Every item read from one stream in turn: a number, or nothing where the
// read fails.
struct AnswerStreamCase {
  std::string stream;
  std::vector<std::optional<int>> numbers;
};

TEST(LineReaderTest, NumbersAcrossCarriageReturnsTabsAndFeedsAndWithAPlusSign) {
  const AnswerStreamCase cases[] = {
      {"1\r\n2\r\n", {1, 2}},
      {"\r\n\r\n3\r\n", {3}},
      {"4\r5\n", {4, 5}},
      {"\t6\t7\t\n", {6, 7}},
      {"8\v9\n\v10\n", {8, 9, 10}},
      {"11\f12\n\f13\n", {11, 12, 13}},
      {" \t\v\f\r\n \t\v\f\r\n14", {14}},
      {"+15\n", {15}},
      {"\r\n+16\r\n-17\r\n", {16, -17}},
      {"+0 -0\n", {0, 0}},
      {"+2147483647\n", {2147483647}},
      {"+2147483648\n18\n", {std::nullopt, 18}},
      // A sign alone, or two, is no number: the read fails and drops its line.
      {"+\n19\n", {std::nullopt, 19}},
      {"+ 20\n21\n", {std::nullopt, 21}},
      {"+-22\n23\n", {std::nullopt, 23}},
      {"\r\n\t\v\f", {std::nullopt}},
  };
  for (const AnswerStreamCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stream));
    MemoryConsole con(c.stream);
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      int v = -99;
      const bool read = con.answers().readInt(v);
      EXPECT_EQ(read ? std::optional<int>(v) : std::nullopt, c.numbers[i]) << "read " << i + 1;
    }
  }
}

struct WordStreamCase {
  std::string stream;
  std::vector<std::string> words;
};

TEST(LineReaderTest, WordsEndAtCarriageReturnsTabsAndFeeds) {
  const WordStreamCase cases[] = {
      {"name\r\n", {"name"}},   {"\r\nname\r\nnext\r\n", {"name", "next"}},
      {"a\tb\n", {"a", "b"}},   {"\va\vb\n", {"a", "b"}},
      {"\fa\fb\n", {"a", "b"}}, {"+a -b\n", {"+a", "-b"}},
  };
  for (const WordStreamCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stream));
    MemoryConsole con(c.stream);
    std::vector<std::string> got;
    for (std::string w; got.size() < c.words.size() && con.answers().readWord(w);) got.push_back(w);
    EXPECT_EQ(got, c.words);
  }
}

// ---- end of answer streams ----

}  // namespace
}  // namespace vm::test

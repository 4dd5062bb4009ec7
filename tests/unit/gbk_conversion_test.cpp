#include <gtest/gtest.h>

#include <string>

#include "console/Gbk.h"

namespace vm::test {
namespace {

struct ConversionCase {
  const char* what;
  std::string in;
  std::string out;
};

// What a character that cannot be converted takes of the input is the same
// on every platform: these rows hold for any implementation of the
// conversion.
TEST(GbkConversionTest, Utf8ToGbkReplacesWhatGbkLacksWithOneQuestionMark) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ASCII", "abc 123", "abc 123"},
      {"ideographs", "勇者", "\xD3\xC2\xD5\xDF"},
      {"a character outside GBK, four bytes", "a😀b", "a?b"},
      {"a stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"a broken sequence takes the length its lead announces",
       "\xE5\x8B"
       "ab",
       "?b"},
      {"a sequence cut at the end", "a\xE5\x8B", "a?"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(gbk(c.in), c.out) << c.what;
}

TEST(GbkConversionTest, GbkToUtf8ReplacesWhatCannotBeReadWithOneQuestionMark) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ASCII", "abc 123", "abc 123"},
      {"ideographs", "\xD3\xC2\xD5\xDF", "勇者"},
      {"a well-formed pair without a character takes both bytes",
       "\xAA\xA1"
       "a",
       "?a"},
      {"a lead byte before a byte no pair ends in goes alone", "\x81 a", "? a"},
      {"0xFF",
       "a\xFF"
       "b",
       "a?b"},
      {"a pair cut at the end", "a\xD3", "a?"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(utf8(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace vm::test

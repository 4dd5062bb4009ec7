/*
 * Checks the GBK and UTF-8 converters, both std::string(std::string_view), from one table of
 * cases. Each case states how many input bytes an unconvertible character takes and expects a
 * single '?' in its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/Gbk.h"

namespace vm::test {
namespace {

using Convert = std::string (*)(std::string_view);

struct ConversionCase {
  const char* what;
  Convert convert;
  std::string in;
  std::string out;
};

// What a character that cannot be converted takes of the input is the same
// on every platform: these rows hold for any implementation of the
// conversion.
TEST(GbkConversionTest, WhatCannotBeConvertedBecomesOneQuestionMark) {
  // Plain function pointers let one table hold both directions, and comparing the pointer labels
  // each failure.
  const Convert toGbk = gbk;
  const Convert toUtf8 = utf8;
  // A broken UTF-8 lead that announces three bytes swallows the 'a' after it, leaving "?b". A GBK
  // lead 0x81 before a space is taken alone, so the space survives. A well-formed pair that maps
  // to no character takes both bytes.
  const ConversionCase cases[] = {
      {"empty", toGbk, "", ""},
      {"ASCII", toGbk, "abc 123", "abc 123"},
      {"ideographs", toGbk, "勇者", "\xD3\xC2\xD5\xDF"},
      {"the euro sign, the one single byte beyond ASCII", toGbk, "a€", "a\x80"},
      {"a character outside GBK, four bytes", toGbk, "a😀b", "a?b"},
      {"a stray continuation byte", toGbk,
       "a\x80"
       "b",
       "a?b"},
      {"a broken sequence takes the length its lead announces", toGbk,
       "\xE5\x8B"
       "ab",
       "?b"},
      {"a sequence cut at the end", toGbk, "a\xE5\x8B", "a?"},

      {"empty", toUtf8, "", ""},
      {"ASCII", toUtf8, "abc 123", "abc 123"},
      {"ideographs", toUtf8, "\xD3\xC2\xD5\xDF", "勇者"},
      {"the euro sign", toUtf8, "a\x80", "a€"},
      {"a well-formed pair without a character takes both bytes", toUtf8,
       "\xAA\xA1"
       "a",
       "?a"},
      {"a lead byte before a byte no pair ends in goes alone", toUtf8, "\x81 a", "? a"},
      {"0xFF", toUtf8,
       "a\xFF"
       "b",
       "a?b"},
      {"a pair cut at the end", toUtf8, "a\xD3", "a?"},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(c.convert(c.in), c.out) << (c.convert == toGbk ? "to GBK: " : "to UTF-8: ") << c.what;
  }
}

}  // namespace
}  // namespace vm::test

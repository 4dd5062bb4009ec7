/*
 * Checks how the message layer picks a language from a locale name, selects one text of a
 * bilingual pair, fills "{}" gaps with values in order, and says a message in a player's language
 * and terminal encoding.
 */
#include "text/Messages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace vm::test {
namespace {

struct LocaleCase {
  const char* locale;
  Language language;
};

TEST(MessagesTest, ChineseOnlyUnderAZhLocale) {
  // Every tested name beginning with "zh" gives Chinese. A lone "z", an empty name, C, C.UTF-8 and
  // POSIX give English.
  const LocaleCase cases[] = {
      {"zh_CN.UTF-8", Language::Chinese}, {"zh_CN.GBK", Language::Chinese}, {"zh_TW", Language::Chinese},
      {"zh", Language::Chinese},          {"C", Language::English},         {"C.UTF-8", Language::English},
      {"en_GB.UTF-8", Language::English}, {"", Language::English},          {"z", Language::English},
      {"POSIX", Language::English},
  };
  for (const LocaleCase& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(MessagesTest, ABilingualMessageGivesTheTextOfEachLanguage) {
  const Bilingual m{"too small", "太小"};
  EXPECT_EQ(m.in(Language::English), "too small");
  EXPECT_EQ(m.in(Language::Chinese), "太小");
}

struct FillCase {
  const char* text;
  std::initializer_list<std::string_view> values;
  const char* filled;
};

TEST(MessagesTest, ValuesFillTheGapsInOrder) {
  // Gaps are filled left to right. Gaps left over stay "{}", and values left over are ignored. A
  // value that itself holds "{}" is not filled again, and "{x}" is not a gap.
  const FillCase cases[] = {
      {"{} by {}", {"122", "43"}, "122 by 43"},
      {"{}{}", {"a", "b"}, "ab"},
      {"no gaps", {"x"}, "no gaps"},
      {"more gaps {} {}", {"1"}, "more gaps 1 {}"},
      {"{} braces {x} stay", {"1"}, "1 braces {x} stay"},
      {"a value with a gap: {}", {"{}"}, "a value with a gap: {}"},
      {"至少 {} 列", {"122"}, "至少 122 列"},
      {"", {}, ""},
  };
  for (const FillCase& c : cases) EXPECT_EQ(fillIn(c.text, c.values), c.filled) << c.text;
}

TEST(MessagesTest, AMessageIsSaidInTheLanguageAndEncodingOfThePlayer) {
  const Bilingual m{"{} columns", "{} 列"};
  struct Case {
    MessageLocale locale;
    std::string said;
  };
  const Case cases[] = {
      {{Language::English, TerminalEncoding::Utf8}, "80 columns"},
      {{Language::English, TerminalEncoding::Gbk}, "80 columns"},
      {{Language::Chinese, TerminalEncoding::Utf8}, "80 列"},
      {{Language::Chinese, TerminalEncoding::Gbk}, "80 \xC1\xD0"},
  };
  // The English text comes out the same under both encodings, while the Chinese text is given as
  // GBK bytes under a GBK terminal.
  for (const Case& c : cases) EXPECT_EQ(c.locale.say(m, {"80"}), c.said);
}

}  // namespace
}  // namespace vm::test

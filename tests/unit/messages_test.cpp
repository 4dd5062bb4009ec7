#include "console/Messages.h"

#include <gtest/gtest.h>

namespace vm::test {
namespace {

struct LocaleCase {
  const char* locale;
  Language language;
};

TEST(MessagesTest, ChineseOnlyUnderAZhLocale) {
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

}  // namespace
}  // namespace vm::test

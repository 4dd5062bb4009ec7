// The name --set-name writes: converted from the locale's character set to
// GBK, refused when it is not one word of GBK, and cut to what the panel
// shows, never through a character.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/SetName.h"
#include "console/Gbk.h"
#include "console/TerminalText.h"
#include "screens/StatusPanel.h"

namespace vm::test {
namespace {

TEST(PanelNameTest, KeepsAtMostNineCellsAndNoHalfCharacter) {
  struct Case {
    const char* name;  // UTF-8
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"hero", "hero"},
      {"abcdefghi", "abcdefghi"},
      {"abcdefghijk", "abcdefghi"},
      {"勇者", "勇者"},
      {"勇者勇者", "勇者勇者"},    // 8 cells
      {"勇者勇者勇", "勇者勇者"},  // a fifth character would end on cell 10
      {"a勇者勇者", "a勇者勇者"},  // 9 cells
      {"ab勇者勇者", "ab勇者勇"},  // the last character would be cut in two
      {"abcdefgh勇", "abcdefgh"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8(panelName(gbk(c.name))), c.shown) << c.name;
}

struct NameCase {
  const char* label;
  std::string typed;
  Charset charset;
  std::optional<std::string> written;  // GBK; none: refused
  bool clipped;
  bool blank;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class NameArgumentTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameArgumentTest, ConvertsClipsOrRefuses) {
  const NameCase& c = GetParam();
  const NameResult r = nameFromArgument(c.typed, c.charset);
  EXPECT_EQ(r.gbk, c.written);
  EXPECT_EQ(r.clipped, c.clipped);
  EXPECT_EQ(r.blank, c.blank);
}

const std::string kHeroGbk = "\xD3\xC2\xD5\xDF";  // 勇者

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, NameArgumentTest, ::testing::Values(
    NameCase{"Ascii", "hero", Charset::Utf8, "hero", false, false},
    NameCase{"ChineseFromUtf8", "勇者", Charset::Utf8, kHeroGbk, false, false},
    NameCase{"ChineseFromGbk", kHeroGbk, Charset::Gbk, kHeroGbk, false, false},
    NameCase{"ClippedFromUtf8", "勇者勇者勇者", Charset::Utf8, kHeroGbk + kHeroGbk, true, false},
    NameCase{"ClippedAscii", "abcdefghijkl", Charset::Gbk, "abcdefghi", true, false},
    NameCase{"Empty", "", Charset::Utf8, std::nullopt, false, true},
    NameCase{"Space", "two words", Charset::Utf8, std::nullopt, false, true},
    NameCase{"Tab", "a\tb", Charset::Utf8, std::nullopt, false, true},
    NameCase{"LineEnd", "a\n", Charset::Gbk, std::nullopt, false, true},
    NameCase{"NotInGbk", "😀", Charset::Utf8, std::nullopt, false, false},
    NameCase{"PartlyNotInGbk", "勇😀", Charset::Utf8, std::nullopt, false, false},
    NameCase{"NotUtf8", "\xD3\xC2", Charset::Utf8, std::nullopt, false, false},
    NameCase{"QuestionMarkIsAName", "why?", Charset::Utf8, "why?", false, false},
    NameCase{"NotGbk", "\xFF\xFE", Charset::Gbk, std::nullopt, false, false},
    NameCase{"GbkCutOff", "a\xD3", Charset::Gbk, std::nullopt, false, false},
    NameCase{"ControlByte", "a\x01" "b", Charset::Utf8, std::nullopt, false, false}));
// clang-format on

TEST(CharsetOfLocaleTest, GbkOnlyWhereTheLocaleSaysSo) {
  struct Case {
    const char* locale;
    Charset charset;
  };
  const Case cases[] = {
      {"zh_CN.GBK", Charset::Gbk},
      {"zh_CN.gbk", Charset::Gbk},
      {"zh_CN.GB2312", Charset::Gbk},
      {"zh_CN.gb18030", Charset::Gbk},
      {"zh_CN.euc-cn", Charset::Gbk},
      {"zh_CN.GBK@stroke", Charset::Gbk},
      {"zh_CN.UTF-8", Charset::Utf8},
      {"zh_CN", Charset::Utf8},
      {"C", Charset::Utf8},
      {"", Charset::Utf8},
      {"en_US.UTF-8@euro", Charset::Utf8},
      {"zh_TW.Big5", Charset::Utf8},
  };
  for (const Case& c : cases) EXPECT_EQ(charsetOfLocale(c.locale), c.charset) << c.locale;
}

TEST(TerminalTextTest, IsUtf8) {
  EXPECT_EQ(terminalTextOfGbk(kHeroGbk + " 1"), "勇者 1");
  EXPECT_EQ(terminalTextOfUtf8("勇者"), "勇者");
}

}  // namespace
}  // namespace vm::test

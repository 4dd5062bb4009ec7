// The name --set-name writes: converted from the terminal's encoding to
// GBK, refused when it is not one word of GBK, and cut to what the panel
// shows, never through a character.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/SetName.h"
#include "screens/StatusPanel.h"
#include "text/Gbk.h"
#include "text/TerminalEncoding.h"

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
  for (const Case& c : cases) EXPECT_EQ(utf8(shownName(gbk(c.name))), c.shown) << c.name;
}

struct NameCase {
  const char* label;
  std::string typed;
  TerminalEncoding encoding;
  std::optional<std::string> written;  // GBK; none: refused
  bool clipped;
  bool blank;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class NameArgumentTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameArgumentTest, ConvertsClipsOrRefuses) {
  const NameCase& c = GetParam();
  const NameResult r = nameFromArgument(c.typed, c.encoding);
  EXPECT_EQ(r.gbk, c.written);
  EXPECT_EQ(r.clipped, c.clipped);
  EXPECT_EQ(r.blank, c.blank);
}

const std::string kHeroGbk = "\xD3\xC2\xD5\xDF";  // 勇者

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, NameArgumentTest, ::testing::Values(
    NameCase{"Ascii", "hero", TerminalEncoding::Utf8, "hero", false, false},
    NameCase{"ChineseFromUtf8", "勇者", TerminalEncoding::Utf8, kHeroGbk, false, false},
    NameCase{"ChineseFromGbk", kHeroGbk, TerminalEncoding::Gbk, kHeroGbk, false, false},
    NameCase{"ClippedFromUtf8", "勇者勇者勇者", TerminalEncoding::Utf8, kHeroGbk + kHeroGbk, true, false},
    NameCase{"ClippedAscii", "abcdefghijkl", TerminalEncoding::Gbk, "abcdefghi", true, false},
    NameCase{"Empty", "", TerminalEncoding::Utf8, std::nullopt, false, true},
    NameCase{"Space", "two words", TerminalEncoding::Utf8, std::nullopt, false, true},
    NameCase{"Tab", "a\tb", TerminalEncoding::Utf8, std::nullopt, false, true},
    NameCase{"LineEnd", "a\n", TerminalEncoding::Gbk, std::nullopt, false, true},
    NameCase{"NotInGbk", "😀", TerminalEncoding::Utf8, std::nullopt, false, false},
    NameCase{"PartlyNotInGbk", "勇😀", TerminalEncoding::Utf8, std::nullopt, false, false},
    NameCase{"NotUtf8", "\xD3\xC2", TerminalEncoding::Utf8, std::nullopt, false, false},
    NameCase{"QuestionMarkIsAName", "why?", TerminalEncoding::Utf8, "why?", false, false},
    NameCase{"NotGbk", "\xFF\xFE", TerminalEncoding::Gbk, std::nullopt, false, false},
    NameCase{"GbkCutOff", "a\xD3", TerminalEncoding::Gbk, std::nullopt, false, false},
    NameCase{"ControlByte", "a\x01" "b", TerminalEncoding::Utf8, std::nullopt, false, false},
    // Converted, the euro sign is the byte 0x80, which the panel shows as "?".
    NameCase{"EuroSign", "a€", TerminalEncoding::Utf8, std::nullopt, false, false},
    NameCase{"Byte80", "a\x80", TerminalEncoding::Gbk, std::nullopt, false, false},
    NameCase{"ByteFF", "a\xFF", TerminalEncoding::Gbk, std::nullopt, false, false}));
// clang-format on

TEST(GbkInEncodingTest, IsTheGameTextAsTheTerminalTakesIt) {
  EXPECT_EQ(gbkInEncoding(kHeroGbk + " 1", TerminalEncoding::Utf8), "勇者 1");
  EXPECT_EQ(gbkInEncoding(kHeroGbk + " 1", TerminalEncoding::Gbk), kHeroGbk + " 1");
}

}  // namespace
}  // namespace vm::test

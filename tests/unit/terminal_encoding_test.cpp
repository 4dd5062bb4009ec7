/*
 * Checks how the terminal encoding is picked and applied. encodingOfCodeset maps a codeset name to
 * UTF-8 or GBK, and encodingOfOption parses the --encoding value. chooseEncoding lets a given
 * option override the codeset, and inEncoding converts UTF-8 text for output. Each table test
 * streams the input row with a failed check, so the failing row is named in the report.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/Messages.h"
#include "text/TerminalEncoding.h"

namespace vm::test {
namespace {

constexpr TerminalEncoding kUtf8 = TerminalEncoding::Utf8;
constexpr TerminalEncoding kGbk = TerminalEncoding::Gbk;

struct CodesetCase {
  const char* codeset;  // as the C library (or a locale name) reports it
  TerminalEncoding encoding;
};

TEST(TerminalEncodingTest, TheChineseNationalCharacterSetsTakeGbkInAnySpelling) {
  // Every GB-family spelling maps to GBK, in either case and with a hyphen, an underscore or
  // neither. Anything else falls back to UTF-8: the empty name, near misses such as GB and GBKX,
  // and other Chinese or non-Chinese codesets.
  const CodesetCase cases[] = {
      {"GBK", kGbk},     {"gbk", kGbk},     {"GB2312", kGbk}, {"gb2312", kGbk}, {"GB18030", kGbk},
      {"gb18030", kGbk}, {"EUC-CN", kGbk},  {"euccn", kGbk},  {"EUC_CN", kGbk}, {"CP936", kGbk},
      {"UTF-8", kUtf8},  {"utf8", kUtf8},   {"", kUtf8},      {"C", kUtf8},     {"ANSI_X3.4-1968", kUtf8},
      {"BIG5", kUtf8},   {"EUC-TW", kUtf8}, {"GB", kUtf8},    {"GBKX", kUtf8},  {"ISO-8859-1", kUtf8},
      {"EUC-JP", kUtf8},
  };
  for (const CodesetCase& c : cases) EXPECT_EQ(encodingOfCodeset(c.codeset), c.encoding) << c.codeset;
}

struct OptionCase {
  const char* value;  // of --encoding
  std::optional<TerminalEncoding> encoding;
};

TEST(TerminalEncodingTest, TheOptionTakesUtf8AndGbkOnly) {
  // Only case is ignored. gb2312 is refused here although the codeset test maps it to GBK, and a
  // trailing blank makes gbk unknown.
  const OptionCase cases[] = {
      {"utf-8", kUtf8},
      {"UTF-8", kUtf8},
      {"utf8", kUtf8},
      {"gbk", kGbk},
      {"GBK", kGbk},
      {"", std::nullopt},
      {"gb2312", std::nullopt},
      {"latin1", std::nullopt},
      {"utf-16", std::nullopt},
      {"gbk ", std::nullopt},
  };
  for (const OptionCase& c : cases) EXPECT_EQ(encodingOfOption(c.value), c.encoding) << c.value;
}

struct ChoiceCase {
  std::optional<TerminalEncoding> option;
  const char* codeset;
  TerminalEncoding chosen;
};

TEST(TerminalEncodingTest, TheOptionWinsOverTheLocale) {
  // With no option the codeset decides, so an empty codeset gives UTF-8. A given option is used
  // even when the codeset names the other encoding.
  const ChoiceCase cases[] = {
      {std::nullopt, "GBK", kGbk}, {std::nullopt, "UTF-8", kUtf8}, {std::nullopt, "", kUtf8},
      {kUtf8, "GB18030", kUtf8},   {kGbk, "UTF-8", kGbk},          {kGbk, "", kGbk},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(chooseEncoding(c.option, c.codeset), c.chosen)
        << c.codeset << (c.option ? (*c.option == kGbk ? " gbk" : " utf-8") : " no option");
  }
}

TEST(TerminalEncodingTest, TextGoesOutInTheTerminalsEncoding) {
  // The ASCII around the Chinese text passes through unchanged in both encodings. Only the Chinese
  // characters turn into the GBK bytes expected here.
  EXPECT_EQ(inEncoding("-[蓝名] ok", kGbk), "-[\xC0\xB6\xC3\xFB] ok");
  EXPECT_EQ(inEncoding("-[蓝名] ok", kUtf8), "-[蓝名] ok");
}

}  // namespace
}  // namespace vm::test

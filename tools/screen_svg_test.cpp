// The SVG picture of a screen: every character at its own column, wide
// characters over two, runs of background, the game's colours, and text
// that XML would misread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenSvg.h"
#include "support/Emulator.h"

namespace vm::tools {
namespace {

// Each case's bytes go through the emulator, and each part must occur somewhere in the resulting
// SVG; parts are substrings, so a case checks only what it names.
struct SvgCase {
  const char* label;
  std::string bytes;               // what the game wrote
  std::vector<std::string> parts;  // each must be in the picture
};

// Expected positions follow the default layout: x is the column times 9 and y the row times 18
// plus 14; e.g. ESC[1;10H puts c at column 9, x 81, and ESC[3;2H puts z on row 2, y 50.
const SvgCase kCases[] = {
    {"CharactersSitAtTheirColumns",
     "ab\x1b[1;10Hcd",
     {"<text y=\"14\" fill=\"#e5e5e5\"><tspan x=\"0\">a</tspan><tspan x=\"9\">b</tspan><tspan x=\"81\">c</tspan><tspan "
      "x=\"90\">d</tspan></text>"}},
    {"AChineseCharacterFillsTwoColumns",
     "\xe4\xb8\xad\xe6\x96\x87x",
     {"<tspan x=\"0\">\xe4\xb8\xad</tspan><tspan x=\"18\">\xe6\x96\x87</tspan><tspan x=\"36\">x</tspan>"}},
    {"OneTextPerColourOnARow",
     "\x1b[34ma\x1b[91mb\x1b[34mc",
     {"<text y=\"14\" fill=\"#3a5cff\"><tspan x=\"0\">a</tspan><tspan x=\"18\">c</tspan></text>",
      "<text y=\"14\" fill=\"#ff0000\"><tspan x=\"9\">b</tspan></text>"}},
    {"RowsGoDownByTheCellHeight", "\x1b[3;2Hz", {"<text y=\"50\" fill=\"#e5e5e5\"><tspan x=\"9\">z</tspan></text>"}},
    {"BackgroundRunsAreRectangles",
     "\x1b[2;3H\x1b[37;44m  x\x1b[0m",
     {"<rect x=\"18\" y=\"18\" width=\"27\" height=\"18\" fill=\"#3a5cff\"/>"}},
    {"MarkupCharactersAreEscaped",
     "&<>\"'",
     {">&amp;</tspan><tspan x=\"9\">&lt;</tspan><tspan x=\"18\">&gt;</tspan><tspan x=\"27\">&quot;</tspan><tspan "
      "x=\"36\">&apos;</tspan></text>"}},
    {"FontsIncludeCjkAndMonospace",
     "a",
     {"font-family=\"'DejaVu Sans Mono', 'Noto Sans Mono CJK SC'", "monospace\" font-size=\"15\""}},
};

// Lets gtest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.label; }

class SvgCases : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgCases, PictureHoldsWhatTheScreenShows) {
  const std::string svg = svgOf(vm::test::emulate(GetParam().bytes));
  for (const std::string& part : GetParam().parts)
    EXPECT_NE(svg.find(part), std::string::npos) << part << " in\n" << svg;
}

// The label also becomes the test's name, so each must be unique and usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Svg, SvgCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The picture ends with the last row that shows a character or a background
// other than its own black.
struct HeightCase {
  const char* label;
  std::string bytes;
  int rowsShown;
};

// rowsShown is the 1-based number of the last row drawn: ESC[5;1H writes on the fifth row, giving
// five rows of 18 pixels, a height of 90.
const HeightCase kHeightCases[] = {
    {"BlankRowsBelowTheLastDrawnOneAreLeftOut", "\x1b[5;1Hx", 5},
    {"BlackBackgroundIsThePicturesOwn", "\x1b[40m\x1b[2J\x1b[3;1Hx", 3},
    {"ARowOfColouredBackgroundAloneCounts", "\x1b[7;1H\x1b[41m\x1b[K\x1b[0m", 7},
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.label; }

class SvgHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SvgHeight, PictureEndsWithTheLastRowThatShowsSomething) {
  const std::string svg = svgOf(vm::test::emulate(GetParam().bytes));
  // The expected width 1098 is 122 columns times 9, the emulated screen's width in the default
  // layout.
  const std::string height = std::to_string(GetParam().rowsShown * 18);
  // Requiring the match at position 0 makes the header the very start of the picture.
  EXPECT_EQ(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1098\" height=\"" + height +
                     "\" viewBox=\"0 0 1098 " + height + "\">"),
            0u)
      << svg;
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgHeight, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Clearing with a black background paints every cell, yet no cell rectangle may appear, since
// black is the picture's own colour.
TEST(Svg, BlackBackgroundDrawsNoRectangle) {
  const std::string svg = svgOf(vm::test::emulate("\x1b[40m\x1b[2J\x1b[3;1Hx"));
  EXPECT_EQ(svg.find("<rect x="), std::string::npos) << svg;
}

// The two leading spaces put the Chinese character at column 2, x 18; the blanks and the
// character's second cell must add no span, leaving a single text element.
TEST(Svg, BlanksAndSecondHalvesDrawNoCharacter) {
  const std::string svg = svgOf(vm::test::emulate("  \xe4\xb8\xad  "));
  EXPECT_NE(svg.find("><tspan x=\"18\">\xe4\xb8\xad</tspan></text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<text", svg.find("<text") + 1), std::string::npos) << "one text element:\n" << svg;
}

}  // namespace
}  // namespace vm::tools

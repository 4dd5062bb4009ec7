// The page's terminal (platform/web/PageTerminal) against the terminal
// emulator: after every recorded run's output it shows what a terminal
// shows, cell for cell, with each character beyond ASCII in two cells; and
// it hands the page only the cells that changed.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "golden/RunCorpus.h"
#include "platform/web/PageTerminal.h"
#include "support/Emulator.h"
#include "support/TestFiles.h"

#ifndef VELLMARCH_GOLDEN_DIR
#error "VELLMARCH_GOLDEN_DIR must name tests/golden/expected"
#endif

namespace vm::test {
namespace {

using platform::web::PageTerminal;
using Kind = PageTerminal::Kind;

// Encodes a code point below 0x10000 in one to three UTF-8 bytes; U+25A0 (■) gives E2 96 A0.
std::string utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// SGR 1 (red) becomes console 4, SGR 9 (bright red) 4 + 8 = 12; a negative index is the default
// colour and takes `fallback`.
int consoleColour(int sgrIndex, int fallback) {
  static constexpr int kConsoleOfSgr[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return sgrIndex < 0 ? fallback : kConsoleOfSgr[sgrIndex & 7] + (sgrIndex >= 8 ? 8 : 0);
}

// One test for each recorded run of the corpus.
class RecordedRun : public testing::TestWithParam<CorpusRun> {};

// The emulator gives ■ and — one cell, after which the renderer erased the
// next one; the page gives every such character two.
TEST_P(RecordedRun, EndsShowingWhatATerminalShows) {
  const std::string out = readFile(std::string(VELLMARCH_GOLDEN_DIR) + "/" + GetParam().name + ".out");
  PageTerminal page;
  page.feed(out);
  const EmulatedScreen want = emulate(out);
  // The emulator's `at` takes column then row, the page's row then column.
  for (int r = 0; r < page.rows(); ++r) {
    for (int c = 0; c < page.cols(); ++c) {
      const EmulatedCell& w = want.at(c, r);
      const PageTerminal::Cell& got = page.at(r, c);
      const std::string where = "row " + std::to_string(r) + ", column " + std::to_string(c);
      // A Second cell is the right half of a two-cell character; there the emulator must show
      // nothing or a blank.
      if (got.kind == Kind::Second) {
        EXPECT_TRUE(w.width == 0 || w.ch.empty() || w.ch == " ") << where;
        continue;
      }
      // An empty emulator cell stands for a blank.
      EXPECT_EQ(utf8Of(got.ch), w.ch.empty() ? " " : w.ch) << where;
      EXPECT_EQ(got.fg, consoleColour(w.fg, 7)) << where;
      EXPECT_EQ(got.bg, consoleColour(w.bg, 0)) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RecordedRun, testing::ValuesIn(corpusRuns()),
                         [](const testing::TestParamInfo<CorpusRun>& info) {
                           std::string name;
                           // Test names may hold no '-', so each one becomes '_'.
                           for (char c : info.param.name) name += (c == '-') ? '_' : c;
                           return name;
                         });

struct Case {
  const char* name;
  std::string before;  // fed first, its changes taken
  std::string bytes;
  // The page is 122 cells wide, so row 2, column 119 is 2 * 122 + 119 = 363.
  std::set<int> changed;  // row * 122 + col
};

class Changes : public testing::TestWithParam<Case> {};

TEST_P(Changes, AreTheCellsThatDiffer) {
  PageTerminal page;
  page.feed(GetParam().before);
  // The changes of `before` are dropped so only those of `bytes` are checked.
  static_cast<void>(page.takeChanges());
  page.feed(GetParam().bytes);
  const std::vector<int> changes = page.takeChanges();
  EXPECT_EQ(std::set<int>(changes.begin(), changes.end()), GetParam().changed);
  // The set hides duplicates; comparing the sizes catches a cell reported twice.
  EXPECT_EQ(changes.size(), GetParam().changed.size()) << "each cell once";
}

INSTANTIATE_TEST_SUITE_P(
    PageTerminal, Changes,
    testing::Values(Case{"OneCell", "", "\x1b[2;3Hx", {1 * 122 + 2}},
                    Case{"TheSameTextAgainIsNoChange", "\x1b[1;1Hab", "\x1b[1;1Hab", {}},
                    Case{"AColourIsAChange", "\x1b[1;1Hab", "\x1b[1;1H\x1b[31mab", {0, 1}},
                    Case{"AWideCharacterIsTwoCells", "", "\x1b[1;5H\xe2\x96\xa0", {4, 5}},
                    Case{"OverwritingHalfOfOneBlanksTheOther", "\x1b[1;5H\xe6\x88\x91", "\x1b[1;6Hx", {4, 5}},
                    Case{"ACellWrittenTwiceIsOneChange", "", "\x1b[1;1Hx\x1b[1;1Hy", {0}},
                    Case{"AnEraseOfBlanksIsNoChange", "", "\x1b[2J\x1b[K", {}},
                    Case{"AnEraseInAnotherBackground",
                         "",
                         "\x1b[3;120H\x1b[44m\x1b[K",
                         {2 * 122 + 119, 2 * 122 + 120, 2 * 122 + 121}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PageTerminal, WrapsOnlyAtTheNextCharacter) {
  PageTerminal page;
  // The cursor is put on the last column, 121: 'a' fills it and only 'b' moves on to the next row.
  page.feed("\x1b[1;122Hab");
  EXPECT_EQ(page.at(0, 121).ch, U'a');
  EXPECT_EQ(page.at(1, 0).ch, U'b');
}

TEST(PageTerminal, AWideCharacterThatDoesNotFitGoesToTheNextRow) {
  PageTerminal page;
  // A two-cell character on the last column has no room for its second cell, so column 121 stays
  // blank and it fills columns 0 and 1 of row 1.
  page.feed("\x1b[1;122H\xe6\x88\x91");
  EXPECT_EQ(page.at(0, 121).ch, U' ');
  EXPECT_EQ(page.at(1, 0).ch, U'我');
  EXPECT_EQ(page.at(1, 1).kind, Kind::Second);
}

}  // namespace
}  // namespace vm::test

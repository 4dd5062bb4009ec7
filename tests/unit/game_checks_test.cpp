/*
 * Tests a console that records writes leaving the 61-row, 122-column screen, and tests brokenRule,
 * which checks a Game and its console and returns a message naming the first rule broken or an
 * empty string. runChecked feeds a Session its scripted keys one at a time and checks the rules
 * after each. It stops at the first broken rule and reports the rule, the number of keys read and
 * the ending. The last test plays the same script through runChecked and through runGame and
 * expects identical screens and state.
 */
#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "support/GameChecks.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

struct WriteCase {
  const char* what;
  int row;
  int col;
  std::string text;
  bool stray;
};

TEST(CheckingConsoleTest, NotesTheFirstWriteThatLeavesTheScreen) {
  // Columns run 0 to 121 and rows 0 to 60. 22 characters from column 100 end at 121, but from
  // column 101 they pass it. A double-byte character needs columns 121 and 122. A line end on row
  // 60 would scroll, and an empty write is never stray, even off the screen.
  const WriteCase cases[] = {
      {"up to the last column", 5, 100, std::string(22, 'x'), false},
      {"one cell past the last column", 5, 101, std::string(22, 'x'), true},
      {"a double-byte character in the last column", 5, 121, "\xB0\xA1", true},
      {"a full row, then a line end", 5, 0, std::string(122, 'x') + "\n", false},
      {"a line end on the last row", 60, 0, "x\n", true},
      {"a line end on the row before it", 59, 0, "x\n", false},
      {"from a row below the screen", 61, 0, "x", true},
      {"from a negative column", 3, -1, "x", true},
      {"nothing, off the screen", 70, 0, "", false},
  };
  for (const WriteCase& c : cases) {
    CheckingConsole con;
    con.writeAt(c.row, c.col, c.text);
    EXPECT_EQ(!con.strayWrite().empty(), c.stray) << c.what << ": " << con.strayWrite();
  }
}

// 12 characters fill row 59 from column 110 to 121, and the print then wraps onto row 60 without
// scrolling. A further double-byte print on row 60 has no room left and is noted.
TEST(CheckingConsoleTest, LetsTheOutputStreamWrapButNotScroll) {
  CheckingConsole con;
  con.writeAt(59, 110, std::string(12, 'x'));
  con.print(std::string(120, 'y') + "\xB0\xA1");
  EXPECT_EQ(con.strayWrite(), "");
  EXPECT_EQ(con.screen().row(), 60);
  con.print("\xB0\xA1");
  EXPECT_EQ(con.strayWrite(),
            "text \"\xE5\x95\x8A\" written at (60, 121) goes below the last row and scrolls the screen");
}

// A game started and shown as the loop shows it before its first key.
class BrokenRuleTest : public ::testing::Test {
 protected:
  // One loop pass after startUp leaves the screen as the loop shows it before the first key. The
  // members are declared in dependency order: archive uses dir, and s uses g, con and archive.
  BrokenRuleTest() {
    startUp(s);
    loopPass(s);
  }
  TempDir dir;
  Game g;
  CheckingConsole con;
  Archive archive{dir.path()};
  Session s{{g, con}, archive, [] { return 3u; }};
};

TEST_F(BrokenRuleTest, AFreshStartKeepsEveryRule) { EXPECT_EQ(brokenRule(g, con, Ending::Running), ""); }

// (37, 4) is off the grid. The item count is accepted up to 100, and -1 and 101 are both named.
TEST_F(BrokenRuleTest, NamesThePlayerOffTheGridAndItemCountsOutOfRange) {
  g.player = {37, 4};
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "the player off the grid at (37, 4)");
  g.player = {1, 20};
  for (int count : {-1, 101}) {
    g.itemCount = count;
    EXPECT_EQ(brokenRule(g, con, Ending::Running), "item count " + std::to_string(count));
  }
  g.itemCount = 100;
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "");
}

// A write on the notice row kRows is not a mark on the map, but column 119 of row 0 is. Such a
// mark is ignored after game over, with help open or with the inventory open.
TEST_F(BrokenRuleTest, AMarkBeyondTheMapCountsOnlyWhileTheMapIsShown) {
  con.writeAt(kRows, 0, "notice");  // the notice row under the map
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "");
  con.writeAt(0, 119, "x");
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "a mark beyond the map at (0, 119)");
  EXPECT_EQ(brokenRule(g, con, Ending::GameOver), "");
  g.helpOpen = true;
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "");
  g.helpOpen = false;
  g.inventoryOpen = true;
  EXPECT_EQ(brokenRule(g, con, Ending::Running), "");
}

// Draws a mark below the map when it hands out its third key.
class MarkingConsole : public CheckingConsole {
 public:
  using CheckingConsole::CheckingConsole;
  // The mark is drawn before the third key is handed out, so the check after that key finds it.
  int readKey() override {
    if (++keys_ == 3) writeAt(45, 3, "!");
    return CheckingConsole::readKey();
  }

 private:
  int keys_ = 0;
};

TEST(RunCheckedTest, StopsAtTheFirstBrokenRuleAndSaysAfterWhichKey) {
  TempDir dir;
  Game g;
  // Four keys are scripted, but the run stops after the third, so the ending is still Running.
  MarkingConsole con(kRight + kRight + kRight + kRight);
  Archive archive(dir.path());
  Session s{{g, con}, archive, [] { return 3u; }};
  const CheckedRun run = runChecked(s, con);
  EXPECT_EQ(run.broken, "a mark beyond the map at (45, 3) after key 3");
  EXPECT_EQ(run.keys, 3);
  EXPECT_EQ(run.ending, Ending::Running);
}

// Stepping the loop key by key draws and ends exactly as the main loop does.
TEST(RunCheckedTest, PlaysAsTheMainLoopDoes) {
  const std::string script = kRight + kRight + "bb" + kDown + "m" + kRight + "mz2\n" + kLeft + "a" + kUp;
  TempDir stepDir, loopDir;
  Game stepped, looped;
  CheckingConsole stepCon(script), loopCon(script);
  // Each session has its own game, console, archive directory and script, so neither sees the
  // other's saves.
  Archive stepArchive(stepDir.path()), loopArchive(loopDir.path());
  Session stepping{{stepped, stepCon}, stepArchive, [] { return 0u; }};
  Session looping{{looped, loopCon}, loopArchive, [] { return 0u; }};
  const CheckedRun run = runChecked(stepping, stepCon);
  EXPECT_EQ(runGame(looping), Ending::InputEnded);
  EXPECT_EQ(run.ending, Ending::InputEnded);
  EXPECT_EQ(run.broken, "");
  EXPECT_EQ(run.keys, 12);
  // All 61 rows are compared byte by byte.
  for (int row = 0; row < 61; ++row) EXPECT_EQ(stepCon.screen().rowBytes(row), loopCon.screen().rowBytes(row)) << row;
  EXPECT_TRUE(stepped.sameMapAs(looped));
  EXPECT_EQ(stepped.player.col, looped.player.col);
  EXPECT_EQ(stepped.HP, looped.HP);
}

}  // namespace
}  // namespace vm::test

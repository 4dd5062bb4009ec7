/*
 * Exercises start-up and the main loop with in-memory consoles and a temporary archive directory.
 * It covers the first screen after startUp, an archive opening that creates nested directories,
 * keys that run no rule and so skip the panel pass, how end of input and spent hit points end
 * runGame and mainLoop, and how exitPause consumes pending input. Each test builds its own Game,
 * console, Archive and Session, with a random source that returns 3.
 */
#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "rules/RuleChain.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using StartUpTest = GameFixture;

// text takes the column first and cell takes the row first. So the player's "&" is drawn at screen
// column 20 of row 1, while the map cell (1, 20) under the player stays blank.
TEST_F(StartUpTest, FreshStartShowsTheMapThePlayerAndThePanel) {
  startUp(ctx);
  EXPECT_EQ(g.HP, 145);
  EXPECT_EQ(text(20, 1, 1), "&");
  EXPECT_EQ(cell(1, 20), ' ');
  // Start-up patch shown by the first map print.
  EXPECT_EQ(text(86, 1, 11), "bbb  +  bbb");
  // The column-32 passages are open in the map but shown as walls.
  EXPECT_EQ(cell(27, 32), ' ');
  EXPECT_EQ(cell(28, 32), ' ');
  EXPECT_EQ(text(32, 27, 1), "#");
  EXPECT_EQ(text(32, 28, 1), "#");
  EXPECT_TRUE(con.cursorHidden());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST_F(StartUpTest, OpeningTheArchiveCreatesItsDirectoryWithItsParents) {
  Archive nested(dir.path() / "a" / "b" / "game_archive");
  ArchiveOpening opening = nested.open();
  EXPECT_TRUE(std::filesystem::is_directory(nested.dir()));
  EXPECT_FALSE(opening.inUse);
  EXPECT_TRUE(opening.warnings.empty());
  EXPECT_TRUE(nested.saving());
}

// A console that scribbles over panel row 2 before every key it hands out,
// so a test can tell whether the panel was drawn again after that key.
class ScribblingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  // The mark is written before every read, including the last one that yields end of input. It
  // therefore survives only if nothing redraws row 2 after that read.
  int readKey() override {
    writeAt(2, 0, "XXXX");
    return MemoryConsole::readKey();
  }
};

struct NoRuleCase {
  const char* what;
  std::string keys;
};

TEST(MainLoopTest, KeysWithoutARuleReadTheNextKeyWithoutAPanelPass) {
  const NoRuleCase cases[] = {
      {"unknown key", "x1 "},
      {"arrow into the wall above the start cell", kUp},
      {"several of them", "q" + kUp + "w"},
  };
  // Each case gets a fresh directory, game and console, so no case sees another's archive or
  // screen.
  for (const NoRuleCase& c : cases) {
    TempDir dir;
    Game g;
    ScribblingConsole con(c.keys);
    Archive archive(dir.path());
    Session ctx{{g, con}, archive, [] { return 3u; }};
    EXPECT_EQ(runGame(ctx), Ending::InputEnded) << c.what;
    EXPECT_EQ(con.screen().rowText(2).substr(0, 4), "XXXX") << c.what;
    // An up arrow into the wall leaves the player on the start cell (1, 20).
    EXPECT_EQ(g.player.row, 1);
    EXPECT_EQ(g.player.col, 20);
  }
}

TEST(MainLoopTest, EndOfInputEndsAtOnce) {
  TempDir dir;
  Game g;
  MemoryConsole con("");
  Archive archive(dir.path());
  Session ctx{{g, con}, archive, [] { return 3u; }};
  EXPECT_EQ(runGame(ctx), Ending::InputEnded);
  // Even with no keys at all, the start-up panel is on screen: row 2 shows the starting 145 hit
  // points.
  EXPECT_EQ(con.screen().rowText(2).substr(0, 19), "| HP:145          |");
}

struct TurnEndLoopCase {
  int HP;
  Ending ending;
};

TEST(MainLoopTest, AnyKeyEndsTheGameWhenHitPointsAreGone) {
  const TurnEndLoopCase cases[] = {{0, Ending::GameOver}, {-5, Ending::GameOver}, {1, Ending::InputEnded}};
  for (const TurnEndLoopCase& c : cases) {
    TempDir dir;
    Game g;
    MemoryConsole con("x");
    Archive archive(dir.path());
    Session ctx{{g, con}, archive, [] { return 3u; }};
    startUp(ctx);
    // Hit points are set after startUp because startUp sets them to 145.
    g.HP = c.HP;
    EXPECT_EQ(mainLoop(ctx), c.ending) << c.HP;
    // Row 21 shows GAMEOVER exactly when the loop ended the game; with 1 hit point the single key
    // "x" is read and input then runs out.
    EXPECT_EQ(con.screen().rowText(21).find("GAMEOVER") != std::string::npos, c.ending == Ending::GameOver);
  }
}

TEST(ExitPauseTest, DropsTheRestOfTheLineThenWaitsForOneCharacter) {
  MemoryConsole con("1 left over\nz\nnext");
  int answer = 0;
  ASSERT_TRUE(con.answers().readInt(answer));
  exitPause(con);
  // readInt took only "1". The remaining "next" shows exitPause dropped " left over", took "z" and
  // its line end as well.
  EXPECT_EQ(con.unread(), "next");
}

}  // namespace
}  // namespace vm::test

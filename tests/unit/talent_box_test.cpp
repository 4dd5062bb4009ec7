/*
 * Checks how talentPass draws the talent box on rows 11 to 15, draws a talent when the game has
 * none, keeps it in the archive's "tf" file, ticks a drawn poison at once, and warns on row 37
 * when the archive cannot be written. The fixture fills the box area with marks before each test,
 * and each test calls talentPass on a session and then reads the screen, the game and the archive
 * file.
 */
#include <gtest/gtest.h>

#include "app/GameLoop.h"
#include "rules/Talents.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

// The box area filled with marks wider than the box, so that a test sees
// exactly which cells the box wrote.
class TalentBoxTest : public GameFixture {
 protected:
  // Twenty-two marks per row, three more than the box's nineteen columns, so a box that wrote past
  // its border would show in columns 19 to 21.
  TalentBoxTest() {
    for (int r = 11; r <= 15; ++r) con.writeAt(r, 0, "XXXXXXXXXXXXXXXXXXXXXX");
  }
  // Only the first nineteen cells of each row, the box's own width, so each case compares whole
  // box lines.
  std::vector<std::string> boxRows() const {
    std::vector<std::string> rows;
    for (int r = 11; r <= 15; ++r) rows.push_back(text(0, r, 19));
    return rows;
  }
  // True only when all twenty-two cells of every box row still hold their marks.
  bool boxAreaUntouched() const {
    for (int r = 11; r <= 15; ++r)
      if (text(0, r, 22) != "XXXXXXXXXXXXXXXXXXXXXX") return false;
    return true;
  }
};

// The charge count matters only for talent 1, whose title shows it.
struct BoxCase {
  int tf;
  int selfDestructCharges;
  std::vector<std::string> rows;
};

TEST_F(TalentBoxTest, EachTalentDrawsItsFiveLinesOfNineteenCells) {
  const std::vector<std::string> none = {"| 天赋:无         |", "|                 |", "|                 |",
                                         "|                 |", "|                 |"};
  const BoxCase cases[] = {
      {0,
       3,
       {"| 天赋:治愈       |", "| 花费1ATK和1DEF  |", "| 提升10HP        |", "| ATK>0并且DEF>0  |",
        "| 即可使用        |"}},
      {1,
       3,
       {"| 天赋:自爆(3次)  |", "| 将HP化为1,摧毁  |", "| 以自身为中心的  |", "| 5*7区域         |",
        "| HP>=70即可使用  |"}},
      {1,
       0,
       {"| 天赋:自爆(0次)  |", "| 将HP化为1,摧毁  |", "| 以自身为中心的  |", "| 5*7区域         |",
        "| HP>=70即可使用  |"}},
      {2,
       3,
       {"| 天赋:中毒       |", "| 加油吧!年轻人   |", "| 希望你能抗毒哦  |", "| 走一步,掉一滴血 |",
        "|(每掉十滴有惊喜!)|"}},
      {3, 3, none},
      {4, 3, none},
      {5,
       3,
       {"| 天赋:战神降临   |", "| 条件:HP>5000    |", "| [不然会死]      |", "| ATK+99999,DEF=0 |",
        "| HP+5000         |"}},
  };
  // One fixture serves every case, so each pass redraws over the box the previous case left.
  for (const BoxCase& bc : cases) {
    g.tf = bc.tf;
    g.selfDestructCharges = bc.selfDestructCharges;
    talentPass(ctx);
    EXPECT_EQ(boxRows(), bc.rows) << "talent " << bc.tf;
    // The three cells right of the box must keep their marks for every talent.
    for (int r = 11; r <= 15; ++r) EXPECT_EQ(text(19, r, 3), "XXX") << "talent " << bc.tf << " row " << r;
  }
}

TEST_F(TalentBoxTest, TalentsWithoutABoxLeaveTheAreaAndTheGameAlone) {
  // Values outside 0 to 5 that are not -1: no box, no hit point lost, no death cause, and no "tf"
  // file written.
  for (int tf : {-2, 6, 99}) {
    g.tf = tf;
    talentPass(ctx);
    EXPECT_TRUE(boxAreaUntouched()) << "talent " << tf;
    EXPECT_EQ(g.HP, 100);
    EXPECT_EQ(g.deathCause, DeathCause::None);
    EXPECT_EQ(readArchiveFile("tf"), "<missing>");
  }
}

TEST_F(TalentBoxTest, EveryCallHidesTheCursor) {
  g.tf = 3;
  talentPass(ctx);
  EXPECT_TRUE(con.cursorHidden());
}

TEST_F(TalentBoxTest, FirstDrawWritesTheTalentFileAndShowsItsBox) {
  struct DrawCase {
    unsigned random;
    int tf;
    const char* title;
  };
  const DrawCase cases[] = {
      {0, 0, "| 天赋:治愈       |"},           {6, 1, "| 天赋:自爆(3次)  |"},  {4, 4, "| 天赋:无         |"},
      {4294967295u, 0, "| 天赋:治愈       |"}, {13, 3, "| 天赋:无         |"},
  };
  // With tf at -1 the pass draws; every case here fits the random value taken modulo 5, for
  // example 13 gives 3 and 4294967295 gives 0.
  for (const DrawCase& dc : cases) {
    g.tf = -1;
    randomValue = dc.random;
    talentPass(ctx);
    EXPECT_EQ(g.tf, dc.tf) << dc.random;
    EXPECT_EQ(readArchiveFile("tf"), std::to_string(dc.tf)) << dc.random;
    EXPECT_EQ(boxRows()[0], dc.title) << dc.random;
  }
}

// No tf is set here, so the pass draws; 7 gives poison, and the same pass ticks once, taking HP
// from 100 to 99.
TEST_F(TalentBoxTest, DrawnPoisonTicksAtOnce) {
  randomValue = 7;
  talentPass(ctx);
  EXPECT_EQ(g.tf, 2);
  EXPECT_EQ(readArchiveFile("tf"), "2");
  EXPECT_EQ(boxRows()[0], "| 天赋:中毒       |");
  EXPECT_EQ(g.HP, 99);
  EXPECT_EQ(g.poisonTicks, 1);
}

// The file says 1 but the game already holds 0, so the pass neither draws nor rewrites the file.
TEST_F(TalentBoxTest, LoadedTalentIsNotDrawnAgain) {
  writeArchiveFile("tf", "1");
  g.tf = 0;  // as loaded at start-up
  randomValue = 1;
  talentPass(ctx);
  EXPECT_EQ(g.tf, 0);
  EXPECT_EQ(readArchiveFile("tf"), "1");
}

// An archive that cannot hold the talent file: a directory stands where the
// file should be. The talent drawn is the player's for the run, the notice
// says it is not kept, and the next run draws again.
TEST_F(TalentBoxTest, UnwritableArchiveKeepsTheTalentDrawnForTheRunAndSaysSo) {
  // A directory at the file's path makes the write fail; the counter shows how often the session
  // draws.
  std::filesystem::create_directory(archive.fileOf("tf"));
  int draws = 0;
  ctx.random = [&draws] {
    ++draws;
    return 2u;
  };
  talentPass(ctx);
  EXPECT_EQ(g.tf, 2);
  EXPECT_EQ(boxRows()[0], "| 天赋:中毒       |");
  EXPECT_EQ(row(37), "注意:存档失败,本次进度没有保存");
  // A second pass must not draw again, although nothing was stored.
  talentPass(ctx);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(g.tf, 2);

  // With the directory gone, a fresh run draws anew, stores its talent and shows no notice.
  std::filesystem::remove(archive.fileOf("tf"));
  Game next;
  MemoryConsole nextScreen;
  Session nextRun{{next, nextScreen}, archive, [] { return 1u; }};
  talentPass(nextRun);
  EXPECT_EQ(next.tf, 1);
  EXPECT_EQ(readArchiveFile("tf"), "1");
  EXPECT_EQ(nextScreen.screen().rowText(37), "");
}

// The archive's directory would sit under a plain file, so it can never be created.
TEST_F(TalentBoxTest, ArchiveWithoutDirectoryDrawsOnceAndSaysSo) {
  writeArchiveFile("blocker", "");
  Archive nowhere(archive.fileOf("blocker") / "game_archive");
  int draws = 0;
  Session c{{g, con}, nowhere, [&draws] {
              ++draws;
              return 1u;
            }};
  talentPass(c);
  talentPass(c);
  EXPECT_EQ(g.tf, 1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(boxRows()[0], "| 天赋:自爆(3次)  |");
  EXPECT_EQ(row(37), "注意:存档失败,本次进度没有保存");
}

}  // namespace
}  // namespace vm::test

// The gate of life and death, the warning cell and the respawn points, with
// the saves they write and the starts that load them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/GameLoop.h"
#include "events_fixture.h"
#include "game/MapSetup.h"
#include "rules/TurnEnd.h"
#include "screens/MapPrint.h"

namespace vm::test {
namespace {

// Builds on EventsTest with helpers to seed the game with known values and read back every save
// file the events write.
class GateEvents : public EventsTest {
 protected:
  // Values that differ from every initial one, so that a save shows them.
  static void giveDistinctValues(Game& v) {
    v.HP = 4321;
    v.ATK = 55;
    v.DEF = 66;
    v.FirstKey = 1;
    v.SecondKey = 2;
    v.ThirdKey = 3;
    v.Weapons = 4;
    v.Armor = 5;
    v.GOLD = 777;
    v.tj = 6;
    v.jj = 7;
    v.sj = 8;
    v.td = 9;
    v.jd = 10;
    v.sd = 11;
    // The qt save is expected to hold entries 1 to itemCount, each ending in a newline, as
    // savedValues shows.
    v.qt[1] = gbk("钥匙");
    v.qt[2] = "map";
    v.itemCount = 2;
  }
  std::map<std::string, std::string> archiveFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      // The seven characters cut off are the "system_" prefix, so a file named system_HP.wxov is
      // read back as archive key "HP".
      files[e.path().filename().string()] = readArchiveFile(e.path().stem().string().substr(7));
    }
    return files;
  }
  // The values files both saves write, as they must read.
  static std::map<std::string, std::string> savedValues(const std::string& x, const std::string& y) {
    // X holds the saved row and Y the column; the level save writes one more file (gk) that these
    // two saves do not.
    return {
        {"system_X.wxov", x},           {"system_Y.wxov", y},          {"system_HP.wxov", "4321"},
        {"system_ATK.wxov", "55"},      {"system_DEF.wxov", "66"},     {"system_FirstKey.wxov", "1"},
        {"system_SecondKey.wxov", "2"}, {"system_ThirdKey.wxov", "3"}, {"system_Weapons.wxov", "4"},
        {"system_Armor.wxov", "5"},     {"system_GOLD.wxov", "777"},   {"system_tj.wxov", "6"},
        {"system_jj.wxov", "7"},        {"system_sj.wxov", "8"},       {"system_td.wxov", "9"},
        {"system_jd.wxov", "10"},       {"system_sd.wxov", "11"},      {"system_qt.wxov", gbk("钥匙") + "\nmap\n"},
    };
  }
};

TEST_F(GateEvents, LifeGateWritesTheLevelSaveAndEndsTheRun) {
  giveDistinctValues(g);
  g.tf = 3;
  printMap(g, con, cellsPrintedAsWall);
  placeAt({32, 39});
  // Down from (32,39) steps onto the gate cell at (33,39).
  EXPECT_EQ(dispatchKey(ctx, key::Down).end, Ending::LevelSave);
  EXPECT_EQ(g.player, (Cell{33, 39}));
  EXPECT_EQ(cell(33, 39), ' ');
  // The console is cleared and nothing follows.
  for (int r = 0; r < 61; ++r) EXPECT_EQ(row(r), "") << r;
  auto expected = savedValues("1", "20");
  expected["system_gk.wxov"] = "2";
  EXPECT_EQ(archiveFiles(), expected);
}

TEST_F(GateEvents, LifeGateEndsTheMainLoopWithoutTurnEndOrPass) {
  giveDistinctValues(g);
  g.HP = 0;  // a turn end would show the game-over screen
  g.player.row = 32;
  g.player.col = 39;
  g.tf = 3;
  // Two Downs are fed; the loop must stop after the first, leaving the second unread.
  con.feed(kDown + kDown);
  EXPECT_EQ(mainLoop(ctx), Ending::LevelSave);
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(con.unread(), kDown);
}

TEST_F(GateEvents, StartAfterTheLevelSaveIsTheStartCellOfAFreshMap) {
  giveDistinctValues(g);
  placeAt({32, 39});
  ASSERT_EQ(dispatchKey(ctx, key::Down).end, Ending::LevelSave);

  Game next;
  MemoryConsole screen;
  Session nctx{{next, screen}, archive, [] { return 3u; }};
  // The level save's X and Y give the start cell (1,20), and the map is built fresh, so the gate
  // at (33,39) and the cell at (1,31) are armed again.
  startUp(nctx);
  EXPECT_EQ(next.player, (Cell{1, 20}));
  EXPECT_EQ(next.HP, 4321);
  EXPECT_EQ(next.GOLD, 777);
  EXPECT_EQ(next.sd, 11);
  EXPECT_EQ(next.itemCount, 2);
  EXPECT_EQ(next.at({33, 39}), '?');
  EXPECT_EQ(next.at({1, 31}), '?');
  // The player glyph '&' is drawn at the loaded position.
  EXPECT_EQ(screen.screen().cell(1, 20).byte, '&');
}

TEST_F(GateEvents, DeathGateKillsWhateverTheHitPoints) {
  g.HP = 500000;
  g.deathCause = killedBy('M');
  // Even with 500000 hit points, the death gate sets HP to 0 and replaces the earlier monster
  // cause with Mechanism.
  ASSERT_TRUE(pressFrom({32, 41}, key::Down));
  EXPECT_EQ(g.HP, 0);
  EXPECT_EQ(g.deathCause, DeathCause::Mechanism);
  EXPECT_EQ(cell(33, 41), ' ');
  EXPECT_EQ(turnEnd(ctx).end, Ending::GameOver);
}

TEST_F(GateEvents, WarningCellCoversTheFarRespawnPointAndOpensRow17Westward) {
  printMap(g, con, cellsPrintedAsWall);
  // The warning is drawn over the far respawn label on screen only, and the point itself at
  // (30,110) becomes a wall in the map.
  ASSERT_TRUE(pressFrom({33, 34}, key::Up));
  EXPECT_EQ(g.player, (Cell{32, 34}));
  EXPECT_EQ(text(110, 29, 6), "回去扫");
  EXPECT_EQ(text(110, 30, 6), "荡QWQ!");
  EXPECT_EQ(text(113, 31, 1), " ");
  EXPECT_EQ(text(51, 17, 1), "(");
  EXPECT_EQ(cell(32, 34), ' ');
  EXPECT_EQ(cell(31, 113), ' ');
  EXPECT_EQ(cell(30, 110), '#');
  EXPECT_EQ(cell(17, 51), '(');
  // In the map the label and the arrow stay.
  EXPECT_EQ(utf8(std::string(g.mapRow(29).substr(110, 6))), "重生点");
  EXPECT_EQ(std::string(g.mapRow(30).substr(111, 5)), "<----");
}

TEST_F(GateEvents, AfterTheWarningTheFarRespawnPointIsAWallAndRow17LeadsWest) {
  ASSERT_TRUE(pressFrom({33, 34}, key::Up));
  // The walled-up point blocks the move, so nothing is saved and X stays missing.
  EXPECT_FALSE(pressFrom({31, 110}, key::Up));
  EXPECT_EQ(g.player, (Cell{31, 110}));
  EXPECT_EQ(readArchiveFile("X"), "<missing>");
  // A single Left from column 52 is expected to end at column 50, past the '(' placed at 51.
  ASSERT_TRUE(pressFrom({17, 52}, key::Left));
  EXPECT_EQ(g.player, (Cell{17, 50}));
  // The former one-way door of row 31 is floor both ways.
  ASSERT_TRUE(pressFrom({31, 112}, key::Right));
  ASSERT_TRUE(press(key::Left));
  EXPECT_EQ(g.player, (Cell{31, 112}));
}

TEST_F(GateEvents, FullRedrawAfterTheWarningShowsTheLabelAgainWithAWall) {
  ASSERT_TRUE(pressFrom({33, 34}, key::Up));
  // A full redraw reads the map, so the label is shown again and the point now shows as '#'.
  fullRedraw(ctx);
  EXPECT_EQ(text(110, 29, 6), "重生点");
  EXPECT_EQ(text(110, 30, 6), "#<----");
}

struct RespawnCase {
  Cell from;
  Cell point;
};

TEST_F(GateEvents, RespawnPointsSaveTheirOwnCellAndTheGameGoesOn) {
  const RespawnCase cases[] = {{{31, 110}, {30, 110}}, {{35, 75}, {34, 75}}};
  for (const RespawnCase& c : cases) {
    // The archive directory is cleared for each case so archiveFiles() sees only that case's save.
    dir.clear();
    Game fresh;
    MemoryConsole screen;
    Session fctx{{fresh, screen}, archive, [] { return 0u; }};
    giveDistinctValues(fresh);
    fresh.player = c.from;
    ChainResult chain = runRuleChain(fctx, key::Up);
    ASSERT_TRUE(chain.ran) << c.point;
    // Unlike the life gate, a respawn save leaves the game running.
    EXPECT_EQ(carryOut(fctx, chain.followUp), Ending::Running);
    EXPECT_EQ(fresh.player, c.point);
    EXPECT_EQ(fresh.at({c.point.row, c.point.col}), ' ');
    // The point's own cell is saved, e.g. (34,75) writes X "34" and Y "75"; no gk file is written.
    EXPECT_EQ(archiveFiles(), savedValues(std::to_string(c.point.row), std::to_string(c.point.col))) << c.point;
  }
}

TEST_F(GateEvents, StartFromARespawnSaveStandsOnThePointWhichIsThenSpent) {
  giveDistinctValues(g);
  ASSERT_TRUE(pressFrom({35, 75}, key::Up));

  Game next;
  MemoryConsole screen;
  Session nctx{{next, screen}, archive, [] { return 3u; }};
  startUp(nctx);
  EXPECT_EQ(next.player, (Cell{34, 75}));
  EXPECT_EQ(next.HP, 4321);
  EXPECT_EQ(next.at({34, 75}), ' ');
  EXPECT_EQ(next.at({30, 110}), '?');  // the other point is armed
  EXPECT_EQ(screen.screen().cell(34, 75).byte, '&');
  // Down and up again: an ordinary step, no second save.
  std::filesystem::remove(archive.fileOf("X"));
  ASSERT_TRUE(dispatchKey(nctx, key::Down).ruleRan);
  // The point was cleared when the save was loaded, so stepping back onto it is an ordinary move
  // and X stays missing.
  ASSERT_TRUE(dispatchKey(nctx, key::Up).ruleRan);
  EXPECT_EQ(next.player, (Cell{34, 75}));
  EXPECT_EQ(readArchiveFile("X"), "<missing>");
}

}  // namespace
}  // namespace vm::test

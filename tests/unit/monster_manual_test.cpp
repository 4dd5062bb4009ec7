// The monster manual: each listed monster's fight cost, whether it can be
// won and the next critical threshold, checked against the fight itself;
// and the manual as text, in columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Combat.h"
#include "game/MonsterManual.h"
#include "screens/ManualTable.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

const Monster& monster(char letter) { return *findMonster(letter); }

// A player of a fresh start (HP 145, ATK 10, DEF 10) changed by `given`.
Game player(void (*given)(Game&)) {
  Game g;
  g.HP = 145;
  given(g);
  return g;
}

struct ManualCase {
  const char* name;
  void (*given)(Game&);
  char monster;
  std::int64_t damage;
  bool beatable;
  std::optional<std::int64_t> nextAtk;
  std::optional<std::int64_t> nextDamage;
};
void PrintTo(const ManualCase& c, std::ostream* os) { *os << c.name; }

class ManualRowTest : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualRowTest, GivesTheCostTheVerdictAndTheNextThreshold) {
  const ManualCase& c = GetParam();
  const Game g = player(c.given);
  const ManualRow row = manualRow(g, monster(c.monster));
  EXPECT_EQ(row.monster->letter, c.monster);
  EXPECT_EQ(row.damage, c.damage);
  EXPECT_EQ(row.beatable, c.beatable);
  EXPECT_EQ(row.nextAtk, c.nextAtk);
  EXPECT_EQ(row.nextDamage, c.nextDamage);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeded, ManualRowTest, ::testing::Values(
    // a (30 HP, 15 ATK): 3 strikes of 15 less the defence; at 11 attack 2.
    ManualCase{"FreshStart", [](Game&) {}, 'a', 35, true, 1, 20},
    // c (500, 25): 50 strikes; at 11 attack 45.
    ManualCase{"Unbeatable", [](Game&) {}, 'c', 1240, false, 1, 1115},
    ManualCase{"CostEqualToTheHitPointsIsUnbeatable", [](Game& g) { g.HP = 35; }, 'a', 35, false, 1, 20},
    // An iron sword: attack 20, defence 11. b (56, 24): 2 strikes; 1 from 29.
    ManualCase{"IronSword", [](Game& g) { g.tj = 1; }, 'b', 48 - 11, true, 9, 24 - 11},
    // And an iron shield: attack 21, defence 21.
    ManualCase{"IronSwordAndShield", [](Game& g) { g.tj = 1; g.td = 1; }, 'b', 48 - 21, true, 8, 24 - 21},
    // A defence of the monster's attack or more: no strike costs anything,
    // and no attack changes that.
    ManualCase{"CostOfZero", [](Game& g) { g.DEF = 24; }, 'b', 0, true, std::nullopt, std::nullopt},
    ManualCase{"CostOfZeroThroughAShield", [](Game& g) { g.jd = 1; }, 'b', 0, true, std::nullopt, std::nullopt},
    // An attack above the monster's hit points: no strike, the defence is
    // credited, and nothing lowers it further.
    ManualCase{"NoThreshold", [](Game& g) { g.ATK = 60; }, 'b', -10, true, std::nullopt, std::nullopt},
    // Attack 0 strikes as 1 does: 30 strikes; at 2, 15.
    ManualCase{"AttackZero", [](Game& g) { g.ATK = 0; }, 'a', 450 - 10, false, 2, 225 - 10},
    // Attack -10: -3 strikes; at -7, -4.
    ManualCase{"NegativeAttack", [](Game& g) { g.ATK = -10; }, 'a', -45 - 10, true, 3, -60 - 10},
    // At -1 the most negative count there is: no increase lowers the cost.
    ManualCase{"AttackMinusOne", [](Game& g) { g.ATK = -1; }, 'a', -450 - 10, true, std::nullopt, std::nullopt},
    // From the lowest attack, the first change is at -30: one strike back.
    ManualCase{"LowestAttack", [](Game& g) { g.ATK = INT_MIN; }, 'a', -10, true,
               std::int64_t{INT_MAX} + 1 - 30, -15 - 10},
    ManualCase{"HighestAttack", [](Game& g) { g.ATK = INT_MAX; g.tj = 1; }, 'E', -11, true,
               std::nullopt, std::nullopt}));
// clang-format on

// What the fight itself costs: the hit points fight() takes from a player
// with plenty of them.
std::int64_t costByFight(Game& g, const Monster& m, int atk) {
  g.ATK = atk;
  g.HP = 1'000'000'000;
  fight(g, m);
  return std::int64_t{1'000'000'000} - g.HP;
}

// Over a spread of players, every row agrees with the fight: the cost is
// what fight() takes, and the threshold is the least increase, found by
// trying every one, after which fight() takes less.
TEST(MonsterManualTest, AgreesWithTheFightForEveryListedMonster) {
  const int attacks[] = {-1000, -50, -31, -7, -2, -1, 0, 1, 2, 7, 10, 29, 30, 31, 59, 100, 301, 899, 900, 901};
  const int defences[] = {-20, 0, 10, 15, 99, 1000};
  constexpr int kLargestIncrease = 2000;  // beyond every threshold of these players
  for (int atk : attacks) {
    for (int def : defences) {
      for (int swords : {0, 2}) {
        Game g;
        g.DEF = def;
        g.tj = swords;
        g.ATK = atk;
        const Game player = g;
        for (const ManualRow& row : monsterManual(player)) {
          const Monster& m = *row.monster;
          SCOPED_TRACE(std::string(1, m.letter) + " ATK " + std::to_string(atk) + " DEF " + std::to_string(def) +
                       " swords " + std::to_string(swords));
          const std::int64_t cost = costByFight(g, m, atk);
          ASSERT_EQ(row.damage, cost);
          std::optional<std::int64_t> least;
          for (int up = 1; up <= kLargestIncrease && !least; ++up)
            if (costByFight(g, m, atk + up) < cost) least = up;
          ASSERT_EQ(row.nextAtk, least);
          if (least) {
            EXPECT_EQ(row.nextDamage, costByFight(g, m, atk + static_cast<int>(*least)));
          } else {
            EXPECT_EQ(row.nextDamage, std::nullopt);
          }
        }
      }
    }
  }
}

TEST(MonsterManualTest, ListsTheHelpScreensMonstersInItsOrder) {
  std::string letters;
  for (const ManualRow& row : monsterManual(Game())) letters += row.monster->letter;
  EXPECT_EQ(letters, "abcdeABCDE");  // the boss M is not on the help screen
}

// The manual as text: where each column starts, in cells, and what the
// rows of a player hold there.
TEST(ManualTableTest, ColumnsLineUpInCells) {
  const int starts[] = {0, 6, 14, 22, 30, 38, 51, 61, 75};
  Game g;
  g.HP = 145;
  g.DEF = 24;  // no cost against a and b: a row with "-" for the threshold
  const std::vector<std::string> lines = manualTable(g);
  ASSERT_EQ(lines.size(), 11u);
  for (const std::string& line : lines) {
    SCOPED_TRACE(utf8(line));
    // GBK holds one byte per cell: every word starts at a column's start.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ' ' || (i > 0 && line[i - 1] != ' ')) continue;
      EXPECT_NE(std::find(std::begin(starts), std::end(starts), static_cast<int>(i)), std::end(starts))
          << "a word at cell " << i;
    }
  }
  EXPECT_EQ(utf8(lines[0]), "怪物  HP      ATK     DEF     金钱    伤害                   临界攻击      临界伤害");
  EXPECT_EQ(utf8(lines[1]), "a     30      15      4       1       0                      -             -");
  EXPECT_EQ(utf8(lines[3]), "c     500     25      15      6       1226         无法战胜  +1            1101");
  EXPECT_EQ(utf8(lines[6]), "A     70      22      8       3       0                      -             -");
}

TEST(ManualTableTest, SignedNumbersShowTheirSign) {
  EXPECT_EQ(signedNumber(5), "+5");
  EXPECT_EQ(signedNumber(-3), "-3");
  EXPECT_EQ(signedNumber(0), "0");
  EXPECT_EQ(signedNumber(std::int64_t{INT_MAX} + 1), "+2147483648");
}

}  // namespace
}  // namespace vm::test

// --assist and --vi-keys on the real binary: the rows under the game
// through a walk with a fight and a potion, the game's own rows as without
// them; h, j, k and l as arrows and every other key as it was.

#include <string>

#include "PlayTest.h"

namespace vm::test {
namespace {

constexpr int kChangeRow = 56;

// From row 5, column 45: the monster A at column 46, then up the open
// column 47 to the potion at row 3, column 48.
class Assist : public PlayTest {
 protected:
  void SetUp() override {
    archive.write("tf", "3");
    archive.write("X", "5");
    archive.write("Y", "45");
  }
  EmulatedScreen assisted(const std::string& keys) { return playWith(keys, withAssist()); }
  std::vector<std::string> withAssist() const {
    std::vector<std::string> args = archive.args();
    args.push_back("--assist");
    return args;
  }
  static std::string manualRow(const EmulatedScreen& s, char letter) {
    return s.rowText(45 + static_cast<int>(std::string("abcdeABCDE").find(letter)));
  }
};

TEST_F(Assist, KeepsTheManualAndWhatTheLastKeyChangedUnderTheGame) {
  EmulatedScreen start = assisted("");
  EXPECT_EQ(start.rowText(44), "怪物  HP      ATK     DEF     金钱    伤害                   临界攻击      临界伤害");
  // A (70, 22): 7 strikes of 22 less the defence, 144 of the 145 hit points.
  EXPECT_EQ(manualRow(start, 'A'), "A     70      22      8       3       144                    +1            122");
  EXPECT_EQ(start.rowText(kChangeRow), "");

  EmulatedScreen fought = assisted(kRight);
  EXPECT_EQ(fought.text(0, 2, 19), "| HP:1            |");
  // "→" is a double-byte character of the game; a terminal that draws it in
  // one cell shows the second as a blank.
  EXPECT_EQ(fought.rowText(kChangeRow), "HP 145→ 1 (-144)  金钱 +3");
  EXPECT_EQ(manualRow(fought, 'A'), "A     70      22      8       3       144          无法战胜  +1            122");

  EmulatedScreen stepped = assisted(kRight + kRight);
  EXPECT_EQ(stepped.rowText(kChangeRow), "");

  EmulatedScreen healed = assisted(kRight + kRight + kUp + kUp + kRight);
  EXPECT_EQ(healed.text(0, 2, 19), "| HP:201          |");
  EXPECT_EQ(healed.rowText(kChangeRow), "HP 1→ 201 (+200)");
  EXPECT_EQ(manualRow(healed, 'A'), "A     70      22      8       3       144                    +1            122");
  for (int r = 37; r < 44; ++r) EXPECT_EQ(healed.rowText(r), "") << "row " << r;
}

TEST_F(Assist, LeavesTheGamesOwnRowsAsTheyAreWithoutIt) {
  const std::string keys = kRight + kRight + kUp + kUp + kRight + "b";
  EmulatedScreen with = assisted(keys);
  EmulatedScreen without = play(keys);
  for (int r = 0; r < 44; ++r) EXPECT_EQ(with.rowText(r), without.rowText(r)) << "row " << r;
  for (int r = 44; r < 61; ++r) EXPECT_EQ(without.rowText(r), "") << "row " << r;
}

TEST_F(Assist, TheRowsComeBackAfterADialogue) {
  // The reset dialogue clears the screen; declined, the game screen and the
  // rows are drawn again.
  EmulatedScreen s = assisted(kRight + "z2\n");
  EXPECT_EQ(s.text(0, 2, 19), "| HP:1            |");
  EXPECT_EQ(s.rowText(44).substr(0, 10), "怪物  HP");
  EXPECT_EQ(manualRow(s, 'a'), "a     30      15      4       1       35           无法战胜  +1            20");
}

class ViKeys : public PlayTest {
 protected:
  void SetUp() override { archive.write("tf", "3"); }
  EmulatedScreen withViKeys(const std::string& keys) {
    std::vector<std::string> args = archive.args();
    args.push_back("--vi-keys");
    return playWith(keys, args);
  }
};

TEST_F(ViKeys, HjklMoveLikeTheArrowsInEitherCase) {
  // Right onto the key at column 24, down and left along row 3, and back.
  const std::string arrows = kRight + kRight + kRight + kRight + kLeft + kRight + kDown;
  expectSameMapScreen(withViKeys("llllhlj"), play(arrows));
  expectSameMapScreen(withViKeys("LLLLHLJ"), play(arrows));
  archive.write("X", "3");
  archive.write("Y", "30");  // open above
  const EmulatedScreen up = withViKeys("k");
  EXPECT_EQ(up.at(30, 2).ch, "&");
  expectSameMapScreen(up, play(kUp));
}

TEST_F(ViKeys, WithoutTheOptionTheyDoNothing) {
  EmulatedScreen s = play("llll");
  EXPECT_EQ(s.at(20, 1).ch, "&");
  EXPECT_EQ(s.text(0, 5, 19), "| 1号钥匙:0       |");
}

TEST_F(ViKeys, EveryOtherKeyIsAsItWas) {
  for (const std::string& keys : {std::string("b"), std::string("m"), std::string("bb"), std::string("z2\n"),
                                  std::string("p") + "x\n\n", kRight + "a" + kRight}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    const EmulatedScreen with = withViKeys(keys);
    const EmulatedScreen without = play(keys);
    for (int r = 0; r < 61; ++r) EXPECT_EQ(with.rowText(r), without.rowText(r)) << "row " << r;
  }
}

TEST_F(ViKeys, AnAnswerTakesTheLettersAsTyped) {
  // The author editor's password holds a k and an h-free word: "rk-vud".
  const std::string unlock = "prk-vud\n0\n1\n2\n3\n4\n5\n6\n7\n\n";
  EmulatedScreen s = withViKeys(unlock);
  EXPECT_EQ(s.text(0, 2, 19), "| HP:1            |");
  EXPECT_EQ(s.text(0, 3, 19), "| ATK:2           |");
}

}  // namespace
}  // namespace vm::test

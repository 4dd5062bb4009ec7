// Save slots: the whole game written and read back exactly, a slot file
// that is damaged, cut short, foreign or newer refused, and the slot
// screen saving and loading without touching the archive's own files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/SlotFormat.h"
#include "dialogs/SlotDialog.h"
#include "support/GameFixture.h"
#include "support/TestFiles.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

// A game away from its start in every kind of field: values, the map, a
// flag, a counter, the items, the name, the cause of death.
Game changedGame() {
  Game g;
  g.name = gbk("勇者");
  g.ks = -1;
  g.HP = 12345;
  g.ATK = -7;
  g.DEF = 2147483647;
  g.GOLD = -2147483647 - 1;
  g.SecondKey = 2;
  g.player = {35, 75};
  g.tf = 2;
  g.poisonTicks = 9;
  g.selfDestructCharges = 1;
  g.sd = 4;
  g.qt[1] = gbk("铁剑");
  g.qt[2] = "rope \x80\xff";
  g.itemCount = 2;
  g.keyRoomArmed = true;
  g.inventoryOpen = true;
  g.bossRoomOpenings = 3;
  g.deathCause = DeathCause::Mechanism;
  g.at({1, 24}) = ' ';
  g.at({36, 118}) = 'M';
  return g;
}

TEST(SlotFormatTest, HoldsTheWholeGame) {
  const Game g = changedGame();
  const std::optional<Slot> read = parseSlot(slotText(g, 1765629600));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->game == g);
  EXPECT_EQ(read->savedAt, 1765629600);
}

TEST(SlotFormatTest, RefusesWhatIsNotAWholeSlotOfThisVersion) {
  const std::string whole = slotText(changedGame(), 1765629600);
  const std::size_t hp = whole.find("HP 12345");
  std::string flipped = whole;
  flipped[hp + 3] = '9';  // HP 92345: the check no longer holds
  std::string newer = whole;
  newer.replace(0, whole.find('\n'), "vellmarch-slot 2");
  std::string noMapRow = whole;
  noMapRow.erase(noMapRow.find("map36 "));
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"empty", ""},
      {"cut after the head", whole.substr(0, whole.find("name"))},
      {"cut in the middle", whole.substr(0, whole.size() / 2)},
      {"cut before the last line end", whole.substr(0, whole.size() - 1)},
      {"a value changed", flipped},
      {"a newer version", newer},
      {"another file", "HP 145\nATK 10\n"},
      {"a recording", "vellmarch-recording 1\nend\n"},
      {"a map row missing", noMapRow},
  };
  for (const auto& [what, text] : refused) EXPECT_FALSE(parseSlot(text)) << what;
}

class SlotDialogTest : public GameFixture {
 protected:
  FollowUp answer(const std::string& answers) {
    con.feed(answers);
    return slotDialog(g, con, archive, 1765629600);
  }
  std::string slotFile(int n) const { return readFile(dir.path() / slotFileName(n)); }
};

// Saved into a slot, the game is changed, then loaded back: every field
// as it was, the archive's own files untouched all along.
TEST_F(SlotDialogTest, SavesAndLoadsTheWholeGame) {
  writeArchiveFile("HP", "777");
  const auto archiveBefore = archive.files();
  g = changedGame();
  g.itemsBeyondList = "item101\n";
  const Game saved = g;
  EXPECT_EQ(answer("s3\n").notice, Notice::None);
  EXPECT_TRUE(slotFile(3).starts_with("vellmarch-slot 1\n"));

  g.HP = 1;
  g.at({36, 118}) = ' ';
  g.keyRoomArmed = false;
  const FollowUp loaded = answer("x\nl3\n");
  EXPECT_TRUE(loaded.fullRedraw);
  EXPECT_TRUE(g == saved);
  EXPECT_EQ(archive.files(), archiveBefore);
}

// The slot screen shows each slot as it is; an unreadable slot cannot be
// loaded, and leaves the game as it was.
TEST_F(SlotDialogTest, AnUnreadableSlotIsShownSoAndNeverLoaded) {
  g = changedGame();
  ASSERT_EQ(answer("s0\n").notice, Notice::None);
  std::string damaged = slotFile(0);
  damaged[damaged.size() / 2] ^= 1;
  writeFile(dir.path() / slotFileName(1), damaged);
  const Game before = g;
  answer("l1\nl2\nq\n");
  EXPECT_TRUE(g == before);
  EXPECT_EQ(row(2).substr(0, 3), "0  ");
  EXPECT_NE(row(2).find("HP 12345  ATK -7  DEF 2147483647  钥匙 0/2/0"), std::string::npos) << row(2);
  EXPECT_NE(row(2).find("位置 35,75"), std::string::npos) << row(2);
  EXPECT_EQ(row(3), "1  无法读取(已损坏或版本不符)");
  EXPECT_EQ(row(4), "2  空");
}

// A slot that cannot be written is said as a failed save is.
TEST_F(SlotDialogTest, ASlotThatCannotBeWrittenIsSaid) {
  std::filesystem::create_directory(dir.path() / slotFileName(4));  // a directory in the way
  EXPECT_EQ(answer("s4\n").notice, Notice::NotSaved);
}

}  // namespace
}  // namespace vm::test

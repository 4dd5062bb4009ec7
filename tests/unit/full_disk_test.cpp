// A save on a disk that is really full: a small tmpfs mounted for the test,
// which needs root (as in CI); elsewhere the test is skipped.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/GameLoop.h"
#include "console/MemoryConsole.h"
#include "support/SmallDisk.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using Files = std::map<std::string, std::string>;

Game gameWith(int base) {
  Game g;
  g.tf = 3;
  g.player = {3, 21};
  g.HP = base + 1;
  g.ATK = base + 2;
  g.DEF = base + 3;
  g.GOLD = base + 4;
  g.tj = base + 5;
  return g;
}

TEST(FullDiskTest, ASaveThatDoesNotFitLeavesTheOldSetWholeAndSaysSo) {
  TempDir root("vellmarch-full-");
  SmallDisk disk(root.path(), "128k");
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (that needs root): " << disk.why();
  const std::filesystem::path dir = root.path() / "game_archive";
  Files before;
  {
    Archive archive(dir);
    ASSERT_TRUE(archive.open().warnings.empty());
    ASSERT_TRUE(archive.save(SaveSet::Author, gameWith(100)));
    before = filesIn(dir);
    ASSERT_EQ(before.size(), 7u);
    // Room for three new files: written one by one, the respawn set got X
    // and Y and the values the author save had written, and lost the rest.
    ASSERT_TRUE(disk.fillLeaving(3 * 4096));

    Game g = gameWith(500);
    MemoryConsole con;
    Session s{{g, con}, archive, [] { return 0u; }};
    carryOut(s, {.save = SaveSet::Respawn});
    EXPECT_EQ(con.screen().rowText(37), "注意:存档失败,本次进度没有保存");
    EXPECT_EQ(filesIn(dir), before);
  }
  Archive next(dir);
  EXPECT_TRUE(next.open().warnings.empty());
  EXPECT_EQ(filesIn(dir), before);
  Game loaded;
  next.load(loaded);
  EXPECT_EQ(loaded.HP, 101);
  EXPECT_EQ(loaded.player, Game{}.player);
  EXPECT_EQ(loaded.tj, 0);
}

}  // namespace
}  // namespace vm::test

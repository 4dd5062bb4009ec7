// A save on a disk that is really full: a small tmpfs mounted for the test,
// which needs root (as in CI); elsewhere the test is skipped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "app/GameLoop.h"
#include "console/MemoryConsole.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using Files = std::map<std::string, std::string>;

// A tmpfs of 128 KiB over a directory for the object's life.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
    mounted_ = ::mount("vellmarch-test", at.c_str(), "tmpfs", 0, "size=128k") == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

  // Writes a file until the disk refuses more, then gives back room for
  // `pages` small files; true when it did run out of space.
  bool fillLeaving(int pages) const {
    constexpr off_t kPage = 4096;
    int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const std::string block(kPage, 'f');
    off_t size = 0;
    for (ssize_t n = 0; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    const bool full = errno == ENOSPC;
    const bool room = ::ftruncate(fd, size - pages * kPage) == 0;
    ::close(fd);
    return full && room;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_;
};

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
  SmallDisk disk(root.path());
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
    ASSERT_TRUE(disk.fillLeaving(3));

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

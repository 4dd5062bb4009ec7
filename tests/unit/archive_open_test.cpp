// Opening the archive at start-up: what is not a regular file, what cannot
// be read, an archive that cannot be written, and the lock.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "app/GameLoop.h"
#include "support/FaultPlan.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

using platform::FaultAction;
using platform::FileProblem;
using platform::FileStep;
using Kind = ArchiveWarning::Kind;

const std::string kNotSaved = "注意:存档失败,本次进度没有保存";

class ArchiveOpenTest : public GameFixture {
 protected:
  // open(), given five seconds; a reader stuck on a pipe is set free by
  // opening the pipe's other end, and the test fails.
  ArchiveOpening openInTime(Archive& a, const std::filesystem::path& pipe = {}) {
    auto opened = std::async(std::launch::async, [&a] { return a.open(); });
    if (opened.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "opening the archive waits on " << pipe;
      int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    return opened.get();
  }
};

struct NotAFileCase {
  const char* label;
  void (*make)(const std::filesystem::path&);
  bool savedOver;  // a save puts a regular file in its place
};

const NotAFileCase kNotFiles[] = {
    {"Pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
    {"Device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, true},
    {"Directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, false},
};

// A pipe with no writer would make an ordinary open wait for ever, and
// /dev/zero never ends: neither is opened at all.
TEST_F(ArchiveOpenTest, WhatIsNotARegularFileIsReadAsMissingWithoutWaitingAndSaid) {
  for (const NotAFileCase& c : kNotFiles) {
    SCOPED_TRACE(c.label);
    dir.clear();
    writeArchiveFile("ATK", "12");
    c.make(archive.fileOf("HP"));
    Archive a(dir.path());
    ArchiveOpening opening = openInTime(a, archive.fileOf("HP"));
    ASSERT_EQ(opening.warnings.size(), 1u);
    EXPECT_EQ(opening.warnings[0].kind, Kind::NotRegular);
    EXPECT_EQ(opening.warnings[0].file, "system_HP.wxov");
    EXPECT_TRUE(a.saving());
    Game loaded;
    loaded.HP = 777;
    a.load(loaded);
    EXPECT_EQ(loaded.HP, 777);
    EXPECT_EQ(loaded.ATK, 12);

    g.HP = 55;
    EXPECT_EQ(a.save(SaveSet::Author, g), c.savedOver);
    if (c.savedOver)
      EXPECT_EQ(readArchiveFile("HP"), "55");
    else
      EXPECT_TRUE(std::filesystem::is_directory(archive.fileOf("HP")));
  }
}

// Read as missing, the file would be written over with a start value at
// the next save: GOLD 777 became 0. Nothing is saved in that run instead.
class UnreadableArchiveTest : public ArchiveOpenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Runs `body` with the GOLD file unreadable, the way the parameter says.
  void withUnreadableGold(const std::function<void()>& body) {
    writeArchiveFile("GOLD", "777");
    const std::string way = GetParam();
    if (way == "FailingDisk") {
      FaultPlan readFails([](int, FileStep step, const std::filesystem::path& p) {
        return step == FileStep::Open && p.filename() == "system_GOLD.wxov" ? FaultAction::Fail : FaultAction::Proceed;
      });
      body();
      return;
    }
    // No permission: as root only once root's powers are put down.
    std::filesystem::permissions(archive.fileOf("GOLD"), std::filesystem::perms::none);
    if (::geteuid() != 0) {
      body();
      return;
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::setegid(kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
    body();
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
  }
};

TEST_P(UnreadableArchiveTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  Archive a(dir.path());
  ArchiveOpening opening;
  Game played;
  played.GOLD = 0;
  MemoryConsole screen;
  Session s{{played, screen}, a, [] { return 0u; }};
  withUnreadableGold([&] {
    opening = a.open();
    a.load(played);
    carryOut(s, {.save = SaveSet::Respawn});
    EXPECT_FALSE(a.recordTalent(played, Talent::Poison));
  });
  ASSERT_EQ(opening.warnings.size(), 1u);
  EXPECT_EQ(opening.warnings[0].kind, Kind::Unreadable);
  EXPECT_EQ(opening.warnings[0].file, "system_GOLD.wxov");
  EXPECT_EQ(opening.warnings[0].error.problem,
            std::string(GetParam()) == "FailingDisk" ? FileProblem::InputOutput : FileProblem::AccessDenied);
  EXPECT_FALSE(a.saving());
  EXPECT_EQ(played.GOLD, 0);
  EXPECT_EQ(screen.screen().rowText(37), kNotSaved);
  EXPECT_EQ(played.tf, 2);
  std::filesystem::permissions(archive.fileOf("GOLD"), std::filesystem::perms::owner_read);
  EXPECT_EQ(readArchiveFile("GOLD"), "777");
  EXPECT_EQ(readArchiveFile("X"), "<missing>");
  EXPECT_EQ(readArchiveFile("tf"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableArchiveTest, ::testing::Values("FailingDisk", "NoPermission"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

struct UnwritableCase {
  const char* label;
  std::filesystem::path (*place)(const std::filesystem::path& root);  // the archive directory
  FaultPlan::Decide disk;
  FileProblem problem;
};

const UnwritableCase kUnwritable[] = {
    {"ParentIsAFile",
     [](const std::filesystem::path& root) {
       std::ofstream(root / "blocker") << "x";
       return root / "blocker" / "game_archive";
     },
     {},
     FileProblem::NotADirectory},
    {"NoFileCanBeCreated", [](const std::filesystem::path& root) { return root; },
     [](int, FileStep step, const std::filesystem::path& p) {
       return step == FileStep::Open && p.filename().string().starts_with(".system_probe") ? FaultAction::Fail
                                                                                           : FaultAction::Proceed;
     },
     FileProblem::InputOutput},
    {"CannotBeLocked", [](const std::filesystem::path& root) { return root; },
     [](int, FileStep step, const std::filesystem::path&) {
       return step == FileStep::Lock ? FaultAction::Fail : FaultAction::Proceed;
     },
     FileProblem::InputOutput},
};

TEST_F(ArchiveOpenTest, AnArchiveThatCannotBeWrittenIsSaidAndNotSavedInto) {
  for (const UnwritableCase& c : kUnwritable) {
    SCOPED_TRACE(c.label);
    dir.clear();
    Archive a(c.place(dir.path()));
    ArchiveOpening opening;
    {
      FaultPlan disk(c.disk);
      opening = a.open();
    }
    EXPECT_FALSE(opening.inUse);
    ASSERT_EQ(opening.warnings.size(), 1u);
    EXPECT_EQ(opening.warnings[0].kind, Kind::CannotWrite);
    EXPECT_EQ(opening.warnings[0].error.problem, c.problem);
    EXPECT_FALSE(a.saving());
    Game played;
    EXPECT_FALSE(a.save(SaveSet::Level, played));
    EXPECT_FALSE(a.recordTalent(played, Talent::WarGod));
    EXPECT_EQ(played.tf, 5);
    if (std::filesystem::is_directory(a.dir())) {
      EXPECT_TRUE(std::filesystem::is_empty(a.dir()));
    }
  }
}

TEST_F(ArchiveOpenTest, OneGameAtATimeOnAnArchive) {
  std::optional<Archive> first(std::in_place, dir.path());
  EXPECT_FALSE(first->open().inUse);
  Archive second(dir.path());
  ArchiveOpening opening = second.open();
  EXPECT_TRUE(opening.inUse);
  EXPECT_TRUE(opening.warnings.empty());
  first.reset();  // the first game ends
  Archive third(dir.path());
  EXPECT_FALSE(third.open().inUse);
  EXPECT_TRUE(third.saving());
}

}  // namespace
}  // namespace vm::test

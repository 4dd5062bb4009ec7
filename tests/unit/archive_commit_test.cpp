// The commit record of a save set, and what start-up does with a set a
// crash cut short and with what killed saves left behind.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "archive/Archive.h"
#include "archive/SetCommit.h"
#include "support/FaultPlan.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using platform::FaultAction;
using platform::FileStep;
using Files = std::map<std::string, std::string>;

void put(const std::filesystem::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

TEST(CommitRecordTest, ARecordReadsBackAsItWasWritten) {
  const CommitRecord record{{{".system_HP.wxov.3.tmp", "system_HP.wxov"}, {"", "system_X.wxov"}}};
  const std::string text = recordText(record);
  EXPECT_EQ(text, "vellmarch commit record 1\nput .system_HP.wxov.3.tmp system_HP.wxov\ndelete system_X.wxov\nend\n");
  std::optional<CommitRecord> back = parseRecord(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->entries.size(), 2u);
  EXPECT_EQ(back->entries[0].staged, ".system_HP.wxov.3.tmp");
  EXPECT_EQ(back->entries[0].name, "system_HP.wxov");
  EXPECT_EQ(back->entries[1].staged, "");
  EXPECT_EQ(back->entries[1].name, "system_X.wxov");
}

// Whatever is not a whole record of the game's form is refused, never
// half carried out.
TEST(CommitRecordTest, AnythingButAWholeRecordIsRefused) {
  const char* damaged[] = {
      "",
      "vellmarch commit record 1\n",
      "vellmarch commit record 1\nput a b\n",                // no end
      "vellmarch commit record 1\nput a b\nend",             // no last line end
      "vellmarch commit record 2\nput a b\nend\n",           // another form
      "vellmarch commit record 1\nmove a b\nend\n",          // no such change
      "vellmarch commit record 1\nput a\nend\n",             // no staged file
      "vellmarch commit record 1\nput a ../b\nend\n",        // outside the directory
      "vellmarch commit record 1\nput /tmp/a b\nend\n",      // outside the directory
      "vellmarch commit record 1\ndelete ..\nend\n",         // not a file's name
      "vellmarch commit record 1\ndelete \nend\n",           // no name
      "vellmarch commit record 1\nput a b c\nend\n",         // a blank in a name
      "vellmarch commit record 1\nend\nput a b\nend\n",      // an end before the end
      "garbage\nvellmarch commit record 1\nput a b\nend\n",  // not at the start
  };
  for (const char* text : damaged) EXPECT_FALSE(parseRecord(text)) << '"' << text << '"';
  EXPECT_TRUE(parseRecord("vellmarch commit record 1\nend\n"));
}

class SetCommitTest : public ::testing::Test {
 protected:
  std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
  TempDir dir;
};

TEST_F(SetCommitTest, ASetReplacesAndDeletesItsFilesAndLeavesNothingElse) {
  put(at("system_HP.wxov"), "old");
  put(at("system_X.wxov"), "old");
  put(at("system_name.wxov"), "Hero");
  const FileChange set[] = {{"system_HP.wxov", "5"}, {"system_GOLD.wxov", "7"}, {"system_X.wxov", std::nullopt}};
  ASSERT_TRUE(commitSet(dir.path(), set).ok());
  EXPECT_EQ(filesIn(dir.path()),
            (Files{{"system_HP.wxov", "5"}, {"system_GOLD.wxov", "7"}, {"system_name.wxov", "Hero"}}));
}

// A crash right after the commit point: the record and the staged files
// are there, nothing of the set is in place yet.
TEST_F(SetCommitTest, TheNextStartCompletesASetCutShortAfterItsCommitPoint) {
  put(at("system_HP.wxov"), "old");
  put(at("system_X.wxov"), "old");
  const FileChange set[] = {{"system_HP.wxov", "5"}, {"system_GOLD.wxov", "7"}, {"system_X.wxov", std::nullopt}};
  {
    bool committed = false;
    FaultPlan crash([&](int, FileStep step, const std::filesystem::path& p) {
      if (step == FileStep::Rename && p.filename() == kCommitRecordName) committed = true;
      return committed && step == FileStep::Rename && p.filename() != kCommitRecordName ? FaultAction::Crash
                                                                                        : FaultAction::Proceed;
    });
    commitSet(dir.path(), set);
  }
  Files cut = filesIn(dir.path());
  EXPECT_EQ(cut.count(std::string(kCommitRecordName)), 1u);
  EXPECT_EQ(cut["system_HP.wxov"], "old");
  EXPECT_EQ(cut.size(), 5u);  // the record, two staged files, the two old files

  Archive next(dir.path());
  // Read through the record, the archive already holds the new set.
  EXPECT_EQ(next.readNumber("HP"), 5);
  EXPECT_EQ(next.readNumber("X"), std::nullopt);
  ArchiveOpening opening = next.open();
  EXPECT_TRUE(opening.warnings.empty());
  EXPECT_EQ(filesIn(dir.path()), (Files{{"system_HP.wxov", "5"}, {"system_GOLD.wxov", "7"}}));
}

// What killed saves leave (staged files, temporary records, those of the
// game's earlier way of saving, which named them after the process) goes
// at start-up; anything else stays.
TEST_F(SetCommitTest, TheNextStartRemovesLeftoversAndNothingElse) {
  const Files kept = {{"system_HP.wxov", "5"}, {"notes.txt", "mine"}, {".system_x", "mine"}, {"system_a.tmp", "mine"}};
  for (const auto& [name, content] : kept) put(at(name), content);
  for (const char* leftover :
       {".system_HP.wxov.3.tmp", ".system_commit.0.tmp", ".system_qt.wxov.41234.17.tmp", ".system_probe.2.tmp"})
    put(at(leftover), "half");
  Archive next(dir.path());
  EXPECT_TRUE(next.open().warnings.empty());
  EXPECT_EQ(filesIn(dir.path()), kept);
}

// Start-up cannot complete the set (say the disk fails every rename): the
// archive is not written in this run, and the game still loads the set the
// record committed.
TEST_F(SetCommitTest, ASetThatCannotBeCompletedIsLoadedThroughItsRecord) {
  put(at("system_HP.wxov"), "1");
  put(at("system_GOLD.wxov"), "2");
  put(at(".system_HP.wxov.0.tmp"), "50");
  put(at(std::string(kCommitRecordName)),
      recordText({{{".system_HP.wxov.0.tmp", "system_HP.wxov"}, {"", "system_GOLD.wxov"}}}));
  Archive next(dir.path());
  ArchiveOpening opening;
  {
    FaultPlan renamesFail([](int, FileStep step, const std::filesystem::path&) {
      return step == FileStep::Rename ? FaultAction::Fail : FaultAction::Proceed;
    });
    opening = next.open();
  }
  ASSERT_EQ(opening.warnings.size(), 1u);
  EXPECT_EQ(opening.warnings[0].kind, ArchiveWarning::Kind::CannotWrite);
  EXPECT_EQ(opening.warnings[0].error.problem, platform::FileProblem::InputOutput);
  EXPECT_FALSE(next.saving());
  Game g;
  g.GOLD = 99;
  next.load(g);
  EXPECT_EQ(g.HP, 50);
  EXPECT_EQ(g.GOLD, 99);  // deleted by the set: its value stays as it was
  EXPECT_FALSE(next.save(SaveSet::Respawn, g));
  EXPECT_EQ(filesIn(dir.path()).at("system_HP.wxov"), "1");
}

TEST_F(SetCommitTest, ADamagedRecordIsSaidAndNothingIsSaved) {
  put(at("system_HP.wxov"), "1");
  put(at(std::string(kCommitRecordName)), "vellmarch commit record 1\nput");
  Archive next(dir.path());
  ArchiveOpening opening = next.open();
  ASSERT_EQ(opening.warnings.size(), 1u);
  EXPECT_EQ(opening.warnings[0].error.problem, platform::FileProblem::Damaged);
  EXPECT_FALSE(next.saving());
  Game g;
  next.load(g);
  EXPECT_EQ(g.HP, 1);
}

}  // namespace
}  // namespace vm::test

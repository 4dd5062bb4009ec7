// The Windows platform layer's files, with paths in UTF-16: entries, whole
// reads, new files, renames, removal, directories, listings, the archive's
// lock, the fault seam, and the default archive directory.

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ArchiveDirectory.h"
#include "platform/DirectoryLock.h"
#include "platform/Files.h"
#include "support/FaultPlan.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "windows/Variable.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;
using platform::EntryKind;
using platform::FileProblem;
using State = platform::FileContent::State;

// Every entry of a directory with its bytes ("<dir>" for a directory).
std::map<std::wstring, std::string> entries(const fs::path& dir) {
  std::map<std::wstring, std::string> out;
  // Only the directory's own entries are listed, not those inside subdirectories, so a test's
  // expected map names just the top level.
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().wstring()] = e.is_directory() ? "<dir>" : readFile(e.path());
  return out;
}

// gtest builds a fresh fixture for each test, so each test starts in an empty temporary directory;
// at() makes paths in it from wide names, so the platform layer always receives UTF-16 paths.
class WindowsFilesTest : public ::testing::Test {
 protected:
  fs::path at(const wchar_t* name) const { return dir.path() / name; }
  TempDir dir{"vellmarch-windows-"};
};

TEST_F(WindowsFilesTest, EntriesAreTold) {
  writeFile(at(L"f"), "x");
  fs::create_directory(at(L"d"));
  EXPECT_EQ(platform::entryAt(at(L"f")).kind, EntryKind::File);
  EXPECT_EQ(platform::entryAt(at(L"d")).kind, EntryKind::Directory);
  EXPECT_EQ(platform::entryAt(at(L"none")).kind, EntryKind::Missing);
  // A missing entry is an answer, not a failure: the error stays ok, and a path below a missing
  // directory is Missing as well.
  EXPECT_TRUE(platform::entryAt(at(L"none")).error.ok());
  EXPECT_EQ(platform::entryAt(at(L"none") / L"deeper").kind, EntryKind::Missing);
  EXPECT_EQ(platform::entryAt(L"NUL").kind, EntryKind::Other);  // a device
}

TEST_F(WindowsFilesTest, AWholeFileReadsBackEveryByte) {
  // The bytes hold a carriage return before a newline, a Ctrl-Z and a NUL; the explicit length
  // keeps the string from stopping at the NUL, so any text-mode translation or early end would
  // change what is read back.
  const std::string bytes("\xD4\xBF\xB3\xD7\n\r\n\x1a\0end", 13);
  writeFile(at(L"qt"), bytes);
  const platform::FileContent c = platform::readFile(at(L"qt"));
  EXPECT_EQ(c.state, State::Read);
  EXPECT_EQ(c.bytes, bytes);
  EXPECT_EQ(platform::readFile(at(L"none")).state, State::Missing);
  fs::create_directory(at(L"d"));
  // A directory and a device are both NotRegular rather than Missing: present, but not a file to
  // read.
  EXPECT_EQ(platform::readFile(at(L"d")).state, State::NotRegular);
  EXPECT_EQ(platform::readFile(L"NUL").state, State::NotRegular);
}

TEST_F(WindowsFilesTest, ANewFileHoldsExactlyItsBytesAndNeverTakesATakenName) {
  const std::string bytes("a\nb\r\n\x1a", 6);
  for (platform::Durability d : {platform::Durability::Flushed, platform::Durability::Unflushed}) {
    // Emptying the directory between rounds is needed because writeNewFile refuses a name that
    // already exists.
    dir.clear();
    ASSERT_TRUE(platform::writeNewFile(at(L"GOLD"), bytes, d).ok());
    EXPECT_EQ(readFile(at(L"GOLD")), bytes);
  }
  // A taken name fails with Exists and leaves the first file's bytes as they were.
  EXPECT_EQ(platform::writeNewFile(at(L"GOLD"), "other").problem, FileProblem::Exists);
  EXPECT_EQ(readFile(at(L"GOLD")), bytes);
  // A parent directory that does not exist is reported as Missing, not created.
  EXPECT_EQ(platform::writeNewFile(at(L"none") / L"x", "1").problem, FileProblem::Missing);
}

TEST_F(WindowsFilesTest, ARenameReplacesAFileButNotADirectory) {
  writeFile(at(L"new"), "2");
  writeFile(at(L"old"), "1");
  // The listing afterwards holds only "old" with the new bytes, so the target was replaced and the
  // source is gone.
  ASSERT_TRUE(platform::renameFile(at(L"new"), at(L"old")).ok());
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"old", "2"}}));
  fs::create_directory(at(L"d"));
  // A directory as the target is refused with IsDirectory rather than replaced.
  EXPECT_EQ(platform::renameFile(at(L"old"), at(L"d")).problem, FileProblem::IsDirectory);
  EXPECT_EQ(platform::renameFile(at(L"none"), at(L"x")).problem, FileProblem::Missing);
}

TEST_F(WindowsFilesTest, RemovalTakesOnlyAFileAndAMissingOneIsNoError) {
  writeFile(at(L"f"), "x");
  fs::create_directory(at(L"d"));
  EXPECT_TRUE(platform::removeFile(at(L"f")).ok());
  // Removing a directory still reports ok but leaves it in place, as the listing below shows; only
  // the file goes.
  EXPECT_TRUE(platform::removeFile(at(L"d")).ok());
  EXPECT_TRUE(platform::removeFile(at(L"never")).ok());
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"d", "<dir>"}}));
}

TEST_F(WindowsFilesTest, DirectoriesAreCreatedWithTheirParentsFlushedAndListed) {
  EXPECT_TRUE(platform::createDirectories(at(L"a") / L"b" / L"c").ok());
  EXPECT_TRUE(fs::is_directory(at(L"a") / L"b" / L"c"));
  EXPECT_TRUE(platform::createDirectories(at(L"a") / L"b").ok());  // already there
  writeFile(at(L"file"), "x");
  // A regular file in the middle of the path gives NotADirectory.
  EXPECT_EQ(platform::createDirectories(at(L"file") / L"sub").problem, FileProblem::NotADirectory);
  EXPECT_TRUE(platform::flushDirectory(at(L"a")).ok());
  EXPECT_EQ(platform::flushDirectory(at(L"none")).problem, FileProblem::Missing);

  const platform::Listing l = platform::listDirectory(dir.path());
  EXPECT_TRUE(l.error.ok());
  // Comparing multisets keeps the test independent of the order the listing returns names in.
  EXPECT_EQ(std::multiset<std::string>(l.names.begin(), l.names.end()), (std::multiset<std::string>{"a", "file"}));
  EXPECT_EQ(platform::listDirectory(at(L"none")).error.problem, FileProblem::Missing);
}

TEST_F(WindowsFilesTest, NamesOutsideTheAnsiCodePageWork) {
  // Both the directory and file names use characters outside the ANSI code page, so a conversion
  // through narrow strings anywhere in the layer would lose them.
  const fs::path archive = at(L"存档 ✓") / L"game_archive";
  ASSERT_TRUE(platform::createDirectories(archive).ok());
  ASSERT_TRUE(platform::writeNewFile(archive / L"勇者.tmp", "\xD3\xC2\xD5\xDF").ok());
  ASSERT_TRUE(platform::renameFile(archive / L"勇者.tmp", archive / L"system_name.wxov").ok());
  EXPECT_EQ(platform::readFile(archive / L"system_name.wxov").bytes, "\xD3\xC2\xD5\xDF");
  EXPECT_EQ(platform::listDirectory(archive.parent_path()).names, std::vector<std::string>{"game_archive"});
  EXPECT_EQ(platform::listDirectory(dir.path()).names, std::vector<std::string>{"存档 ✓"});  // UTF-8
  EXPECT_TRUE(platform::removeFile(archive / L"system_name.wxov").ok());
  EXPECT_TRUE(fs::is_empty(archive));
}

TEST_F(WindowsFilesTest, AStepTheFaultSeamFailsFailsAsADiskDoesAndLeavesNothing) {
  // The plan fails only the Flush step and lets each other step proceed; writeNewFile must then
  // report InputOutput and leave no file behind, and a step count above zero shows the seam was
  // consulted.
  FaultPlan plan([](int, platform::FileStep step, const fs::path&) {
    return step == platform::FileStep::Flush ? platform::FaultAction::Fail : platform::FaultAction::Proceed;
  });
  EXPECT_EQ(platform::writeNewFile(at(L"X"), "7").problem, FileProblem::InputOutput);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_GT(plan.steps(), 0);
}

TEST_F(WindowsFilesTest, TheLockIsOneHoldersAtATimeAndGoesWithIt) {
  using LockState = platform::DirectoryLock::State;
  {
    platform::DirectoryLock first = platform::DirectoryLock::tryLock(dir.path());
    EXPECT_EQ(first.state(), LockState::Held);
    // The same directory by another spelling of its name.
    fs::path other = dir.path().wstring() + L"\\.\\";
    // The loop edits the path's wide string in place to upper case; together with the trailing
    // "\.\" the second name differs in spelling, and Busy shows the lock goes by the directory,
    // not by its name.
    for (wchar_t& c : const_cast<std::wstring&>(other.native())) c = static_cast<wchar_t>(std::towupper(c));
    EXPECT_EQ(platform::DirectoryLock::tryLock(other).state(), LockState::Busy);
    fs::create_directory(at(L"sub"));
    EXPECT_EQ(platform::DirectoryLock::tryLock(at(L"sub")).state(), LockState::Held);  // another directory
  }
  // Leaving the block destroys first, which releases the lock, so the same directory can be held
  // again.
  EXPECT_EQ(platform::DirectoryLock::tryLock(dir.path()).state(), LockState::Held);
  // A directory that does not exist gives Failed, neither Held nor Busy.
  EXPECT_EQ(platform::DirectoryLock::tryLock(at(L"none")).state(), LockState::Failed);
}

// A non-empty VELLMARCH_ARCHIVE is taken as it stands; otherwise the result is APPDATA, then
// Vellmarch, then game_archive.
TEST(WindowsArchiveDirectoryTest, VellmarchArchiveWinsElseTheRoamingApplicationData) {
  {
    ScopedVariable v(L"VELLMARCH_ARCHIVE", L"D:\\games\\存档");
    EXPECT_EQ(platform::defaultArchiveDir().value_or("").wstring(), L"D:\\games\\存档");
  }
  ScopedVariable empty(L"VELLMARCH_ARCHIVE", L"");  // empty counts as unset
  const fs::path dir = platform::defaultArchiveDir().value_or("");
  EXPECT_EQ(dir.filename(), L"game_archive");
  EXPECT_EQ(dir.parent_path().filename(), L"Vellmarch");
  const wchar_t* appData = _wgetenv(L"APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_EQ(dir.parent_path().parent_path(), fs::path(appData));
}

}  // namespace
}  // namespace vm::test

// The Windows platform layer's files: durable replacement, removal and
// directories, with paths in UTF-16, and the default archive directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/ArchiveDirectory.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "windows/Variable.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every entry of a directory with its bytes ("<dir>" for a directory).
std::map<std::wstring, std::string> entries(const fs::path& dir) {
  std::map<std::wstring, std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().wstring()] = e.is_directory() ? "<dir>" : readFile(e.path());
  return out;
}

class WindowsFilesTest : public ::testing::Test {
 protected:
  TempDir dir{"vellmarch-windows-"};
};

TEST_F(WindowsFilesTest, ReplacementWritesANewFileAndReplacesAnOldOneLeavingNoTemporary) {
  const fs::path file = dir.path() / "system_GOLD.wxov";
  ASSERT_TRUE(platform::replaceFileAtomically(file, "12"));
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"system_GOLD.wxov", "12"}}));
  ASSERT_TRUE(platform::replaceFileAtomically(file, "7"));  // shorter: nothing of the old bytes stays
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"system_GOLD.wxov", "7"}}));
  ASSERT_TRUE(platform::replaceFileAtomically(file, ""));
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(WindowsFilesTest, BytesGoOutAsTheyAreWithoutCarriageReturns) {
  const std::string bytes = "\xD4\xBF\xB3\xD7\n\r\n\x1a\0end";
  const fs::path file = dir.path() / "qt";
  ASSERT_TRUE(platform::replaceFileAtomically(file, std::string(bytes.data(), 13)));
  EXPECT_EQ(readFile(file), std::string(bytes.data(), 13));
}

TEST_F(WindowsFilesTest, AFailedReplacementLeavesWhatWasThereAndNoTemporary) {
  // A directory of the name cannot be replaced by a file.
  fs::create_directory(dir.path() / "X");
  EXPECT_FALSE(platform::replaceFileAtomically(dir.path() / "X", "1"));
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"X", "<dir>"}}));
  // A directory that does not exist takes no file.
  EXPECT_FALSE(platform::replaceFileAtomically(dir.path() / "missing" / "Y", "1"));
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"X", "<dir>"}}));
}

TEST_F(WindowsFilesTest, NamesOutsideTheAnsiCodePageWork) {
  const fs::path archive = dir.path() / L"存档 ✓" / L"game_archive";
  ASSERT_TRUE(platform::createDirectories(archive));
  ASSERT_TRUE(platform::replaceFileAtomically(archive / L"system_name.wxov", "\xD3\xC2\xD5\xDF"));
  EXPECT_EQ(readFile(archive / L"system_name.wxov"), "\xD3\xC2\xD5\xDF");
  platform::removeFile(archive / L"system_name.wxov");
  EXPECT_TRUE(fs::is_empty(archive));
}

TEST_F(WindowsFilesTest, RemovalTakesOnlyAFileAndAMissingOneIsNoError) {
  writeFile(dir.path() / "f", "x");
  fs::create_directory(dir.path() / "d");
  platform::removeFile(dir.path() / "f");
  platform::removeFile(dir.path() / "d");
  platform::removeFile(dir.path() / "never");
  EXPECT_EQ(entries(dir.path()), (std::map<std::wstring, std::string>{{L"d", "<dir>"}}));
}

TEST_F(WindowsFilesTest, DirectoriesAreCreatedWithTheirParents) {
  EXPECT_TRUE(platform::createDirectories(dir.path() / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b" / "c"));
  EXPECT_TRUE(platform::createDirectories(dir.path() / "a" / "b"));  // already there
  writeFile(dir.path() / "file", "x");
  EXPECT_FALSE(platform::createDirectories(dir.path() / "file" / "sub"));
}

TEST(WindowsArchiveDirectoryTest, VellmarchArchiveWinsElseTheRoamingApplicationData) {
  {
    ScopedVariable v(L"VELLMARCH_ARCHIVE", L"D:\\games\\存档");
    EXPECT_EQ(platform::defaultArchiveDir().wstring(), L"D:\\games\\存档");
  }
  ScopedVariable empty(L"VELLMARCH_ARCHIVE", L"");  // empty counts as unset
  const fs::path dir = platform::defaultArchiveDir();
  EXPECT_EQ(dir.filename(), L"game_archive");
  EXPECT_EQ(dir.parent_path().filename(), L"Vellmarch");
  const wchar_t* appData = _wgetenv(L"APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_EQ(dir.parent_path().parent_path(), fs::path(appData));
}

}  // namespace
}  // namespace vm::test

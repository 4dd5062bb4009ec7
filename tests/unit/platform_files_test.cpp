// The files a run writes and reads besides the archive: a recording written
// piece by piece, a file the player names read from its start, and the
// replay's temporary directory. The same tests run on every platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/FaultPlan.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;
using platform::FaultAction;
using platform::FileProblem;
using platform::FileStep;
using platform::OutputFile;

class PlatformFilesTest : public ::testing::Test {
 protected:
  fs::path at(const char* name) const { return dir.path() / name; }
  TempDir dir;
};

TEST_F(PlatformFilesTest, AnOutputFileHoldsEveryPieceAppended) {
  OutputFile out;
  ASSERT_TRUE(out.open(at("rec"), OutputFile::Opening::New).ok());
  EXPECT_TRUE(out.isOpen());
  ASSERT_TRUE(out.append("head\n").ok());
  EXPECT_EQ(readFile(at("rec")), "head\n") << "each piece is in the file once appended";
  ASSERT_TRUE(out.append(std::string("\0\x1a\r\n", 4)).ok());
  ASSERT_TRUE(out.flush().ok());
  EXPECT_TRUE(out.close().ok());
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(readFile(at("rec")), std::string("head\n\0\x1a\r\n", 9));
}

TEST_F(PlatformFilesTest, ReplacingEmptiesAFileAndNewNeverTakesATakenName) {
  writeFile(at("rec"), "an older recording");
  {
    OutputFile out;
    EXPECT_EQ(out.open(at("rec"), OutputFile::Opening::New).problem, FileProblem::Exists);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(readFile(at("rec")), "an older recording");
  }
  OutputFile out;
  ASSERT_TRUE(out.open(at("rec"), OutputFile::Opening::Replace).ok());
  EXPECT_EQ(readFile(at("rec")), "");
  ASSERT_TRUE(out.append("new").ok());
  EXPECT_EQ(readFile(at("rec")), "new");
  EXPECT_EQ(out.open(at("none") / "rec", OutputFile::Opening::Replace).problem, FileProblem::Missing);
}

// A piece that cannot be written or flushed is said, whichever step fails.
TEST_F(PlatformFilesTest, AFailedWriteOrFlushIsSaid) {
  for (FileStep failing : {FileStep::Write, FileStep::Flush}) {
    OutputFile out;
    ASSERT_TRUE(out.open(at("rec"), OutputFile::Opening::Replace).ok());
    FaultPlan plan([failing](int, FileStep step, const fs::path&) {
      return step == failing ? FaultAction::Fail : FaultAction::Proceed;
    });
    platform::FileResult r = out.append("x");
    if (r.ok()) r = out.flush();
    EXPECT_FALSE(r.ok()) << static_cast<int>(failing);
  }
  OutputFile closed;
  EXPECT_FALSE(closed.append("x").ok()) << "nothing opened";
  EXPECT_FALSE(closed.flush().ok()) << "nothing opened";
}

// A file given in pieces holds them one after the other, written in one
// step: a disk that fails the write fails the whole file, and nothing of
// it stays.
TEST_F(PlatformFilesTest, ANewFileInPiecesIsWrittenInOneStep) {
  const std::string_view pieces[] = {"rope\n", "", "item101\nitem102\n"};
  {
    ASSERT_TRUE(platform::writeNewFile(at("qt"), pieces).ok());
    EXPECT_EQ(readFile(at("qt")), "rope\nitem101\nitem102\n");
    int writes = 0;
    FaultPlan again([&writes](int, FileStep step, const fs::path&) {
      if (step == FileStep::Write) ++writes;
      return FaultAction::Proceed;
    });
    ASSERT_TRUE(platform::writeNewFile(at("qt2"), pieces).ok());
    EXPECT_EQ(writes, 1);
  }
  FaultPlan failing([](int, FileStep step, const fs::path&) {
    return step == FileStep::Write ? FaultAction::Fail : FaultAction::Proceed;
  });
  EXPECT_FALSE(platform::writeNewFile(at("qt3"), pieces).ok());
  EXPECT_FALSE(fs::exists(at("qt3")));
}

TEST_F(PlatformFilesTest, AnInputFileReadsFromItsStartInPieces) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i % 251);
  writeFile(at("rec"), bytes);
  platform::InputFile in;
  ASSERT_TRUE(in.open(at("rec")).ok());
  std::string got;
  std::vector<char> block(1000);
  int reads = 0;
  for (;;) {
    const platform::InputFile::Chunk chunk = in.read(block);
    ASSERT_TRUE(chunk.error.ok());
    if (chunk.count == 0) break;
    got.append(block.data(), chunk.count);
    ++reads;
  }
  EXPECT_EQ(got, bytes);
  EXPECT_GE(reads, 5);
  platform::InputFile missing;
  EXPECT_EQ(missing.open(at("none")).problem, FileProblem::Missing);
}

TEST_F(PlatformFilesTest, TemporaryDirectoriesAreNewEachTimeAndGoWhole) {
  const std::optional<fs::path> first = platform::createTemporaryDirectory("vellmarch-files-test-");
  const std::optional<fs::path> second = platform::createTemporaryDirectory("vellmarch-files-test-");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(fs::is_directory(*first));
  EXPECT_TRUE(first->filename().string().starts_with("vellmarch-files-test-"));
  EXPECT_TRUE(fs::is_empty(*first));
#ifndef _WIN32
  // Only its owner may enter it: a replay's archive is nobody else's.
  EXPECT_EQ(fs::status(*first).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  fs::create_directory(*first / "inner");
  writeFile(*first / "inner" / "system_HP.wxov", "5");
  writeFile(*first / "system_X.wxov", "1");
  EXPECT_TRUE(platform::removeTree(*first).ok());
  EXPECT_FALSE(fs::exists(*first));
  EXPECT_TRUE(platform::removeTree(*first).ok()) << "already gone";
  EXPECT_TRUE(platform::removeTree(*second).ok());
}

}  // namespace
}  // namespace vm::test

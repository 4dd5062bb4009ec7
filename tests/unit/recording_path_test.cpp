// Where --record may write: never a pipe, a device or a directory (opening
// a pipe with no reader would hold the game), never inside the archive.

#include <gtest/gtest.h>

#include "app/RecordingPath.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* what;
  fs::path file;  // relative to the test's directory, unless absolute
  RecordingPathProblem problem;
};

TEST(RecordingPathTest, OnlyAFileOutsideTheArchive) {
  TempDir dir;
  const fs::path archive = dir.path() / "a6";
  fs::create_directories(archive);
  writeFile(archive / "system_HP.wxov", "2500");
  writeFile(dir.path() / "old.rec", "x");
  fs::create_directories(dir.path() / "a6x");
  fs::create_directories(dir.path() / "recs");
#ifndef _WIN32
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink(archive / "system_HP.wxov", dir.path() / "link");
#endif
  const PathCase cases[] = {
      {"a new file", "new.rec", RecordingPathProblem::None},
      {"a file there", "old.rec", RecordingPathProblem::None},
      {"a file beside the archive with a name it starts", "a6x/run.rec", RecordingPathProblem::None},
      {"a directory", "recs", RecordingPathProblem::NotAFile},
      {"the archive itself", "a6", RecordingPathProblem::NotAFile},
      {"a file of the archive", "a6/system_HP.wxov", RecordingPathProblem::InsideArchive},
      {"a new file in the archive", "a6/run.rec", RecordingPathProblem::InsideArchive},
      {"the archive reached by a detour", "recs/../a6/run.rec", RecordingPathProblem::InsideArchive},
      {"a place under the archive", "a6/deeper/run.rec", RecordingPathProblem::InsideArchive},
#ifndef _WIN32
      {"a pipe", "fifo", RecordingPathProblem::NotAFile},
      {"a device", "/dev/null", RecordingPathProblem::NotAFile},
      {"a link into the archive", "link", RecordingPathProblem::InsideArchive},
#endif
  };
  for (const PathCase& c : cases) {
    const fs::path file = c.file.is_absolute() ? c.file : dir.path() / c.file;
    EXPECT_EQ(recordingPathProblem(file, archive), c.problem) << c.what;
  }
  // The archive is not made yet: a place inside it is still inside it.
  EXPECT_EQ(recordingPathProblem(dir.path() / "b" / "run.rec", dir.path() / "b"), RecordingPathProblem::InsideArchive);
  EXPECT_EQ(recordingPathProblem(dir.path() / "run.rec", dir.path() / "b"), RecordingPathProblem::None);
}

}  // namespace
}  // namespace vm::test

// --undo on the real binary: keys taken back leave the terminal showing
// what it showed before them, the archive as the saves left it, and a
// recording of a run with U replays to the same end.

#include <filesystem>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/TestFiles.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

class TakeBackE2e : public PlayTest {
 protected:
  std::vector<std::string> undoArgs() const {
    std::vector<std::string> args = archive.args();
    args.push_back("--undo");
    return args;
  }
  // Every row of the picture, text and colours.
  static void expectSameScreen(const EmulatedScreen& got, const EmulatedScreen& want) {
    for (int r = 0; r < 61; ++r) {
      EXPECT_EQ(got.rowText(r), want.rowText(r)) << "row " << r;
      EXPECT_EQ(foregroundRow(got, r), foregroundRow(want, r)) << "row " << r;
      EXPECT_EQ(backgroundRow(got, r), backgroundRow(want, r)) << "row " << r;
    }
  }
};

// Keys and the same keys with some taken back show the same picture:
// steps, the key picked up and the potion, taken back to the fourth step.
TEST_F(TakeBackE2e, KeysTakenBackShowWhatWasThereBefore) {
  seedGameInProgress();
  const EmulatedScreen fourSteps = playWith(times(4, kRight), undoArgs());
  const auto archiveAfter = archive.files();
  const EmulatedScreen takenBack = playWith(times(8, kRight) + "uUuu", undoArgs());
  expectSameScreen(takenBack, fourSteps);
  EXPECT_EQ(archive.files(), archiveAfter) << "no save, and none written back";
}

// Without --undo, U is no key of the game: it changes nothing.
TEST_F(TakeBackE2e, WithoutTheOptionUIsNoKey) {
  seedGameInProgress();
  const EmulatedScreen eightSteps = playWith(times(8, kRight), archive.args());
  const EmulatedScreen withU = playWith(times(8, kRight) + "uu", archive.args());
  expectSameScreen(withU, eightSteps);
}

// A recording of a run with U, replayed, takes the same keys back and ends
// on the same archive.
TEST_F(TakeBackE2e, ARecordingWithUReplaysToTheSameEnd) {
  if (runningWindowsGame()) GTEST_SKIP() << "the replay's temporary directory is Windows' own there";
  seedGameInProgress();
  TempDir work{"vellmarch-undo-"};
  const fs::path recording = work.path() / "run.rec";
  std::vector<std::string> args = undoArgs();
  args.insert(args.end(), {"--record", recording.string()});
  const RunResult recorded = runVellmarch(times(6, kRight) + "uu" + kLeft + "u", args);
  ASSERT_EQ(recorded.exitStatus, 0) << recorded.err;
  EXPECT_TRUE(readFile(recording).find("option undo\n") != std::string::npos);
  const RunResult replayed =
      runVellmarch("", {"--replay", recording.string(), "--delay", "0"}, {{"TMPDIR", work.path().string()}});
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_TRUE(replayed.out == recorded.out) << "the replay's bytes differ from the run's";
  EXPECT_EQ(replayed.err, "vellmarch: replay: the final archive matches the recorded run's\n");
}

}  // namespace
}  // namespace vm::test

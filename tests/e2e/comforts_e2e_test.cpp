// --undo, --slots and --mouse on the real binary: keys taken back leave the
// terminal showing what it showed before them, the archive as the saves
// left it, and a recording of a run with U replays to the same end; a slot
// loaded shows the game as it was saved; clicks walk as the arrow keys
// would, and are recorded as those keys.

#include <filesystem>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/TestFiles.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

class ComfortsE2e : public PlayTest {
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
TEST_F(ComfortsE2e, KeysTakenBackShowWhatWasThereBefore) {
  seedGameInProgress();
  const EmulatedScreen fourSteps = playWith(times(4, kRight), undoArgs());
  const auto archiveAfter = archive.files();
  const EmulatedScreen takenBack = playWith(times(8, kRight) + "uUuu", undoArgs());
  expectSameScreen(takenBack, fourSteps);
  EXPECT_EQ(archive.files(), archiveAfter) << "no save, and none written back";
}

// Without --undo, U is no key of the game: it changes nothing.
TEST_F(ComfortsE2e, WithoutTheOptionUIsNoKey) {
  seedGameInProgress();
  const EmulatedScreen eightSteps = playWith(times(8, kRight), archive.args());
  const EmulatedScreen withU = playWith(times(8, kRight) + "uu", archive.args());
  expectSameScreen(withU, eightSteps);
}

// A recording of a run with U, replayed, takes the same keys back and ends
// on the same archive.
TEST_F(ComfortsE2e, ARecordingWithUReplaysToTheSameEnd) {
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

// --slots on the real binary: a game saved into a slot, played on and
// loaded back shows what it showed when it was saved, and the archive's own
// files are as the run left them without the slots.
TEST_F(ComfortsE2e, ASlotLoadedShowsTheGameAsItWasSaved) {
  seedGameInProgress();
  std::vector<std::string> args = archive.args();
  args.push_back("--slots");
  const EmulatedScreen saved = playWith("ss3\n", args);
  const auto archiveAfter = archive.files();
  EXPECT_TRUE(fs::exists(archive.dir() / "system_slot_3.txt"));
  const EmulatedScreen loaded = playWith(times(4, kRight) + "sl3\n", args);
  expectSameScreen(loaded, saved);
  EXPECT_EQ(archive.files(), archiveAfter);
}

// A click as a terminal reports it: the press and the release of the left
// button on a cell counted from 0.
std::string click(int row, int col) {
  const std::string at = std::to_string(col + 1) + ';' + std::to_string(row + 1);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

// The bytes of a recording's input records ("input N", a line end, N
// bytes), joined.
std::string recordedInput(const std::string& recording) {
  std::string joined;
  const std::string head = "\ninput ";
  for (std::size_t at = recording.find(head); at != std::string::npos; at = recording.find(head, at)) {
    at += head.size();
    const std::size_t end = recording.find('\n', at);
    const std::size_t count = std::stoul(recording.substr(at, end - at));
    joined += recording.substr(end + 1, count);
    at = end + 1 + count;
  }
  return joined;
}

// The game in progress stands at row 3, column 21, in a room open to
// column 31; the door of kind 1 at row 1, column 28 is reached from column
// 29 of that row. Clicks on the floor and on the door, then on the door
// beside the player, are the arrows that walk there and open it.
TEST_F(ComfortsE2e, ClicksWalkAsTheArrowsWould) {
  seedGameInProgress();
  const EmulatedScreen typed = playWith(times(8, kRight) + kUp + kUp + kLeft, archive.args());
  const auto archiveTyped = archive.files();
  seedGameInProgress();
  std::vector<std::string> args = archive.args();
  args.push_back("--mouse");
  const EmulatedScreen clicked = playWith(click(3, 25) + click(1, 28) + click(1, 28), args);
  expectSameScreen(clicked, typed);
  EXPECT_EQ(archive.files(), archiveTyped);
  EXPECT_EQ(clicked.at(28, 1).ch, "&") << "through the door";
}

// A recording of a run with clicks holds the arrow keys they walked, and
// replays to the same end without --mouse.
TEST_F(ComfortsE2e, ARecordingHoldsTheArrowsOfAClick) {
  if (runningWindowsGame()) GTEST_SKIP() << "the replay's temporary directory is Windows' own there";
  seedGameInProgress();
  TempDir work{"vellmarch-mouse-"};
  const fs::path recording = work.path() / "run.rec";
  std::vector<std::string> args = archive.args();
  args.insert(args.end(), {"--mouse", "--record", recording.string()});
  const RunResult recorded = runVellmarch(click(3, 30) + click(1, 28), args);
  ASSERT_EQ(recorded.exitStatus, 0) << recorded.err;
  EXPECT_EQ(recordedInput(readFile(recording)), times(9, kRight) + kUp + kUp + kLeft)
      << "the recording holds other input than the arrows walked";
  const RunResult replayed =
      runVellmarch("", {"--replay", recording.string(), "--delay", "0"}, {{"TMPDIR", work.path().string()}});
  EXPECT_EQ(replayed.exitStatus, 0);
  // A walk is drawn at once, its steps one by one in the replay: the same
  // picture at the end.
  expectSameScreen(emulate(replayed.out), emulate(recorded.out));
  EXPECT_EQ(replayed.err, "vellmarch: replay: the final archive matches the recorded run's\n");
}

}  // namespace
}  // namespace vm::test

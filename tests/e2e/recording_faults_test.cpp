// What --record and --replay do when things go wrong: a start refused
// leaves the recording's file as it was, a pipe or a device is refused
// without waiting on it, a recording that can no longer be written is said
// however the run ends, and a replay's temporary archive goes on every way
// out, signals included.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/PtyGame.h"
#include "support/SmallDisk.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

class RecordingFaults : public PlayTest {
 protected:
  void SetUp() override {
    if (runningWindowsGame()) GTEST_SKIP() << "POSIX only: pipes, signals and mounts";
    archive.write("tf", "3");
  }
  fs::path recording() const { return work.path() / "run.rec"; }
  std::vector<std::string> recordArgs(const fs::path& file) const {
    std::vector<std::string> args = archive.args();
    args.push_back("--record");
    args.push_back(file.string());
    return args;
  }
  // A game that holds the archive: on a terminal, its first screen shown.
  std::unique_ptr<PtyGame> holdArchive(const fs::path& recordingFile) const {
    auto game =
        std::make_unique<PtyGame>(recordArgs(recordingFile), std::vector<std::pair<std::string, std::string>>{});
    EXPECT_TRUE(game->readUntil("\x1b[?25l")) << game->output();
    return game;
  }

  TempDir work{"vellmarch-recordings-"};
};

// A second game on an archive another holds is refused before it touches
// the recording's file, whether that is the first game's recording or a
// file of the archive itself.
TEST_F(RecordingFaults, ARefusedStartLeavesTheRecordingsFileAsItWas) {
  const std::unique_ptr<PtyGame> first = holdArchive(recording());
  first->type(kRight);
  first->readFor(milliseconds(100));
  const std::string recorded = readFile(recording());
  ASSERT_TRUE(recorded.starts_with("vellmarch-recording 1\n")) << recorded;

  const RunResult same = runVellmarch("", recordArgs(recording()));
  EXPECT_EQ(same.exitStatus, 2);
  EXPECT_TRUE(contains(same.err, "in use")) << same.err;
  EXPECT_EQ(readFile(recording()), recorded);

  archive.write("HP", "2500");
  const RunResult inside = runVellmarch("", recordArgs(archive.fileOf("HP")));
  EXPECT_EQ(inside.exitStatus, 2);
  EXPECT_EQ(archive.read("HP"), "2500");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"run.rec"}) << "nothing left beside it";
  first->type("\x03");
  EXPECT_EQ(first->wait(), 130);
}

// Inside the archive it is refused even with the archive free: the game's
// saves and the recording would write over each other.
TEST_F(RecordingFaults, ARecordingInsideTheArchiveIsRefused) {
  archive.write("HP", "2500");
  const RunResult r = runVellmarch(kRight, recordArgs(archive.fileOf("HP")));
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(contains(r.err, "cannot be kept inside the archive")) << r.err;
  EXPECT_EQ(archive.read("HP"), "2500");
}

// A pipe with no reader would hold an open for ever: it is refused with a
// message at once, as are a device and a directory.
TEST_F(RecordingFaults, APipeADeviceOrADirectoryIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo((work.path() / "fifo").c_str(), 0600), 0);
  fs::create_directory(work.path() / "dir");
  for (const fs::path& file : {work.path() / "fifo", fs::path("/dev/null"), work.path() / "dir"}) {
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = runVellmarch("", recordArgs(file));
    EXPECT_FALSE(r.timedOut) << file;
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(1)) << file;
    EXPECT_EQ(r.exitStatus, 2) << file;
    EXPECT_TRUE(contains(r.err, "must be a file")) << file << ": " << r.err;
    EXPECT_EQ(r.out, "") << file;
  }
}

enum class Ending { EndOfInput, CtrlC, Sigint };

struct FullDiskCase {
  const char* name;
  Ending ending;
};

// The recording runs out of room after a few keys: the player sees the
// notice under the map at once, and hears of it on standard error at the
// end, however the run ends.
TEST_F(RecordingFaults, ARecordingOnAFullDiskIsSaidHoweverTheRunEnds) {
  const FullDiskCase cases[] = {
      {"ended by the end of input", Ending::EndOfInput},
      {"ended by Ctrl-C", Ending::CtrlC},
      {"ended by SIGINT", Ending::Sigint},
  };
  for (const FullDiskCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir place("vellmarch-full-");
    SmallDisk disk(place.path(), "64k");
    if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (that needs root): " << disk.why();
    // Room for the head and a few keys, not for many: a tmpfs gives whole
    // pages, so the head's page has room for about a hundred keys.
    ASSERT_TRUE(disk.fillLeaving(4096));
    const fs::path file = place.path() / "run.rec";
    const std::string keys = times(400, kRight + kLeft);
    std::string said;
    std::string screen;
    if (c.ending == Ending::EndOfInput) {
      const RunResult r = runVellmarch(keys, recordArgs(file));
      EXPECT_EQ(r.exitStatus, 0);
      said = r.err;
      screen = r.out;
    } else {
      PtyGame game(recordArgs(file), {});
      ASSERT_TRUE(game.readUntil("\x1b[?25l"));
      for (int i = 0; i < 40; ++i) game.type(keys.substr(0, 60));
      ASSERT_TRUE(game.readUntil("\xe5\xbd\x95\xe5\x83\x8f")) << "the notice (录像) under the map";
      if (c.ending == Ending::CtrlC) {
        game.type("\x03");
        EXPECT_EQ(game.wait(), 130);
      } else {
        game.signal(SIGINT);
        EXPECT_EQ(game.wait(), 128 + SIGINT);
      }
      said = game.output().substr(game.output().rfind("\x1b[?1049l"));
      screen = game.output();
    }
    EXPECT_TRUE(contains(said, "could not be written to the end")) << said;
    EXPECT_TRUE(contains(emulate(screen).rowText(37), "注意:录像无法写入,录像到此为止") ||
                contains(screen, "录像无法写入"))
        << "the notice under the map";
    EXPECT_TRUE(readFile(file).starts_with("vellmarch-recording 1\n"));
  }
}

class ReplayEndings : public RecordingFaults {
 protected:
  void SetUp() override {
    RecordingFaults::SetUp();
    if (IsSkipped()) return;
    const RunResult r = runVellmarch(times(6, kRight + kLeft), recordArgs(recording()));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
  }
  std::vector<std::pair<std::string, std::string>> env() const {
    return {{"TMPDIR", scratch.path().string()}, {"LC_ALL", "C"}};
  }
  std::vector<std::string> replayArgs() const { return {"--replay", recording().string(), "--delay", "1000"}; }

  TempDir scratch{"vellmarch-tmp-"};
};

// A replay ended from outside removes its temporary archive and then ends
// by the signal, as it would have ended.
TEST_F(ReplayEndings, ASignalLeavesNoTemporaryArchive) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyGame game(replayArgs(), env());
    ASSERT_TRUE(game.readUntil("\x1b[?25l"));
    EXPECT_FALSE(fs::is_empty(scratch.path())) << "the replay's archive is there while it plays";
    game.signal(sig);
    EXPECT_EQ(game.wait(seconds(5)), 128 + sig);
    EXPECT_TRUE(fs::is_empty(scratch.path())) << "the temporary archive is gone";
    EXPECT_TRUE(sameModes(game.modes(), game.modesAtStart()));
  }
}

// One killed outright leaves its archive; the next replay removes it, and
// leaves alone a replay's that still plays.
TEST_F(ReplayEndings, WhatAKilledReplayLeftGoesAtTheNextReplay) {
  PtyGame killed(replayArgs(), env());
  ASSERT_TRUE(killed.readUntil("\x1b[?25l"));
  killed.signal(SIGKILL);
  EXPECT_EQ(killed.wait(), 128 + SIGKILL);
  ASSERT_FALSE(fs::is_empty(scratch.path())) << "SIGKILL cannot be cleaned up after";

  PtyGame playing(replayArgs(), env());
  ASSERT_TRUE(playing.readUntil("\x1b[?25l"));
  const RunResult next = runVellmarch("", {"--replay", recording().string(), "--delay", "0"}, env());
  EXPECT_EQ(next.exitStatus, 0) << next.err;
  std::vector<fs::path> left(fs::directory_iterator(scratch.path()), fs::directory_iterator());
  ASSERT_EQ(left.size(), 1u) << "only the playing replay's";
  playing.type("q");
  EXPECT_EQ(playing.wait(seconds(5)), 0);
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

}  // namespace
}  // namespace vm::test

// --record and --replay on the real binary: a recorded run replayed with no
// delay writes the same bytes and ends on the same archive, on a copy, never
// the player's; a run cut by Ctrl-C replays to its last key; on a terminal
// Space pauses a replay, Q stops it and Ctrl-Z suspends it.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/PtyGame.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// From the start cell: the key at column 24 and the door at 28; the author
// editor, unlocked, saving new values; the reset dialogue, declined; a few
// steps more.
const std::string kRun = times(8, kRight) + "prk-vud\n1\n500\n20\n21\n1\n2\n3\n99\n\n" + "z2\n" + kLeft + kLeft + "b";

class RecordReplay : public PlayTest {
 protected:
  fs::path recording() const { return work.path() / "run.rec"; }

  RunResult record(const std::string& input, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = archive.args();
    args.push_back("--record");
    args.push_back(recording().string());
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = runVellmarch(input, args);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    return r;
  }
  RunResult replay(const std::vector<std::string>& extra = {"--delay", "0"}) {
    std::vector<std::string> args = {"--replay", recording().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Windows has its own temporary directory (TEMP), and under Wine TMPDIR
    // is where Wine keeps its server.
    if (runningWindowsGame()) return runVellmarch("", args, {{"LC_ALL", "C"}});
    RunResult r = runVellmarch("", args, {{"TMPDIR", scratch.path().string()}, {"LC_ALL", "C"}});
    EXPECT_TRUE(fs::is_empty(scratch.path())) << "the temporary archive is gone";
    return r;
  }

  TempDir work{"vellmarch-recordings-"};
  TempDir scratch{"vellmarch-tmp-"};
};

TEST_F(RecordReplay, AReplayWritesTheRecordedBytesAndEndsOnTheRecordedArchive) {
  // An empty archive: the talent is drawn from the clock, and the recording
  // keeps what it gave.
  const RunResult recorded = record(kRun);
  const auto archiveAfter = archive.files();
  ASSERT_TRUE(archiveAfter.contains("system_HP.wxov")) << "the editor saved";
  const std::string rec = readFile(recording());
  EXPECT_TRUE(rec.starts_with("vellmarch-recording 1\ntalent ")) << rec.substr(0, 40);
  EXPECT_TRUE(rec.ends_with("end\n"));

  const RunResult replayed = replay();
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_TRUE(replayed.out == recorded.out) << "the replay's bytes differ from the run's";
  EXPECT_EQ(replayed.err, "vellmarch: replay: the final archive matches the recorded run's\n");
  EXPECT_EQ(archive.files(), archiveAfter) << "the player's archive is not the replay's";
}

// A recording that can be read only once (a pipe) is copied into the
// replay's own place and read from there: whole first, then as it plays.
TEST_F(RecordReplay, ARecordingFromAPipeReplaysAsFromAFile) {
  if (runningWindowsGame()) GTEST_SKIP() << "no /dev/stdin on Windows";
  const RunResult recorded = record(kRun);
  const RunResult replayed = runVellmarch(readFile(recording()), {"--replay", "/dev/stdin", "--delay", "0"},
                                          {{"TMPDIR", scratch.path().string()}, {"LC_ALL", "C"}});
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_TRUE(replayed.out == recorded.out) << "the replay's bytes differ from the run's";
  EXPECT_EQ(replayed.err, "vellmarch: replay: the final archive matches the recorded run's\n");
  EXPECT_TRUE(fs::is_empty(scratch.path())) << "the copy and the temporary archive are gone";
}

TEST_F(RecordReplay, TheReplayStartsFromTheArchiveAsItWasNotAsItIs) {
  for (const auto& [key, value] : kGameInProgress) archive.write(key, value);
  const RunResult recorded = record(kRun);
  archive.write("HP", "9");  // the player plays on
  const RunResult replayed = replay();
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_TRUE(replayed.out == recorded.out);
  EXPECT_TRUE(contains(replayed.err, "matches")) << replayed.err;
  EXPECT_EQ(archive.read("HP"), "9");
}

TEST_F(RecordReplay, TheAssistRowsAndViKeysReplayAsTheyWereRecorded) {
  archive.write("tf", "3");
  const RunResult recorded = record("llljjhhkb", {"--assist", "--vi-keys"});
  EXPECT_TRUE(contains(readFile(recording()), "option assist\n"));
  const RunResult replayed = replay();
  EXPECT_EQ(replayed.exitStatus, 0);
  EXPECT_TRUE(replayed.out == recorded.out);
  EXPECT_EQ(emulate(replayed.out).rowText(44).substr(0, 10), "怪物  HP");
}

TEST_F(RecordReplay, AnArchiveThatEndsDifferentlyIsSaid) {
  writeFile(recording(), "vellmarch-recording 1\nfile tf 1\n3\ninput 3\n\x1b[C\nfinal tf 1\n3\nfinal HP 3\n999\nend\n");
  const RunResult r = replay();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err, "vellmarch: replay: the final archive differs from the recorded run's in: system_HP.wxov\n");
  EXPECT_EQ(emulate(r.out).at(21, 1).ch, "&") << "the key was played";
}

TEST_F(RecordReplay, ARecordingCutShortReplaysToItsLastKey) {
  archive.write("tf", "3");
  record(times(4, kRight) + kDown);
  std::string rec = readFile(recording());
  rec.resize(rec.find("input 3\n\x1b[B"));  // the last key and the end cut off
  writeFile(recording(), rec);
  const RunResult r = replay();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_TRUE(contains(r.err, "ends before its run did")) << r.err;
  expectSameMapScreen(emulate(r.out), emulate(runVellmarch(times(4, kRight), archive.args()).out));
}

TEST_F(RecordReplay, WhatIsNotARecordingIsRefused) {
  struct Case {
    const char* label;
    const char* content;  // nullptr: no file
    const char* message;
  };
  const Case cases[] = {
      {"missing", nullptr, "cannot read the recording"},
      {"another file", "HP 145\n", "not a recording"},
      {"a later version", "vellmarch-recording 2\n", "not a recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(recording());
    if (c.content) writeFile(recording(), c.content);
    const RunResult r = replay();
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "") << "no game";
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
  }
}

TEST_F(RecordReplay, ARecordingThatCannotBeWrittenStartsNoGame) {
  RunResult r = runVellmarch(kRight, {"--archive", archive.dir().string(), "--record",
                                      (work.path() / "no such directory" / "run.rec").string()});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(contains(r.err, "cannot write the recording")) << r.err;
  // The recording is started only once the archive is this game's, so the
  // archive was opened; but no game ran in it.
  EXPECT_TRUE(!fs::exists(archive.dir()) || fs::is_empty(archive.dir()));
}

// On a terminal: the game's own keys as the terminal sends them.
TEST_F(RecordReplay, ARunEndedByCtrlCReplaysToItsLastKey) {
  archive.write("tf", "3");
  {
    PtyGame game({"--archive", archive.dir().string(), "--record", recording().string()}, {});
    ASSERT_TRUE(game.readUntil("\x1b[?25l")) << game.output();
    for (int i = 0; i < 4; ++i) {
      game.type("\x1bOC");  // Right in the terminal's application mode
      game.readFor(std::chrono::milliseconds(50));
    }
    game.type("\x1b");  // a lone Escape, then, well after it, a key that could continue it
    game.readFor(std::chrono::milliseconds(300));
    game.type("[");
    game.readFor(std::chrono::milliseconds(50));
    game.type("\x03");
    EXPECT_EQ(game.wait(), 130);
  }
  const std::string rec = readFile(recording());
  EXPECT_EQ(rec.substr(rec.find("input")), times(4, "input 3\n" + kRight + "\n") + "input 3\n\x1b[~\ninput 1\n[\n");
  const RunResult r = replay();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_TRUE(contains(r.err, "ends before its run did")) << r.err;
  EmulatedScreen shown = emulate(r.out);
  EXPECT_EQ(shown.at(24, 1).ch, "&");
  EXPECT_EQ(shown.text(0, 5, 19), "| 1号钥匙:1       |");
  expectSameMapScreen(shown, emulate(runVellmarch(times(4, kRight) + "\x1b[~[", archive.args()).out));
}

class ReplayOnATerminal : public RecordReplay {
 protected:
  void SetUp() override {
    archive.write("tf", "3");
    record(times(6, kRight + kLeft));
  }
  std::vector<std::string> args(const char* delay) const {
    return {"--replay", recording().string(), "--delay", delay};
  }
  const std::vector<std::pair<std::string, std::string>> env{{"TMPDIR", scratch.path().string()}, {"LC_ALL", "C"}};
};

TEST_F(ReplayOnATerminal, QStopsIt) {
  PtyGame game(args("1000"), env);
  ASSERT_TRUE(game.readUntil("\x1b[?25l"));
  game.type("q");
  EXPECT_EQ(game.wait(std::chrono::seconds(3)), 0) << "twelve keys of a second each would take longer";
  // The terminal is put back, then the message is written beside it.
  const size_t putBack = game.output().find("\x1b[?1049l");
  const size_t said =
      game.output().find("vellmarch: replay: stopped before the end; the final archive was not compared");
  ASSERT_NE(said, std::string::npos) << game.output();
  EXPECT_LT(putBack, said);
  EXPECT_TRUE(sameModes(game.modes(), game.modesAtStart()));
}

TEST_F(ReplayOnATerminal, SpacePausesAndResumesAndTheFinalScreenWaitsForAKey) {
  using std::chrono::milliseconds;
  PtyGame game(args("150"), env);
  ASSERT_TRUE(game.readUntil("\x1b[?25l"));
  game.type(" ");
  game.readFor(milliseconds(200));  // a frame may have been on its way
  EXPECT_EQ(game.readFor(milliseconds(800)), "") << "paused: no key is played";
  game.type(" ");
  EXPECT_NE(game.readFor(milliseconds(400)), "") << "resumed";
  // Twelve keys of 150 ms; then nothing more is written, and the final
  // screen stays until a key.
  for (int quiet = 0; quiet < 40 && !game.readFor(milliseconds(500)).empty(); ++quiet) {
  }
  EXPECT_FALSE(contains(game.output(), "\x1b[?1049l")) << "still on the final screen";
  game.type("x");
  EXPECT_EQ(game.wait(std::chrono::seconds(3)), 0);
  EXPECT_TRUE(contains(game.output(), "vellmarch: replay: the final archive matches the recorded run's"));
}

// Ctrl-Z stops a replay like any program on a terminal, from a shell with
// job control; fg goes on with the terminal taken again and repainted, and
// Q still stops it.
TEST_F(ReplayOnATerminal, CtrlZStopsItAndFgGoesOn) {
  std::vector<std::pair<std::string, std::string>> shellEnv = env;
  shellEnv.emplace_back("TERM", "xterm");
  shellEnv.emplace_back("PS1", "$ ");
  PtyGame shell(PtyGame::Shell{}, shellEnv);
  ASSERT_TRUE(shell.readUntil("$ "));
  std::string command = kVellmarchBinary;
  for (const std::string& a : args("1000")) command.append(" ").append(a);
  shell.type(command + "\r");
  ASSERT_TRUE(shell.readUntil("\x1b[?2026l")) << "no first screen";

  size_t mark = shell.output().size();
  shell.type("\x1a");
  ASSERT_TRUE(shell.readUntil("Stopped", std::chrono::seconds(10), mark)) << shell.output().substr(mark);
  EXPECT_TRUE(contains(shell.output().substr(mark), "\x1b[?1049l")) << "the terminal was not given back";

  mark = shell.output().size();
  shell.type("fg\r");
  ASSERT_TRUE(shell.readUntil("\x1b[?1049h", std::chrono::seconds(10), mark)) << "the terminal was not taken again";
  const size_t taken = shell.output().find("\x1b[?1049h", mark);
  ASSERT_TRUE(shell.readUntil("\x1b[?2026l", std::chrono::seconds(10), taken)) << "no repaint";
  EXPECT_EQ(emulate(shell.output().substr(taken)).text(0, 2, 7), "| HP:14");

  shell.type("q");
  ASSERT_TRUE(shell.readUntil("stopped before the end", std::chrono::seconds(10), taken));
  ASSERT_TRUE(shell.readUntil("$ ", std::chrono::seconds(10), taken));
  shell.type("echo status=$?; exit\r");
  EXPECT_TRUE(shell.readUntil("status=0", std::chrono::seconds(10), taken));
  EXPECT_EQ(shell.wait(), 0);
}

}  // namespace
}  // namespace vm::test

// Two games on one archive, both on one terminal: the second ends at once
// with its message and leaves the terminal as the first game set it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/GameRunner.h"
#include "support/PtyGame.h"

namespace vm::test {
namespace {

TEST(PtyLockTest, ASecondGameLeavesTheFirstGamesTerminalUntouched) {
  TempArchive archive;
  archive.write("tf", "3");
  PtyGame first(archive.args(), {{"TERM", "xterm-256color"}});
  // The end of a synchronised frame: the whole first screen has come.
  ASSERT_TRUE(first.readUntil("\x1b[?2026l")) << "the first game draws its screen";
  const termios playing = first.modes();
  ASSERT_FALSE(sameModes(playing, first.modesAtStart())) << "the first game's raw keys";

  const size_t before = first.output().size();
  std::optional<int> status = first.runAnother(archive.args());
  EXPECT_EQ(status, 2);
  const std::string said = first.output().substr(before);
  const std::string line = "vellmarch: the archive " + archive.dir().string() + " is in use by another game";
  EXPECT_EQ(said.substr(0, said.find_first_of("\r\n")), line);
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no screen, no mode change";
  EXPECT_TRUE(sameModes(first.modes(), playing));
  EXPECT_TRUE(first.running());
}

}  // namespace
}  // namespace vm::test

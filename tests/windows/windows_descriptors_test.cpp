// The Windows platform layer on descriptors beyond the cases every system
// shares (unit/platform_descriptors_test.cpp): a file as the scripted
// interface's standard input, and what it tells of a descriptor that is no
// console.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <filesystem>
#include <string>

#include "platform/Descriptors.h"
#include "platform/Terminal.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using platform::ReadResult;

// The scripted interface's standard input may be a file: always ready, read
// to its end, every byte as it is (no carriage return taken out, no
// Ctrl-Z taken for an end).
TEST(WindowsDescriptorsTest, AFileIsReadyAndReadsBackEveryByteWritten) {
  TempDir dir("vellmarch-windows-");
  const std::string path = (dir.path() / "stream").string();
  const std::string bytes = std::string("a\r\nb\x1a\n\x1b[A") + std::string(70000, 'x');
  const int out = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, 0600);
  ASSERT_GE(out, 0);
  EXPECT_EQ(platform::writeAll(out, bytes), bytes.size());
  _close(out);

  const int in = _open(path.c_str(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(in, 0);
  EXPECT_TRUE(platform::waitReadable(in, -1, 0).input);
  std::string got;
  char buf[4096];
  for (ReadResult r = platform::readSome(in, buf); r.status == ReadResult::Status::Read;
       r = platform::readSome(in, buf))
    got.append(buf, r.count);
  _close(in);
  EXPECT_EQ(got, bytes);
  EXPECT_FALSE(platform::isTerminal(in));
}

TEST(WindowsDescriptorsTest, APipeIsNoTerminalAndHasNoSize) {
  int fds[2];
  ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
  EXPECT_FALSE(platform::isTerminal(fds[0]));
  EXPECT_FALSE(platform::isTerminal(fds[1]));
  EXPECT_FALSE(platform::terminalSize(fds[1]).has_value());
  EXPECT_FALSE(platform::isTerminal(-1));
  platform::RawMode raw;
  EXPECT_FALSE(raw.enter(fds[0]));
  EXPECT_FALSE(raw.enterOutput(fds[1], false));
  EXPECT_EQ(raw.settings(), nullptr);
  _close(fds[0]);
  _close(fds[1]);
}

}  // namespace
}  // namespace vm::test

// The Windows platform layer's waits, reads and writes on C runtime
// descriptors (pipes and files: the scripted interface's standard input and
// output), and what it tells of a descriptor that is no console.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Descriptors.h"
#include "platform/Terminal.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

using platform::Readiness;
using platform::ReadResult;

// Both ends of an anonymous pipe, closed with the fixture.
struct Pipe {
  Pipe() {
    int fds[2];
    if (_pipe(fds, 4096, _O_BINARY) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    closeWrite();
    if (read >= 0) _close(read);
  }
  void put(const std::string& bytes) {
    ASSERT_EQ(_write(write, bytes.data(), static_cast<unsigned>(bytes.size())), int(bytes.size()));
  }
  void closeWrite() {
    if (write >= 0) _close(write);
    write = -1;
  }
  int read = -1;
  int write = -1;
};

struct WaitCase {
  const char* what;
  std::function<void(Pipe& input, Pipe& wake)> before;
  Readiness::Status status;
  bool input;
  bool wake;
};

TEST(WindowsDescriptorsTest, AWaitReportsWhichPipeIsReadable) {
  const WaitCase cases[] = {
      {"nothing within the time", [](Pipe&, Pipe&) {}, Readiness::Status::TimedOut, false, false},
      {"bytes to read", [](Pipe& in, Pipe&) { in.put("k"); }, Readiness::Status::Ready, true, false},
      {"input ended", [](Pipe& in, Pipe&) { in.closeWrite(); }, Readiness::Status::Ready, true, false},
      {"a wake-up", [](Pipe&, Pipe& wake) { wake.put("!"); }, Readiness::Status::Ready, false, true},
      {"both",
       [](Pipe& in, Pipe& wake) {
         in.put("k");
         wake.put("!");
       },
       Readiness::Status::Ready, true, true},
  };
  for (const WaitCase& c : cases) {
    Pipe input, wake;
    ASSERT_GE(input.read, 0);
    ASSERT_GE(wake.read, 0);
    c.before(input, wake);
    const Readiness r = platform::waitReadable(input.read, wake.read, 60);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.input, c.input) << c.what;
    EXPECT_EQ(r.wake, c.wake) << c.what;
  }
}

TEST(WindowsDescriptorsTest, ANegativeDescriptorIsNotWatched) {
  Pipe wake;
  wake.put("!");
  Readiness r = platform::waitReadable(-1, wake.read, 20);
  EXPECT_EQ(r.status, Readiness::Status::Ready);
  EXPECT_FALSE(r.input);
  EXPECT_TRUE(r.wake);
  EXPECT_EQ(platform::waitReadable(-1, -1, 30).status, Readiness::Status::TimedOut);
}

TEST(WindowsDescriptorsTest, AReadTakesWhatFitsThenTheRestThenTellsTheEnd) {
  Pipe p;
  char buf[4];
  p.put("abcdef");
  ReadResult r = platform::readSome(p.read, buf);
  EXPECT_EQ(r.status, ReadResult::Status::Read);
  EXPECT_EQ(std::string(buf, r.count), "abcd");
  r = platform::readSome(p.read, buf);
  EXPECT_EQ(std::string(buf, r.count), "ef");
  p.closeWrite();
  EXPECT_EQ(platform::readSome(p.read, buf).status, ReadResult::Status::Ended);
  EXPECT_EQ(platform::readSome(-1, buf).status, ReadResult::Status::Ended);
}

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
  Pipe p;
  EXPECT_FALSE(platform::isTerminal(p.read));
  EXPECT_FALSE(platform::isTerminal(p.write));
  EXPECT_FALSE(platform::terminalSize(p.write).has_value());
  EXPECT_FALSE(platform::isTerminal(-1));
  platform::RawMode raw;
  EXPECT_FALSE(raw.enter(p.read));
  EXPECT_FALSE(raw.enterOutput(p.write, false));
  EXPECT_EQ(raw.saved(), nullptr);
}

}  // namespace
}  // namespace vm::test

// The real game on a pseudo-terminal, ended each way it can end, with and
// without --mouse. Whatever the way, the terminal is left as it was found:
// the same modes, the cursor shown, the main screen back, mouse reports
// off. A stop hands the terminal back the same way,
// and the continue takes it again: raw keys, the alternate screen, the whole
// picture repainted.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "support/Emulator.h"
#include "support/GameRunner.h"
#include "support/KeyScript.h"
#include "support/PtyGame.h"
#include "support/Subprocess.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

const std::string kRestore = "\x1b[0m\x1b[?25h\x1b[?1049l";
const std::string kTakeAgain = "\x1b[?1049h\x1b[?25l";
// Every frame larger than a few cells ends in this (a synchronized update).
const std::string kFrameEnd = "\x1b[?2026l";
const std::string kMouseOn = "\x1b[?1000h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Long enough for a sanitizer build on a busy machine; a wait only lasts
// this long when the game does not do what is expected.
constexpr auto kPatience = 15s;

// Everything read from one descriptor, by a thread of its own, so the game
// never blocks on a full terminal.
class Collector {
 public:
  explicit Collector(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~Collector() { stop(); }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  std::string bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
  }
  // Waits until `done(bytes)` holds; false when it still does not after
  // kPatience.
  bool waitFor(const std::function<bool(const std::string&)>& done) const {
    std::unique_lock lock(mutex_);
    return grown_.wait_for(lock, kPatience, [&] { return done(bytes_); });
  }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void run() {
    char buf[4096];
    while (!stopping_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) {
        // A pipe whose writer is gone, or a terminal with no slave open.
        std::this_thread::sleep_for(5ms);
        continue;
      }
      std::lock_guard lock(mutex_);
      bytes_.append(buf, static_cast<size_t>(n));
      grown_.notify_all();
    }
  }

  int fd_;
  mutable std::mutex mutex_;
  mutable std::condition_variable grown_;
  std::string bytes_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

bool endsWithRestore(const std::string& s) { return s.ends_with(kRestore); }

using Seed = std::vector<std::pair<std::string, std::string>>;  // archive files: key, bytes

// How a standard stream of the game is connected.
enum class Wire {
  Terminal,  // the pseudo-terminal
  Pipe,      // input: the keys, then its end; output: a reader that leaves after the first screen
};

// How the game is stopped before it ends, if it is.
enum class Stop { None, Signal, CtrlZ };

struct EndingCase {
  const char* label;
  Seed archive;
  Wire input;
  Wire output;
  Stop stop;
  std::string keys;  // typed once the first screen is shown (after the continue, if stopped)
  int signal;        // then sent from outside; 0 none
  int exitCode;      // -1: ended by `killedBy`
  int killedBy;
};
// Shown as its label in test names and failure messages.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.label; }

const Seed kFresh = {{"tf", "3"}};
const Seed kDead = {{"tf", "3"}, {"HP", "0"}};                           // the first key ends the game
const Seed kAboveTheLifeGate = {{"tf", "3"}, {"X", "32"}, {"Y", "39"}};  // Down saves the level

// Each ending that shows a closing screen waits for Enter (an answer line on
// a terminal) before the game ends.
const EndingCase kEndings[] = {
    {"GameOverAndItsExitPause", kDead, Wire::Terminal, Wire::Terminal, Stop::None, "q\r", 0, 0, 0},
    {"ConfirmedReset", kFresh, Wire::Terminal, Wire::Terminal, Stop::None, "z1\r\r", 0, 0, 0},
    {"LevelSave", kAboveTheLifeGate, Wire::Terminal, Wire::Terminal, Stop::None, "\x1b[B\r", 0, 0, 0},
    {"EndOfInput", kFresh, Wire::Pipe, Wire::Terminal, Stop::None, kRight, 0, 0, 0},
    {"CtrlC", kFresh, Wire::Terminal, Wire::Terminal, Stop::None, "\x03", 0, 130, 0},
    {"Sigterm", kFresh, Wire::Terminal, Wire::Terminal, Stop::None, "", SIGTERM, -1, SIGTERM},
    {"Sighup", kFresh, Wire::Terminal, Wire::Terminal, Stop::None, "", SIGHUP, -1, SIGHUP},
    {"SigpipeWhenTheReaderOfOutputIsGone", kFresh, Wire::Terminal, Wire::Pipe, Stop::None, "m", 0, -1, SIGPIPE},
    {"SigsegvFromOutside", kFresh, Wire::Terminal, Wire::Terminal, Stop::None, "", SIGSEGV, -1, SIGSEGV},
    {"StopAndContinueBySignal", kFresh, Wire::Terminal, Wire::Terminal, Stop::Signal, "\x03", 0, 130, 0},
    {"StopAndContinueByCtrlZ", kFresh, Wire::Terminal, Wire::Terminal, Stop::CtrlZ, "\x03", 0, 130, 0},
};

// Each ending with and without --mouse.
using EndingRun = std::tuple<EndingCase, bool>;

class TerminalEnding : public ::testing::TestWithParam<EndingRun> {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave_, 0);
    winsize ws{};
    ws.ws_col = 122;
    ws.ws_row = 61;
    ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &ws), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    screen_.reset();
    piped_.reset();
    for (int fd : {master_, slave_, inWrite_, outRead_})
      if (fd >= 0) close(fd);
  }

  // Starts the game on the test's archive, its streams wired as `c` asks.
  void start(const EndingCase& c, bool mouse) {
    for (const auto& [key, content] : c.archive) archive_.write(key, content);
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    if (c.input == Wire::Pipe) {
      ASSERT_EQ(pipe2(inPipe, O_CLOEXEC), 0);
    }
    if (c.output == Wire::Pipe) {
      ASSERT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    }
    const int in = c.input == Wire::Pipe ? inPipe[0] : slave_;
    const int out = c.output == Wire::Pipe ? outPipe[1] : slave_;

    std::vector<std::string> args{kVellmarchBinary, "--archive", archive_.dir().string()};
    if (mouse) args.emplace_back("--mouse");
    // Mouse reports are asked of a terminal the keys come from.
    mouseAsked_ = mouse && c.input == Wire::Terminal && c.output == Wire::Terminal;
    // A sanitizer build leaves these signals to their default action, as a
    // plain build does.
    std::vector<std::string> env = gameEnvironment(
        archive_.root(), {{"TERM", "xterm"}, {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0"}});
    pid_ = startProcess(args, env, in, out, slave_);
    screen_ = std::make_unique<Collector>(master_);
    if (c.input == Wire::Pipe) {
      close(inPipe[0]);
      inWrite_ = inPipe[1];
    }
    if (c.output == Wire::Pipe) {
      close(outPipe[1]);
      outRead_ = outPipe[0];
      piped_ = std::make_unique<Collector>(outRead_);
    }
  }

  Collector& output(const EndingCase& c) { return c.output == Wire::Pipe ? *piped_ : *screen_; }

  void type(const std::string& bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Waits for the game to end or stop; the wait status.
  int waitForGame(bool orStop) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    for (;;) {
      const pid_t done = waitpid(pid_, &status, WNOHANG | (orStop ? WUNTRACED : 0));
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the game neither ended nor stopped";
        return -1;
      }
      std::this_thread::sleep_for(5ms);
    }
    if (!WIFSTOPPED(status)) pid_ = -1;
    return status;
  }

  termios modesNow() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  // Everything the game showed on the terminal is put back as found.
  void expectTerminalPutBack(const char* when) {
    EXPECT_TRUE(sameModes(modesNow(), before_)) << when << ": the modes are not those found";
    ASSERT_TRUE(screen_->waitFor(endsWithRestore)) << when << ": the stream does not end with the restore";
    const EmulatedScreen shown = emulate(screen_->bytes());
    EXPECT_FALSE(shown.alternateBuffer) << when;
    EXPECT_EQ(shown.cursorHidden, 0) << when;
    const std::string sent = screen_->bytes();
    const size_t on = sent.rfind(kMouseOn);
    if (!mouseAsked_) {
      EXPECT_EQ(on, std::string::npos) << when << ": mouse reports asked for";
      return;
    }
    ASSERT_NE(on, std::string::npos) << when << ": mouse reports never asked for";
    const size_t off = sent.rfind(kMouseOff);
    EXPECT_TRUE(off != std::string::npos && off > on) << when << ": mouse reports still on";
  }

  TempArchive archive_;
  int master_ = -1;
  int slave_ = -1;
  int inWrite_ = -1;
  int outRead_ = -1;
  pid_t pid_ = -1;
  bool mouseAsked_ = false;
  termios before_{};
  std::unique_ptr<Collector> screen_;
  std::unique_ptr<Collector> piped_;
};

bool showsAFrame(const std::string& s) { return s.find(kFrameEnd) != std::string::npos; }

TEST_P(TerminalEnding, LeavesTheTerminalAsItWasFound) {
  const auto& [c, mouse] = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c, mouse));
  ASSERT_TRUE(output(c).waitFor(showsAFrame)) << "no first screen";
  if (c.input == Wire::Pipe) {
    ASSERT_EQ(write(inWrite_, c.keys.data(), c.keys.size()), static_cast<ssize_t>(c.keys.size()));
    close(inWrite_);
    inWrite_ = -1;
  }
  if (c.output == Wire::Pipe) {
    piped_.reset();
    close(outRead_);
    outRead_ = -1;
  }

  if (c.stop != Stop::None) {
    const std::string beforeStop = screen_->bytes();
    if (c.stop == Stop::Signal)
      kill(pid_, SIGTSTP);
    else
      type("\x1a");
    const int stopped = waitForGame(true);
    ASSERT_TRUE(WIFSTOPPED(stopped)) << "the game did not stop";
    expectTerminalPutBack("while stopped");
    const size_t stopMark = screen_->bytes().size();

    kill(pid_, SIGCONT);
    auto sinceContinue = [&](const std::string& s) { return s.substr(std::min(stopMark, s.size())); };
    ASSERT_TRUE(screen_->waitFor([&](const std::string& s) {
      const std::string after = sinceContinue(s);
      const size_t taken = after.find(kTakeAgain);
      return taken != std::string::npos && after.find(kFrameEnd, taken) != std::string::npos;
    })) << "no repaint after the continue";
    EXPECT_EQ(modesNow().c_lflag & (ICANON | ECHO), 0u) << "keys are not raw after the continue";
    // The repaint alone shows what the screen showed before the stop.
    const EmulatedScreen was = emulate(beforeStop);
    const EmulatedScreen again = emulate(sinceContinue(screen_->bytes()));
    EXPECT_TRUE(again.alternateBuffer);
    EXPECT_EQ(again.cursorHidden, 1);
    for (int r = 0; r < 61; ++r) EXPECT_EQ(again.rowText(r), was.rowText(r)) << "row " << r;
    // An arrow, typed without Enter, moves the player from (row 1, column
    // 20); with the mouse, so does a click beside him, once the reports
    // were asked for again.
    if (mouseAsked_) {
      EXPECT_NE(sinceContinue(screen_->bytes()).find(kMouseOn), std::string::npos);
    }
    type(mouseAsked_ ? "\x1b[<0;22;2M\x1b[<0;22;2m" : kRight);
    EXPECT_TRUE(screen_->waitFor([&](const std::string& s) {
      const EmulatedScreen now = emulate(sinceContinue(s));
      return now.at(21, 1).ch == "&" && now.at(20, 1).ch != "&";
    })) << "the key did not move the player";
  }

  if (c.input == Wire::Terminal) type(c.keys);
  if (c.signal != 0) kill(pid_, c.signal);
  const int status = waitForGame(false);
  if (c.exitCode >= 0) {
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.killedBy);
  }
  if (c.output == Wire::Terminal) {
    expectTerminalPutBack("at the end");
  } else {
    // The restore went to the pipe; the modes are all the terminal had.
    EXPECT_TRUE(sameModes(modesNow(), before_)) << "the modes are not those found";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TerminalEnding, ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<EndingRun>& info) {
                           return std::string(std::get<0>(info.param).label) +
                                  (std::get<1>(info.param) ? "WithMouse" : "");
                         });

// A player's shell with job control: Ctrl-Z, `bg`, `fg`. Continued in the
// background, the game stops again instead of reading the shell's keys from
// a terminal it gave back; `fg` gives it the terminal, and it takes keys raw
// again and repaints.
TEST(ShellJobControl, StopBackgroundAndForeground) {
  TempArchive archive;
  archive.write("tf", "3");
  PtyGame shell(PtyGame::Shell{}, {{"TERM", "xterm"}, {"PS1", "$ "}});
  ASSERT_TRUE(shell.readUntil("$ "));
  std::string command = kVellmarchBinary;
  command.append(" --archive ").append(archive.dir().string()).append("\r");
  shell.type(command);
  ASSERT_TRUE(shell.readUntil(kFrameEnd)) << "no first screen";
  const std::string beforeStop = shell.output();

  shell.type("\x1a");
  ASSERT_TRUE(shell.readUntil("Stopped", kPatience, beforeStop.size())) << shell.output().substr(beforeStop.size());
  const size_t stopped = shell.output().find("Stopped", beforeStop.size());
  EXPECT_NE(shell.output().substr(beforeStop.size(), stopped - beforeStop.size()).find(kRestore), std::string::npos);

  // `bg`, then `jobs` until the shell reports the game stopped again.
  size_t mark = shell.output().size();
  shell.type("bg\r");
  ASSERT_TRUE(shell.readUntil("$ ", kPatience, mark));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    mark = shell.output().size();
    shell.type("jobs\r");
    ASSERT_TRUE(shell.readUntil("$ ", kPatience, mark + 5));
    if (shell.output().find("Stopped", mark) != std::string::npos) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game goes on in the background";
    std::this_thread::sleep_for(20ms);
  }

  mark = shell.output().size();
  shell.type("fg\r");
  ASSERT_TRUE(shell.readUntil(kTakeAgain, kPatience, mark)) << "the terminal was not taken again";
  const size_t taken = shell.output().find(kTakeAgain, mark);
  ASSERT_TRUE(shell.readUntil(kFrameEnd, kPatience, taken)) << "no repaint";
  EXPECT_EQ(shell.modes().c_lflag & (ICANON | ECHO), 0u) << "keys are not raw after fg";
  const EmulatedScreen was = emulate(beforeStop);
  const EmulatedScreen again = emulate(shell.output().substr(taken));
  for (int r = 0; r < 61; ++r) EXPECT_EQ(again.rowText(r), was.rowText(r)) << "row " << r;

  // An arrow, typed without Enter, moves the player from (row 1, column 20).
  shell.type(kRight);
  const auto moved = std::chrono::steady_clock::now() + kPatience;
  while (emulate(shell.output().substr(taken)).at(21, 1).ch != "&") {
    ASSERT_LT(std::chrono::steady_clock::now(), moved) << "the arrow did not move the player";
    shell.readUntil("\x1b", 20ms, shell.output().size());  // whatever comes meanwhile
  }

  mark = shell.output().size();
  shell.type("\x03");
  ASSERT_TRUE(shell.readUntil(kRestore, kPatience, mark));
  ASSERT_TRUE(shell.readUntil("$ ", kPatience, mark));
  shell.type("echo status=$?; exit\r");
  EXPECT_TRUE(shell.readUntil("status=130", kPatience, mark));
  EXPECT_EQ(shell.wait(), 0);
}

}  // namespace
}  // namespace vm::test

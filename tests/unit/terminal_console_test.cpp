#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/KeyDecoder.h"
#include "console/StringInput.h"
#include "console/TerminalConsole.h"
#include "support/Emulator.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "text/Gbk.h"

namespace vm::test {
namespace {

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// A console's own input, passed through, with every key and answer the
// console takes noted as a recording keeps it.
class TakenLog : public ByteSource {
 public:
  explicit TakenLog(ByteSource& in) : in_(in) {}
  int next() override { return in_.next(); }
  int peekFollowing() override { return in_.peekFollowing(); }
  bool typed() const override { return in_.typed(); }
  bool listensToTaken() const override { return true; }
  void taken(std::string_view asPiped) override { logged.emplace_back(asPiped); }

  std::vector<std::string> logged;

 private:
  ByteSource& in_;
};

// A script whose input ends before the input numbered `endAt` (from 1).
class EndingScript : public StringInput {
 public:
  EndingScript(std::string bytes, int endAt) : StringInput(std::move(bytes)), endAt_(endAt) {}
  void beforeInput() override {
    if (++before == endAt_) end();
  }

  int before = 0;

 private:
  int endAt_;
};

// Standard input from a file, standard output into a file: a recorded run.
class TerminalConsolePipedTest : public ::testing::Test {
 protected:
  void open(const std::string& input) {
    writeFile(dir.path() / "in", input);
    in = ::open((dir.path() / "in").c_str(), O_RDONLY);
    out = ::open((dir.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
  }
  void TearDown() override { closeFiles(); }
  void closeFiles() {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    in = out = -1;
  }
  std::string output() const { return readFile(dir.path() / "out"); }

  TempDir dir;
  int in = -1;
  int out = -1;
};

TEST_F(TerminalConsolePipedTest, KeysAndAnswerLinesShareOneStream) {
  open("\x1b[Ca 12 rest\nz\x03\x1bOA");
  TerminalConsole con(in, out);
  EXPECT_EQ(con.readKey(), key::Right);
  EXPECT_EQ(con.readKey(), key::A);
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(v, 12);
  std::string word;
  ASSERT_TRUE(con.answers().readWord(word));
  EXPECT_EQ(word, "rest");
  EXPECT_EQ(con.readKey(), letterScanCode('z'));  // the answer's line end stays with the answer
  EXPECT_EQ(con.readKey(), key::Unknown);         // Ctrl-C is an ordinary byte in a stream
  EXPECT_EQ(con.readKey(), key::Up);
  EXPECT_EQ(con.readKey(), key::EndOfInput);
}

TEST_F(TerminalConsolePipedTest, ALastLineWithoutLineEndCounts) {
  open("42");
  TerminalConsole con(in, out);
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(v, 42);
  EXPECT_FALSE(con.answers().readInt(v));
  EXPECT_EQ(con.answers().get(), -1);
}

struct LongLineCase {
  const char* label;
  std::string input;
  bool lineEnd;  // the long line ends in '\n', and a line with 42 follows
};

// An answer line keeps its first kAnswerLineBytes bytes; the rest of it is
// read and dropped, so the next line is the next answer.
TEST_F(TerminalConsolePipedTest, AnAnswerLineKeepsItsStartOnly) {
  const std::string fits(kAnswerLineBytes, 'w');
  const LongLineCase cases[] = {
      {"fits exactly", fits + "\n42\n", true},
      {"one byte over", fits + "w\n42\n", true},
      {"ten megabytes", std::string(10 << 20, 'w') + "\n42\n", true},
      {"ten megabytes at the end of input", std::string(10 << 20, 'w'), false},
  };
  for (const LongLineCase& c : cases) {
    SCOPED_TRACE(c.label);
    open(c.input);
    {
      TerminalConsole con(in, out);
      std::string word;
      ASSERT_TRUE(con.answers().readWord(word));
      EXPECT_EQ(word, fits);
      int v = 0;
      if (c.lineEnd) {
        EXPECT_EQ(con.answers().get(), '\n');
        ASSERT_TRUE(con.answers().readInt(v));
        EXPECT_EQ(v, 42);
      }
      EXPECT_FALSE(con.answers().readInt(v));
    }
    closeFiles();
  }
}

TEST_F(TerminalConsolePipedTest, RecordingReplaysToTheLastScreen) {
  open("");
  {
    TerminalConsole con(in, out);
    con.clear();
    con.hideCursor();
    con.setColour(12, 0);
    con.writeAt(2, 3, gbk("游戏结束 ■"));
    EXPECT_EQ(con.readKey(), key::EndOfInput);  // flushes first
    con.flush();
    con.restore();
  }
  const std::string bytes = output();
  EXPECT_FALSE(contains(bytes, "\x1b[?1049"));  // no alternate screen to leave
  EXPECT_TRUE(bytes.ends_with("\x1b[0m\x1b[?25h"));
  EmulatedScreen shown = emulate(bytes);
  EXPECT_FALSE(shown.alternateBuffer);
  EXPECT_EQ(shown.rowText(2), "   游戏结束 ■");
  EXPECT_EQ(shown.at(3, 2).fg, 9);  // light red
}

TEST_F(TerminalConsolePipedTest, TellsEveryKeyAndAnswerTakenAsAScriptHoldsIt) {
  open(
      "\x1bOA\x1b"
      "a\x03"
      "12 x\nz\x1b[1;2D");
  TerminalConsole con(in, out);
  TakenLog log(con.input());
  con.readFrom(log);
  EXPECT_EQ(con.readKey(), key::Up);
  EXPECT_EQ(con.readKey(), key::Unknown);  // a lone Escape
  EXPECT_EQ(con.readKey(), key::A);
  EXPECT_EQ(con.readKey(), key::Unknown);  // Ctrl-C is a byte in a stream
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(con.readKey(), letterScanCode('z'));
  EXPECT_EQ(con.readKey(), key::Left);
  EXPECT_EQ(con.readKey(), key::EndOfInput);
  const std::vector<std::string> want = {"\x1b[A", "\x1b[~", "a", "\x03", "12 x\n", "z", "\x1b[D"};
  EXPECT_EQ(log.logged, want);
}

TEST_F(TerminalConsolePipedTest, ViKeysMoveAndAreKeptAsArrows) {
  open("hjklbHq");
  TerminalSettings settings;
  settings.viKeys = true;
  TerminalConsole con(in, out, MessageLocale{}, settings);
  TakenLog log(con.input());
  con.readFrom(log);
  const std::vector<int> want = {key::Left, key::Down, key::Up, key::Right, key::B, key::Left, letterScanCode('q')};
  for (int k : want) EXPECT_EQ(con.readKey(), k);
  EXPECT_EQ(log.logged, (std::vector<std::string>{"\x1b[D", "\x1b[B", "\x1b[A", "\x1b[C", "b", "\x1b[D", "q"}));
}

TEST_F(TerminalConsolePipedTest, AScriptGivesTheKeysAndAnswersInsteadOfTheInput) {
  open("b");  // never read
  TerminalConsole con(in, out);
  EndingScript script(
      "\x1b[B"
      "7\nm",
      4);
  con.readFrom(script);
  EXPECT_EQ(con.readKey(), key::Down);
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(con.readKey(), key::M);
  EXPECT_EQ(script.before, 3);
  EXPECT_EQ(con.readKey(), key::EndOfInput);  // the script ended itself
  EXPECT_FALSE(con.input().typed());          // piped: nothing to steer with
}

TEST_F(TerminalConsolePipedTest, AScriptCanBeEndedEarly) {
  open("");
  TerminalConsole con(in, out);
  EndingScript script("abc", 2);
  con.readFrom(script);
  EXPECT_EQ(con.readKey(), key::A);
  EXPECT_EQ(con.readKey(), key::EndOfInput);
  int v = 0;
  EXPECT_FALSE(con.answers().readInt(v));
}

// A pseudo-terminal: the console on its slave side, the test on the master.
class TerminalConsoleTtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    resize(122, 61);
  }
  void TearDown() override {
    close(slave);
    close(master);
  }
  void resize(int cols, int rows) const {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(slave, TIOCSWINSZ, &ws);
  }
  void type(const std::string& bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the console wrote, once it has been quiet for a moment.
  std::string drain() const {
    std::string got;
    char buf[4096];
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, 100) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
  bool canonical() const {
    termios t{};
    tcgetattr(slave, &t);
    return (t.c_lflag & ICANON) != 0;
  }

  int master = -1;
  int slave = -1;
};

TEST_F(TerminalConsoleTtyTest, RawKeysOnTheAlternateScreenAndEverythingPutBack) {
  ASSERT_TRUE(canonical());
  {
    TerminalConsole con(slave, slave);
    EXPECT_FALSE(canonical());
    con.writeAt(0, 0, "hi");
    con.flush();
    const std::string start = drain();
    EXPECT_TRUE(start.starts_with("\x1b[?1049h\x1b[?25l")) << start;
    EXPECT_TRUE(contains(start, "hi"));
    type("\x1b[A");
    EXPECT_EQ(con.readKey(), key::Up);
    type("\x1b");  // a lone Escape is a key, not the start of one
    EXPECT_EQ(con.readKey(), key::Unknown);
    type("b");
    EXPECT_EQ(con.readKey(), key::B);
    con.restore();
    EXPECT_TRUE(canonical());
    EXPECT_TRUE(drain().ends_with("\x1b[0m\x1b[?25h\x1b[?1049l"));
  }
  EXPECT_TRUE(canonical());
}

TEST_F(TerminalConsoleTtyTest, AnswersAreTypedAsEchoedLines) {
  TerminalConsole con(slave, slave);
  con.writeAt(3, 0, "? ");
  type(
      "4\x7f"
      "5\r");
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  EXPECT_EQ(v, 5);
  EXPECT_EQ(con.screen().rowText(3), "? 5");
  EXPECT_EQ(con.screen().row(), 4);
  EXPECT_TRUE(contains(drain(), "5"));
}

TEST_F(TerminalConsoleTtyTest, ASmallWindowGetsAMessageUntilItIsLargeEnough) {
  resize(80, 24);
  TerminalConsole con(slave, slave);
  con.writeAt(5, 5, "game");
  std::thread resizer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    resize(100, 50);  // wider, still too narrow
    kill(getpid(), SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    resize(130, 45);
    kill(getpid(), SIGWINCH);
  });
  // The console blocks until the window fits, so its output is read
  // meanwhile, until the repaint after the second message has come.
  std::string seen;
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto done = [&] {
      size_t narrow = seen.find("100 columns by 50 rows");
      return narrow != std::string::npos && seen.find("game", narrow) != std::string::npos;
    };
    while (!done() && std::chrono::steady_clock::now() < deadline) seen += drain();
  });
  con.flush();  // waits for the window to be large enough
  resizer.join();
  reader.join();
  const size_t small = seen.find("This one is 80 columns by 24 rows");
  const size_t narrow = seen.find("This one is 100 columns by 50 rows");
  const size_t game = seen.rfind("game");
  ASSERT_NE(small, std::string::npos) << seen;
  ASSERT_NE(narrow, std::string::npos) << seen;
  EXPECT_TRUE(contains(seen, "at least 122 columns by 43 rows"));
  ASSERT_NE(game, std::string::npos);
  EXPECT_LT(small, narrow);
  EXPECT_LT(narrow, game);
}

TEST_F(TerminalConsoleTtyTest, TheTooSmallNoticeIsInThePlayersLanguageAndEncoding) {
  struct Case {
    MessageLocale locale;
    std::string shown;     // part of the notice, as the terminal gets it
    std::string notShown;  // what the other language or encoding would send
  };
  const Case cases[] = {
      {{Language::English, TerminalEncoding::Utf8}, "This one is 80 columns by 24 rows.", "这个终端"},
      {{Language::English, TerminalEncoding::Gbk}, "This one is 80 columns by 24 rows.", "这个终端"},
      {{Language::Chinese, TerminalEncoding::Utf8}, "这个终端是 80 列、24 行。", "columns"},
      {{Language::Chinese, TerminalEncoding::Gbk}, gbk("这个终端是 80 列、24 行。"), "这个终端"},
  };
  for (const Case& c : cases) {
    resize(80, 24);
    TerminalConsole con(slave, slave, c.locale);
    con.writeAt(5, 5, "game");
    std::string seen;
    std::thread watcher([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!contains(seen, c.shown) && std::chrono::steady_clock::now() < deadline) seen += drain();
      resize(122, 61);
      kill(getpid(), SIGWINCH);
    });
    con.flush();  // waits for the window to be large enough
    watcher.join();
    EXPECT_TRUE(contains(seen, c.shown)) << seen;
    EXPECT_FALSE(contains(seen, c.notShown)) << seen;
    con.restore();
    drain();
  }
}

TEST(TerminalConsoleTest, OnlyADumbTerminalCannotAddressTheCursor) {
  struct Case {
    std::optional<std::string> term;
    bool addresses;
  };
  const Case cases[] = {
      {"dumb", false}, {"xterm-256color", true}, {"vt100", true}, {"linux", true}, {"screen", true},
      {"", true},      {std::nullopt, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TerminalConsole::addressesCursor(c.term), c.addresses) << c.term.value_or("unset");
}

TEST_F(TerminalConsoleTtyTest, AResizeWhileWaitingForAKeyRepaints) {
  TerminalConsole con(slave, slave);
  con.writeAt(5, 5, "game");
  con.flush();
  drain();
  std::thread resizer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    resize(140, 61);
    kill(getpid(), SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    type("a");
  });
  EXPECT_EQ(con.readKey(), key::A);
  resizer.join();
  const std::string repaint = drain();
  EXPECT_TRUE(contains(repaint, "\x1b[2J")) << repaint;
  EXPECT_TRUE(contains(repaint, "game"));
}

TEST_F(TerminalConsoleTtyTest, KeysAndAnswersFromATerminalAreLoggedAsAPipedStreamHoldsThem) {
  TerminalConsole con(slave, slave);
  TakenLog log(con.input());
  con.readFrom(log);
  type("\x1bOA");  // an arrow in the terminal's application mode
  EXPECT_EQ(con.readKey(), key::Up);
  type("\x1b");  // a lone Escape
  EXPECT_EQ(con.readKey(), key::Unknown);
  type("[");
  EXPECT_EQ(con.readKey(), key::Unknown);
  type(
      "4\x7f"
      "5\r");  // typed, taken back, typed again
  int v = 0;
  ASSERT_TRUE(con.answers().readInt(v));
  const std::vector<std::string> want = {"\x1b[A", "\x1b[~", "[", "5\n"};
  EXPECT_EQ(log.logged, want);
}

TEST_F(TerminalConsoleTtyTest, TheAssistModeWantsAllSixtyOneRows) {
  resize(122, 50);
  TerminalSettings settings;
  settings.minRows = TerminalConsole::kHeight;
  TerminalConsole con(slave, slave, MessageLocale{}, settings);
  std::thread resizer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    resize(122, 61);
    kill(getpid(), SIGWINCH);
  });
  std::string seen;
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!contains(seen, "game") && std::chrono::steady_clock::now() < deadline) seen += drain();
  });
  con.writeAt(60, 0, "game");
  con.flush();  // waits for the window to be large enough
  resizer.join();
  reader.join();
  EXPECT_TRUE(contains(seen, "at least 122 columns by 61 rows")) << seen;
  EXPECT_TRUE(contains(seen, "This one is 122 columns by 50 rows")) << seen;
}

TEST_F(TerminalConsoleTtyTest, AScriptedConsoleReadsItsKeysFromTheScriptAndSteeringFromTheTerminal) {
  TerminalConsole con(slave, slave);
  StringInput script("b");
  con.readFrom(script);
  EXPECT_FALSE(canonical()) << "raw, so that a key steers at once";
  ASSERT_TRUE(con.input().typed());
  type("q");
  EXPECT_EQ(con.readKey(), key::B);  // not the q typed
  EXPECT_EQ(con.input().nextWithin(1000), 'q');
  EXPECT_EQ(con.input().nextWithin(0), -1);
  EXPECT_FALSE(con.input().ended());
  EXPECT_EQ(con.readKey(), key::EndOfInput);
  type("\x03");
  EXPECT_EQ(con.input().nextWithin(1000), 0x03) << "Ctrl-C is for the replay to take";
}

using TerminalConsoleTtyDeathTest = TerminalConsoleTtyTest;

const std::string kRestore = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Ctrl-C ends the game at once wherever it is typed: at a key, in an
// answer, and right behind the start of an escape sequence (which would
// otherwise wait for the rest of it).
struct CtrlCCase {
  const char* name;
  std::string typed;
  bool answer;  // typed into an answer rather than at a key
};

TEST_F(TerminalConsoleTtyDeathTest, CtrlCEndsTheGameAndPutsTheTerminalBack) {
  const CtrlCCase cases[] = {
      {"at a key", "\x03", false},
      {"behind ESC [", "\x1b[\x03", false},
      {"behind ESC [ and a parameter", "\x1b[1;\x03", false},
      {"behind ESC O", "\x1bO\x03", false},
      {"in an answer", "1\x03", true},
      {"in an answer behind ESC [", "1\x1b[\x03", true},
  };
  for (const CtrlCCase& c : cases) {
    // Typed once the terminal is raw: before, the line discipline would
    // take Ctrl-C for itself. Then keys or answers until Ctrl-C acts, or
    // the alarm ends the process with another status.
    EXPECT_EXIT(
        {
          alarm(10);
          TerminalConsole con(slave, slave);
          type(c.typed);
          for (;;) {
            int v;
            if (c.answer)
              con.answers().readInt(v);
            else
              con.readKey();
          }
        },
        ::testing::ExitedWithCode(130), "")
        << c.name;
    EXPECT_TRUE(drain().ends_with(kRestore)) << c.name;
    EXPECT_TRUE(canonical()) << c.name;
  }
}

// Every signal that would end the process puts the terminal back first and
// then ends it as the signal itself would have.
TEST_F(TerminalConsoleTtyDeathTest, EndingSignalsPutTheTerminalBackAndEndByTheSignal) {
  const int signals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,   SIGFPE,
                         SIGILL,  SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    EXPECT_EXIT(
        {
          const rlimit noCore{};  // no core file
          setrlimit(RLIMIT_CORE, &noCore);
          signal(sig, SIG_DFL);  // a sanitizer's own handler stands aside
          TerminalConsole con(slave, slave);
          con.writeAt(0, 0, "x");
          con.flush();
          raise(sig);
          std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        ::testing::KilledBySignal(sig), "")
        << strsignal(sig);
    EXPECT_TRUE(drain().ends_with(kRestore)) << strsignal(sig);
    EXPECT_TRUE(canonical()) << strsignal(sig);
  }
}

// A signal ignored when the game started stays ignored: the game goes on
// with the terminal its own.
TEST_F(TerminalConsoleTtyDeathTest, AnIgnoredSignalStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        TerminalConsole con(slave, slave);
        raise(SIGHUP);
        con.writeAt(0, 0, "still here");
        con.flush();
        const bool raw = !canonical();
        con.restore();
        std::exit(raw ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(contains(drain(), "still here"));
}

// A crash inside the game, not a signal sent to it: the fault comes back
// at its instruction after the terminal is given back, and ends the process.
TEST_F(TerminalConsoleTtyDeathTest, AFaultPutsTheTerminalBackAndEndsTheProcess) {
  EXPECT_EXIT(
      {
        const rlimit noCore{};  // no core file
        setrlimit(RLIMIT_CORE, &noCore);
        signal(SIGSEGV, SIG_DFL);
        TerminalConsole con(slave, slave);
        con.flush();
        // A page that may not be touched: a fault no sanitizer sees coming.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(drain().ends_with(kRestore));
  EXPECT_TRUE(canonical());
}

}  // namespace
}  // namespace vm::test

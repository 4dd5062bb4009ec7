// The real binary on a pseudo-terminal: a terminal that cannot address the
// cursor is refused before anything of it changes, a window too small is
// asked once to grow, and the notice of a window too small is in the
// language and encoding of the locale.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PlayTest.h"
#include "support/GbkTerminal.h"
#include "support/PtyGame.h"

namespace vm::test {
namespace {

// A pseudo-terminal runs the POSIX game: the Windows game on a console is
// checked by tests/checks/windows-console.py.
constexpr const char* kPosixTerminalOnly = "pseudo-terminals are POSIX's";

using Env = std::vector<std::pair<std::string, std::string>>;

constexpr char kCtrlC[] = "\x03";
constexpr char kAlternateScreen[] = "\x1b[?1049h";

// The terminal's output processing turns each "\n" into "\r\n".
std::string asTerminalShowsIt(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const std::string kDumbEnglish =
    "vellmarch: this terminal (TERM=dumb) cannot move the cursor; the game needs a terminal with cursor "
    "addressing.\n";
const std::string kDumbChinese = "vellmarch：这个终端（TERM=dumb）不能移动光标，游戏需要能定位光标的终端。\n";

struct DumbCase {
  const char* label;
  Env env;
  std::vector<std::string> args;
  std::string message;  // as written, before the terminal's output processing
};
void PrintTo(const DumbCase& c, std::ostream* os) { *os << c.label; }

class DumbTerminal : public ::testing::TestWithParam<DumbCase> {};

TEST_P(DumbTerminal, ExitsWithStatus2AndOneLineBeforeTouchingTheTerminal) {
  if (runningWindowsGame()) GTEST_SKIP() << kPosixTerminalOnly;
  const DumbCase& t = GetParam();
  TempArchive archive;
  std::vector<std::string> args = archive.args();
  args.insert(args.end(), t.args.begin(), t.args.end());
  Env env = t.env;
  env.emplace_back("TERM", "dumb");
  PtyGame game(args, env);
  EXPECT_EQ(game.wait(), 2);
  EXPECT_EQ(game.output(), asTerminalShowsIt(t.message));
  EXPECT_TRUE(sameModes(game.modes(), game.modesAtStart()));
  EXPECT_FALSE(std::filesystem::exists(archive.dir())) << "the game must not start";
}

INSTANTIATE_TEST_SUITE_P(Locales, DumbTerminal,
                         ::testing::Values(DumbCase{"English", {}, {}, kDumbEnglish},
                                           DumbCase{"Chinese", {{"LANG", "zh_CN.UTF-8"}}, {}, kDumbChinese},
                                           DumbCase{"ChineseInGbk", {{"LANG", "zh_CN.GBK"}}, {}, toGbk(kDumbChinese)},
                                           DumbCase{"ChineseUnderTheOptionGbk",
                                                    {{"LANG", "zh_CN.UTF-8"}},
                                                    {"--encoding", "gbk"},
                                                    toGbk(kDumbChinese)}),
                         [](const ::testing::TestParamInfo<DumbCase>& info) { return std::string(info.param.label); });

TEST(DumbTerminalPiped, PlaysAsEver) {
  TempArchive archive;
  archive.write("tf", "3");
  const RunResult r = runVellmarch("", archive.args(), {{"TERM", "dumb"}});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(emulate(r.out).text(0, 2, 7), "| HP:14");
}

// Nothing says the terminal cannot address the cursor: the game draws as
// on any other, and Ctrl-C ends it with the terminal put back.
TEST(UnknownTerminalType, StartsTheGame) {
  if (runningWindowsGame()) GTEST_SKIP() << kPosixTerminalOnly;
  for (const Env& env : {Env{}, Env{{"TERM", ""}}}) {
    TempArchive archive;
    archive.write("tf", "3");
    PtyGame game(archive.args(), env);
    EXPECT_TRUE(game.readUntil(kAlternateScreen)) << game.output();
    game.type(kCtrlC);
    EXPECT_EQ(game.wait(), 130);
    EXPECT_TRUE(sameModes(game.modes(), game.modesAtStart()));
  }
}

// xterm's window operation: become 61 rows by 122 columns.
constexpr char kWindowRequest[] = "\x1b[8;61;122t";
constexpr char kNotice[] = "This one is ";

size_t countOf(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct WindowCase {
  const char* label;
  int cols;
  int rows;
  bool tooSmall;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.label; }

class WindowRequest : public ::testing::TestWithParam<WindowCase> {};

// A window the game fits gets not one byte more. One too small is asked
// once, ahead of the notice, and never again: not for the notice drawn
// anew after a resize that is still too small, nor once the game shows.
TEST_P(WindowRequest, IsSentOnceAndOnlyToAWindowTooSmall) {
  if (runningWindowsGame()) GTEST_SKIP() << kPosixTerminalOnly;
  const WindowCase& t = GetParam();
  TempArchive archive;
  archive.write("tf", "3");
  PtyGame game(archive.args(), {{"TERM", "xterm"}}, t.cols, t.rows);
  if (t.tooSmall) {
    ASSERT_TRUE(game.readUntil(kNotice)) << game.output();
    const size_t request = game.output().find(kWindowRequest);
    ASSERT_NE(request, std::string::npos) << game.output();
    EXPECT_LT(request, game.output().find(kNotice)) << "the request comes before the notice";
    const size_t before = game.output().size();
    game.resize(100, 30);
    ASSERT_TRUE(game.readUntil("This one is 100 columns by 30 rows", std::chrono::seconds(10), before))
        << game.output();
    game.resize(122, 61);
  }
  ASSERT_TRUE(game.readUntil("HP:")) << game.output();
  game.readFor(std::chrono::milliseconds(200));
  game.type(kCtrlC);
  EXPECT_EQ(game.wait(), 130);
  EXPECT_EQ(countOf(game.output(), kWindowRequest), t.tooSmall ? 1U : 0U) << game.output();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowRequest,
    ::testing::Values(WindowCase{"Small80x24", 80, 24, true}, WindowCase{"OneColumnShort", 121, 61, true},
                      WindowCase{"OneRowShort", 122, 42, true}, WindowCase{"LeastThatFits", 122, 43, false},
                      WindowCase{"GameSize", 122, 61, false}, WindowCase{"Larger", 200, 70, false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.label); });

struct NoticeCase {
  const char* label;
  Env env;
  std::vector<std::string> args;
  std::string shown;  // part of the notice, as written
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.label; }

class TooSmallNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(TooSmallNotice, FollowsTheMessagesLocale) {
  if (runningWindowsGame()) GTEST_SKIP() << kPosixTerminalOnly;
  const NoticeCase& t = GetParam();
  TempArchive archive;
  archive.write("tf", "3");
  std::vector<std::string> args = archive.args();
  args.insert(args.end(), t.args.begin(), t.args.end());
  Env env = t.env;
  env.emplace_back("TERM", "xterm");
  PtyGame game(args, env, 80, 24);
  EXPECT_TRUE(game.readUntil(t.shown)) << game.output();
  game.type(kCtrlC);
  EXPECT_EQ(game.wait(), 130);
  EXPECT_TRUE(sameModes(game.modes(), game.modesAtStart()));
}

const std::string kSmallEnglish = "This one is 80 columns by 24 rows.";
const std::string kSmallChinese = "这个终端是 80 列、24 行。";

INSTANTIATE_TEST_SUITE_P(
    Locales, TooSmallNotice,
    ::testing::Values(
        NoticeCase{"NoLocale", {}, {}, kSmallEnglish},
        NoticeCase{"EnglishLocale", {{"LANG", "en_US.UTF-8"}}, {}, kSmallEnglish},
        NoticeCase{"ChineseLang", {{"LANG", "zh_CN.UTF-8"}}, {}, kSmallChinese},
        NoticeCase{"TaiwanLang", {{"LANG", "zh_TW.UTF-8"}}, {}, kSmallChinese},
        NoticeCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "C.UTF-8"}}, {}, kSmallChinese},
        NoticeCase{"LcAllBeforeLcMessages", {{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, {}, kSmallEnglish},
        NoticeCase{"ChineseInGbk", {{"LANG", "zh_CN.GBK"}}, {}, toGbk(kSmallChinese)},
        NoticeCase{"EnglishUnderTheOptionGbk", {}, {"--encoding", "gbk"}, kSmallEnglish}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vm::test

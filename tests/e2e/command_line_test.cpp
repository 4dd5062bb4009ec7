// The command line: help, version, bad options, and where the archive lives.

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/GbkTerminal.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Runs --help with an --archive naming a scratch directory. The last check only means something if
// that directory did not exist before the run: a started game creates a missing archive (see
// MissingArchive), so its absence shows no game began.
TEST(CommandLine, HelpDescribesTheOptionsOnStandardOutputAndStartsNoGame) {
  TempArchive a;
  RunResult r = runVellmarch("", {"--help", "--archive", a.dir().string()});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "");
  for (const char* word :
       {"Usage", "--archive", "--help", "--version", "see vellmarch(6)", "--manual", "--json", "--assist", "--record",
        "--replay", "--delay", "--set-name", "--name-colour", "red|blue|purple|hidden", "--vi-keys", "--undo"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word << " in:\n" << r.out;
  // An ESC byte (0x1b) would start a terminal control sequence, so if there is none, help went out
  // as plain text and no screen was drawn.
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no screen output";
  EXPECT_FALSE(fs::exists(a.dir()));
}

TEST(CommandLine, VersionPrintsNameAndNumber) {
  RunResult r = runVellmarch("", {"--version"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "");
  // regex_match must cover the whole output, not find a part of it. "vellmarch 1.2.3\n" passes,
  // while "vellmarch 1.2\n" or any extra line fails.
  EXPECT_TRUE(std::regex_match(r.out, std::regex("vellmarch [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
}

// One rejected command line. label names the test case, args follow the program name, and named is
// a substring standard error must contain.
struct BadCommandLine {
  const char* label;
  std::vector<std::string> args;
  const char* named;  // what the message must name
};
// Shown as its label in test names and failure messages.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.label; }

class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

// Every case must exit with 2, print nothing on standard output, and write an error that starts
// with the program name, names the bad option and points at --help. XDG_DATA_HOME is sent to the
// scratch root so that a game started by mistake would create root/vellmarch there.
TEST_P(RejectedCommandLine, ExitsWithStatus2AndAMessageOnStandardError) {
  const BadCommandLine& t = GetParam();
  TempArchive a;
  RunResult r = runVellmarch("", t.args, {{"XDG_DATA_HOME", a.root().string()}});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  // rfind with start position 0 can only match at position 0, so the result is 0 exactly when err
  // begins with "vellmarch: ".
  EXPECT_EQ(r.err.rfind("vellmarch: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(t.named), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  // Places::xdgArchive puts the default archive under XDG_DATA_HOME/vellmarch, so this directory
  // appears only if a run chose its archive and began.
  EXPECT_FALSE(fs::exists(a.root() / "vellmarch")) << "the game must not start";
}

// named is not always the first argument. ManualAndReplay blames --replay and ReplayWithAnArchive
// blames --archive, so the message must name the option that conflicts, not just the first one
// given.
INSTANTIATE_TEST_SUITE_P(
    Options, RejectedCommandLine,
    ::testing::Values(BadCommandLine{"UnknownLongOption", {"--bogus"}, "--bogus"},
                      BadCommandLine{"UnknownShortOption", {"-q"}, "-q"},
                      BadCommandLine{"StrayArgument", {"stray"}, "stray"},
                      BadCommandLine{"ArchiveWithoutDirectory", {"--archive"}, "--archive"},
                      BadCommandLine{"ArchiveEmpty", {"--archive", ""}, "--archive"},
                      BadCommandLine{"ArchiveTwice", {"--archive", "a", "--archive", "b"}, "--archive"},
                      BadCommandLine{"JsonWithoutManual", {"--json"}, "--json"},
                      BadCommandLine{"ManualWhilePlaying", {"--manual", "--assist"}, "--manual"},
                      BadCommandLine{"ManualAndReplay", {"--manual", "--replay", "f"}, "--replay"},
                      BadCommandLine{"ReplayWithAnArchive", {"--replay", "f", "--archive", "a"}, "--archive"},
                      BadCommandLine{"ReplayWithViKeys", {"--replay", "f", "--vi-keys"}, "--vi-keys"},
                      BadCommandLine{"ReplayWithUndo", {"--replay", "f", "--undo"}, "--undo"},
                      BadCommandLine{"ReplayWhileRecording", {"--replay", "f", "--record", "g"}, "--record"},
                      BadCommandLine{"DelayWithoutReplay", {"--delay", "5"}, "--delay"},
                      BadCommandLine{"NegativeDelay", {"--replay", "f", "--delay", "-1"}, "--delay"},
                      BadCommandLine{"DelayNotANumber", {"--replay", "f", "--delay", "soon"}, "--delay"},
                      BadCommandLine{"RecordWithoutFile", {"--record"}, "--record"},
                      BadCommandLine{"SetNameWithoutName", {"--set-name"}, "--set-name"},
                      BadCommandLine{"SetNameWhilePlaying", {"--set-name", "x", "--assist"}, "--set-name"},
                      BadCommandLine{"ColourWithoutName", {"--name-colour", "red"}, "--name-colour"},
                      BadCommandLine{"UnknownColour", {"--set-name", "x", "--name-colour", "green"}, "--name-colour"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& info) { return std::string(info.param.label); });

// env is added to the run's environment. err is compared whole, so the wording, the full-width
// colon of the Chinese messages and the trailing hint must all match byte for byte.
struct LocalisedUsageError {
  const char* label;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> args;
  std::string err;  // all of standard error
};
void PrintTo(const LocalisedUsageError& c, std::ostream* os) { *os << c.label; }

class UsageErrorLanguage : public ::testing::TestWithParam<LocalisedUsageError> {};

// Unlike RejectedCommandLine, this compares all of standard error exactly, so the language and the
// encoding are both checked.
TEST_P(UsageErrorLanguage, FollowsTheMessagesLocaleInTheTerminalsEncoding) {
  const LocalisedUsageError& t = GetParam();
  RunResult r = runVellmarch("", t.args, t.env);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, t.err);
}

// The hint that closes every Chinese usage error. It says help is in English, which
// HelpNamesTheEncodingOptionInEnglishUnderAChineseLocale confirms.
const std::string kRunHelpChinese = "\n运行 vellmarch --help 可见各选项（英文）。\n";
const std::string kRunHelpEnglish = "\nRun with --help for the options.\n";

// LcAllBeforeLang shows that LC_ALL=C overrides a Chinese LANG. OptionTwice shows that LC_MESSAGES
// alone selects Chinese, and EmptyDirectory shows that zh_TW gets the same text as zh_CN. The two
// GBK cases expect the Chinese text converted by toGbk, even though --bogus makes the command line
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Locales, UsageErrorLanguage,
    ::testing::Values(
        LocalisedUsageError{"EnglishWithoutLocale",
                            {},
                            {"--bogus"},
                            "vellmarch: The following argument was not expected: --bogus" + kRunHelpEnglish},
        LocalisedUsageError{"UnknownOption",
                            {{"LANG", "zh_CN.UTF-8"}},
                            {"--bogus"},
                            "vellmarch：不认识的参数：--bogus" + kRunHelpChinese},
        LocalisedUsageError{"StrayArguments",
                            {{"LANG", "zh_CN.UTF-8"}},
                            {"stray", "x"},
                            "vellmarch：不认识的参数：stray x" + kRunHelpChinese},
        LocalisedUsageError{"MissingValue",
                            {{"LANG", "zh_CN.UTF-8"}},
                            {"--archive"},
                            "vellmarch：选项 --archive 要跟正好一个值" + kRunHelpChinese},
        LocalisedUsageError{"OptionTwice",
                            {{"LC_MESSAGES", "zh_CN.UTF-8"}},
                            {"--archive", "a", "--archive", "b"},
                            "vellmarch：选项 --archive 要跟正好一个值" + kRunHelpChinese},
        LocalisedUsageError{"EmptyDirectory",
                            {{"LC_ALL", "zh_TW.UTF-8"}},
                            {"--archive", ""},
                            "vellmarch：选项 --archive 的值不可用：目录不能为空" + kRunHelpChinese},
        LocalisedUsageError{
            "UnknownEncoding",
            {{"LANG", "zh_CN.UTF-8"}},
            {"--encoding", "latin1"},
            "vellmarch：选项 --encoding 的值不可用：编码只能是 utf-8 或 gbk，不能是 \"latin1\"" + kRunHelpChinese},
        LocalisedUsageError{"UnknownEncodingInEnglish",
                            {},
                            {"--encoding", "latin1"},
                            "vellmarch: --encoding: ENC must be utf-8 or gbk, not \"latin1\"" + kRunHelpEnglish},
        LocalisedUsageError{"LcAllBeforeLang",
                            {{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}},
                            {"--bogus"},
                            "vellmarch: The following argument was not expected: --bogus" + kRunHelpEnglish},
        // Under a GBK terminal the message is GBK, whether the locale or
        // the option, even on a command line that is wrong otherwise, says so.
        LocalisedUsageError{"GbkLocale",
                            {{"LANG", "zh_CN.GBK"}},
                            {"--bogus"},
                            toGbk("vellmarch：不认识的参数：--bogus" + kRunHelpChinese)},
        LocalisedUsageError{"OptionGbk",
                            {{"LANG", "zh_CN.UTF-8"}},
                            {"--encoding", "gbk", "--bogus"},
                            toGbk("vellmarch：不认识的参数：--bogus" + kRunHelpChinese)}),
    [](const ::testing::TestParamInfo<LocalisedUsageError>& info) { return std::string(info.param.label); });

// Help is in English under any locale.
TEST(CommandLine, HelpNamesTheEncodingOptionInEnglishUnderAChineseLocale) {
  // Even with a Chinese LANG, help is English and lists --encoding with its two values.
  RunResult r = runVellmarch("", {"--help"}, {{"LANG", "zh_CN.UTF-8"}});
  EXPECT_EQ(r.exitStatus, 0);
  for (const char* word : {"Usage", "--encoding", "utf-8 or gbk"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word << " in:\n" << r.out;
}

// Where each way of naming the archive puts it, under a scratch root.
struct Places {
  // Four separate directories under one root, one for each way of naming the archive, so each can
  // hold an archive with its own HP.
  fs::path option, vellmarchArchive, xdgDataHome, home;
  explicit Places(const fs::path& root)
      : option(root / "opt"), vellmarchArchive(root / "env"), xdgDataHome(root / "xdg"), home(root / "home") {}
  // The archive's place when only XDG_DATA_HOME decides. homeArchive below is the place when HOME
  // decides.
  fs::path xdgArchive() const { return xdgDataHome / "vellmarch" / "game_archive"; }
  fs::path homeArchive() const { return home / ".local" / "share" / "vellmarch" / "game_archive"; }
};

// option says whether --archive is passed. hpShown is one of 11, 22, 33 or 44, the values seeded
// below, so the panel shows which archive was read.
struct LocationCase {
  const char* label;
  bool option;
  const char* vellmarchArchive;  // nullptr: unset; "" set but empty
  const char* xdgDataHome;       // the same
  int hpShown;                   // the HP seeded in the archive that wins
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.label; }

class ArchiveLocation : public PlayTest, public ::testing::WithParamInterface<LocationCase> {};

// Every candidate place is seeded and HOME is always set, so only precedence picks the archive.
// For example, EmptyVellmarchArchiveIsUnset sets VELLMARCH_ARCHIVE to "", which counts as unset;
// XDG_DATA_HOME is set, so the xdg archive with HP 33 wins.
TEST_P(ArchiveLocation, FollowsOptionThenVariablesThenHome) {
  const LocationCase& t = GetParam();
  // True when neither the option nor a non-empty VELLMARCH_ARCHIVE names the archive, so
  // XDG_DATA_HOME or HOME decides. The Windows game does not look there.
  const bool defaultPlace = !t.option && !(t.vellmarchArchive && *t.vellmarchArchive);
  if (defaultPlace && runningWindowsGame()) GTEST_SKIP() << "the Windows game's default place is in %APPDATA%";
  const Places p(archive.root());
  const std::pair<fs::path, const char*> seeded[] = {
      {p.option, "11"}, {p.vellmarchArchive, "22"}, {p.xdgArchive(), "33"}, {p.homeArchive(), "44"}};
  for (const auto& [dir, hp] : seeded) {
    fs::create_directories(dir);
    writeFile(dir / "system_HP.wxov", hp);
    writeFile(dir / "system_tf.wxov", "3");
  }
  std::vector<std::string> args;
  if (t.option) args = {"--archive", p.option.string()};
  std::vector<std::pair<std::string, std::string>> env{{"HOME", p.home.string()}};
  // A case value of "" sets the variable to an empty string. Any other value sets it to the
  // scratch path, and nullptr leaves it out.
  if (t.vellmarchArchive) env.emplace_back("VELLMARCH_ARCHIVE", *t.vellmarchArchive ? p.vellmarchArchive.string() : "");
  if (t.xdgDataHome) env.emplace_back("XDG_DATA_HOME", *t.xdgDataHome ? p.xdgDataHome.string() : "");
  EmulatedScreen s = playWith("", args, env);
  // Seven cells from column 0 of row 2: "| HP:" is five cells, leaving room for exactly the two
  // digits seeded.
  EXPECT_EQ(s.text(0, 2, 7), "| HP:" + std::to_string(t.hpShown));
}

// Rows run from the strongest rule to the weakest: the option, then VELLMARCH_ARCHIVE, then
// XDG_DATA_HOME, then HOME. Each empty-variable case expects the same HP as the next rule down.
INSTANTIATE_TEST_SUITE_P(Precedence, ArchiveLocation,
                         ::testing::Values(LocationCase{"OptionFirst", true, "set", "set", 11},
                                           LocationCase{"VellmarchArchive", false, "set", "set", 22},
                                           LocationCase{"EmptyVellmarchArchiveIsUnset", false, "", "set", 33},
                                           LocationCase{"XdgDataHome", false, nullptr, "set", 33},
                                           LocationCase{"EmptyXdgDataHomeIsUnset", false, nullptr, "", 44},
                                           LocationCase{"Home", false, nullptr, nullptr, 44}),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                           return std::string(info.param.label);
                         });

// given is the path handed to the game and created is the directory expected afterwards, both
// relative to the scratch root.
struct CreationCase {
  const char* label;
  const char* how;  // "option", "VELLMARCH_ARCHIVE", "XDG_DATA_HOME" or "HOME"
  const char* given;
  const char* created;
};
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.label; }

class MissingArchive : public PlayTest, public ::testing::WithParamInterface<CreationCase> {};

// Nothing is seeded, so the given path does not exist yet. The option and VELLMARCH_ARCHIVE name
// the archive itself, while XDG_DATA_HOME and HOME name a base under which vellmarch/game_archive
// must appear. For example, "x" must yield x/vellmarch/game_archive.
TEST_P(MissingArchive, IsCreatedWithItsParents) {
  const CreationCase& t = GetParam();
  const std::string how = t.how;
  if ((how == "XDG_DATA_HOME" || how == "HOME") && runningWindowsGame())
    GTEST_SKIP() << "the Windows game's default place is in %APPDATA%";
  const fs::path given = archive.root() / t.given;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  // For every value other than "option", how is itself the environment variable's name.
  if (how == "option")
    args = {"--archive", given.string()};
  else
    env.emplace_back(t.how, given.string());
  // The screen is discarded; only the directory the run leaves behind is checked.
  playWith("", args, env);
  EXPECT_TRUE(fs::is_directory(archive.root() / t.created)) << t.created;
}

// Nested paths such as a/b/c check that missing parents are made as well, not just the last
// directory.
INSTANTIATE_TEST_SUITE_P(
    Places, MissingArchive,
    ::testing::Values(CreationCase{"Option", "option", "a/b/c", "a/b/c"},
                      CreationCase{"VellmarchArchive", "VELLMARCH_ARCHIVE", "v/w", "v/w"},
                      CreationCase{"XdgDataHome", "XDG_DATA_HOME", "x", "x/vellmarch/game_archive"},
                      CreationCase{"Home", "HOME", "h", "h/.local/share/vellmarch/game_archive"}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vm::test

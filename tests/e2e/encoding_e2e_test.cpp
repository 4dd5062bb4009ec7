// The terminal's encoding as the real binary chooses it: by the locale's
// character set or --encoding, GBK bytes written as they are, and a GBK run
// showing in a GBK terminal what the UTF-8 run shows in a UTF-8 one.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PlayTest.h"
#include "support/GbkTerminal.h"
#include "support/Subprocess.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

// "-[蓝名]" behind the name "勇者", in each encoding.
const std::string kNameLineGbk = kHeroNameGbk + "-[\xC0\xB6\xC3\xFB]";
const std::string kNameLineUtf8 = "勇者-[蓝名]";

// Locales made for these tests with localedef into a temporary directory,
// for LOCPATH: "zh_CN.GBK", and "zh_CN" in GBK under a name that does not
// say so, whose character set only the C library can tell.
struct MadeLocales {
  TempDir dir{"vellmarch-locales-"};
  std::string missing;  // why they could not be made; empty when they were

  MadeLocales() {
    for (const char* name : {"zh_CN.GBK", "zh_CN"}) {
      const fs::path target = dir.path() / name;
      std::string err;
      try {
        err = runProcess({"localedef", "-i", "zh_CN", "-f", "GBK", target.string()}, "", currentEnvironment(),
                         std::chrono::seconds(60))
                  .err;
      } catch (const std::exception& e) {
        err = e.what();
      }
      if (!fs::exists(target / "LC_CTYPE")) {
        missing = std::string("localedef could not make the locale ") + name +
                  " (it needs the zh_CN source and the GBK character map of Debian's package locales): " + err;
        return;
      }
    }
  }
};

const MadeLocales& madeLocales() {
  static const MadeLocales locales;
  return locales;
}

struct EncodingCase {
  const char* label;
  std::vector<std::string> args;
  Env env;
  // LOCPATH: "made" the locales above, "empty" a directory without any,
  // "" not set.
  const char* locpath;
  bool gbk;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.label; }

class StartEncoding : public PlayTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(StartEncoding, FollowsTheOptionThenTheLocalesCharacterSet) {
  const EncodingCase& t = GetParam();
  Env env = t.env;
  TempDir empty("vellmarch-no-locales-");
  if (std::string(t.locpath) == "made") {
    // Windows has no C library locales for LOCPATH: its game goes by the
    // variable's name alone.
    if (runningWindowsGame()) GTEST_SKIP() << "locales made with localedef are POSIX's";
    if (!madeLocales().missing.empty()) GTEST_SKIP() << madeLocales().missing;
    env.emplace_back("LOCPATH", madeLocales().dir.path().string());
  } else if (std::string(t.locpath) == "empty") {
    env.emplace_back("LOCPATH", empty.path().string());
  }
  archive.write("tf", "3");
  archive.write("name", kHeroNameGbk);
  archive.write("ks", "0");
  std::vector<std::string> args = archive.args();
  args.insert(args.end(), t.args.begin(), t.args.end());
  const RunResult r = runVellmarch("", args, env);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "");
  const bool gbkShown = r.out.find(kNameLineGbk) != std::string::npos;
  const bool utf8Shown = r.out.find(kNameLineUtf8) != std::string::npos;
  EXPECT_EQ(gbkShown, t.gbk);
  EXPECT_EQ(utf8Shown, !t.gbk);
}

INSTANTIATE_TEST_SUITE_P(
    Choice, StartEncoding,
    ::testing::Values(
        EncodingCase{"NoLocale", {}, {}, "", false}, EncodingCase{"OptionGbk", {"--encoding", "gbk"}, {}, "", true},
        EncodingCase{"OptionGbkUpperCase", {"--encoding=GBK"}, {}, "", true},
        EncodingCase{"ChineseUtf8Locale", {}, {{"LANG", "zh_CN.UTF-8"}}, "", false},
        // The C library lacks these locales here: the name still says
        // what the terminal is.
        EncodingCase{"GbkLocaleName", {}, {{"LANG", "zh_CN.GBK"}}, "", true},
        EncodingCase{"Gb2312LocaleName", {}, {{"LANG", "zh_CN.gb2312"}}, "", true},
        EncodingCase{"Gb18030LocaleName", {}, {{"LC_CTYPE", "zh_CN.GB18030"}}, "", true},
        EncodingCase{"EucCnLocaleName", {}, {{"LANG", "zh_CN.EUC-CN@modifier"}}, "", true},
        EncodingCase{"LcAllBeforeLang", {}, {{"LC_ALL", "C.UTF-8"}, {"LANG", "zh_CN.GBK"}}, "", false},
        EncodingCase{"LcCtypeBeforeLang", {}, {{"LC_CTYPE", "zh_CN.GBK"}, {"LANG", "C.UTF-8"}}, "", true},
        EncodingCase{"MessagesLocaleDoesNotCount", {}, {{"LC_MESSAGES", "zh_CN.GBK"}}, "", false},
        EncodingCase{"OptionUtf8OverTheLocale", {"--encoding", "utf-8"}, {{"LANG", "zh_CN.GBK"}}, "", false},
        EncodingCase{"OptionGbkOverTheLocale", {"--encoding", "gbk"}, {{"LANG", "en_GB.UTF-8"}}, "", true},
        EncodingCase{"NameWithoutCharacterSet", {}, {{"LANG", "zh_CN"}}, "empty", false},
        // The locales made with localedef: the C library says GBK.
        EncodingCase{"MadeGbkLocale", {}, {{"LANG", "zh_CN.GBK"}}, "made", true},
        EncodingCase{"MadeLocaleWhoseNameSaysNothing", {}, {{"LANG", "zh_CN"}}, "made", true},
        EncodingCase{"MadeLocaleUnderTheOptionUtf8", {"--encoding", "utf-8"}, {{"LC_ALL", "zh_CN"}}, "made", false}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.label); });

struct ReplayCase {
  const char* label;
  Env archive;
  std::string input;
};
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.label; }

class GbkReplay : public ::testing::TestWithParam<ReplayCase> {};

// The same run twice, from the same archive: in UTF-8 into the emulator, and
// in GBK through what a GBK terminal shows. Every cell must be the same.
TEST_P(GbkReplay, ShowsEveryCellAsTheUtf8RunDoes) {
  const ReplayCase& t = GetParam();
  std::string out[2];
  const std::vector<std::string> encodings = {"utf-8", "gbk"};
  for (size_t i = 0; i < 2; ++i) {
    TempArchive a;
    for (const auto& [key, content] : t.archive) a.write(key, content);
    std::vector<std::string> args = a.args();
    args.insert(args.end(), {"--encoding", encodings[i]});
    const RunResult r = runVellmarch(t.input, args);
    EXPECT_EQ(r.exitStatus, 0) << encodings[i];
    EXPECT_EQ(r.err, "") << encodings[i];
    out[i] = r.out;
  }
  const EmulatedScreen utf8Run = emulate(out[0]);
  const EmulatedScreen gbkRun = emulate(gbkStreamForEmulator(out[1]));
  for (int row = 0; row < utf8Run.rows; ++row) {
    EXPECT_EQ(gbkRun.rowText(row), utf8Run.rowText(row)) << "row " << row;
    EXPECT_EQ(foregroundRow(gbkRun, row), foregroundRow(utf8Run, row)) << "colours of row " << row;
    EXPECT_EQ(backgroundRow(gbkRun, row), backgroundRow(utf8Run, row)) << "backgrounds of row " << row;
    for (int col = 0; col < utf8Run.cols; ++col) {
      EXPECT_EQ(gbkRun.at(col, row).width, utf8Run.at(col, row).width) << "row " << row << ", column " << col;
    }
  }
  // Nothing of the GBK run went out in UTF-8: "■" is E2 96 A0 there.
  EXPECT_EQ(out[1].find("\xE2\x96\xA0"), std::string::npos);
}

const Env kNamed = {{"tf", "3"}, {"name", kHeroNameGbk}, {"ks", "0"}};

INSTANTIATE_TEST_SUITE_P(
    Screens, GbkReplay,
    ::testing::Values(ReplayCase{"FirstScreen", kNamed, ""}, ReplayCase{"Help", kNamed, "b"},
                      ReplayCase{"Inventory", kGameInProgress, "m"}, ReplayCase{"ResetQuestion", kGameInProgress, "z"},
                      // Rows of 61 "■" fill the width; the message has "——".
                      ReplayCase{"PoisonGameOver", {{"tf", "2"}, {"HP", "3"}}, "\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\n"},
                      ReplayCase{"Walk", kGameInProgress, "\x1b[B\x1b[B\x1b[C\x1b[C\x1b[A"}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vm::test

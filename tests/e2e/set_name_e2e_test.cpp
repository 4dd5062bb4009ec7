// --set-name on the real binary: the name and its colour written to the
// archive, in GBK and cut to what the panel shows, and the names it refuses.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PlayTest.h"
#include "support/PtyGame.h"

namespace vm::test {
namespace {

// A Windows program's command line is Unicode, and Wine makes it from the
// bytes given by the Unix locale: bytes that are not text in it do not
// reach the Windows game as they were given.
constexpr const char* kUnicodeCommandLine = "the Windows game's arguments are Unicode";

const std::string kHeroGbk = "\xD3\xC2\xD5\xDF";  // 勇者

class SetName : public PlayTest {
 protected:
  RunResult setName(const std::vector<std::string>& extra,
                    const std::vector<std::pair<std::string, std::string>>& env = {{"LC_ALL", "C.UTF-8"}}) {
    std::vector<std::string> args = archive.args();
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = runVellmarch("", args, env);
    EXPECT_EQ(r.out, "") << "no game, nothing on standard output";
    return r;
  }
};

TEST_F(SetName, WritesTheNameInGbkAndItsColourThenTheGameShowsThem) {
  RunResult r = setName({"--set-name", "勇者", "--name-colour", "red"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "");
  // The two files, written whole, and nothing else left behind.
  EXPECT_EQ(archive.files(),
            (std::map<std::string, std::string>{{"system_ks.wxov", "-1"}, {"system_name.wxov", kHeroGbk}}));
  archive.write("tf", "3");
  EmulatedScreen s = play("");
  EXPECT_EQ(s.text(0, 1, 19), "| 勇者-[红名]     |");
  EXPECT_EQ(s.at(2, 1).fg, kRed);
}

TEST_F(SetName, EachColourHasItsValue) {
  const std::pair<const char*, const char*> colours[] = {
      {"red", "-1"}, {"blue", "0"}, {"purple", "1"}, {"hidden", "2"}};
  for (const auto& [word, value] : colours) {
    EXPECT_EQ(setName({"--set-name", "hero", "--name-colour", word}).exitStatus, 0) << word;
    EXPECT_EQ(archive.read("ks"), value) << word;
  }
}

TEST_F(SetName, WithoutAColourTheArchivesStaysAndAHiddenOneIsWrittenAs2) {
  struct Case {
    const char* kept;  // nullptr: no file
    const char* written;
  };
  const Case cases[] = {{nullptr, "0"}, {"1", "1"}, {"-1", "-1"}, {"7", "2"}, {"x", "0"}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(archive.dir());
    if (c.kept) archive.write("ks", c.kept);
    EXPECT_EQ(setName({"--set-name", "hero"}).exitStatus, 0);
    EXPECT_EQ(archive.read("ks"), c.written) << (c.kept ? c.kept : "no file");
  }
}

TEST_F(SetName, TakesTheNameInTheLocalesCharacterSet) {
  if (runningWindowsGame()) GTEST_SKIP() << kUnicodeCommandLine;
  RunResult r = setName({"--set-name", kHeroGbk}, {{"LC_ALL", "zh_CN.GBK"}});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(archive.read("name"), kHeroGbk);
  // The same bytes read as UTF-8 are no text at all...
  r = setName({"--set-name", kHeroGbk}, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(r.exitStatus, 2);
  // ... unless the terminal is said to be GBK.
  std::filesystem::remove_all(archive.dir());
  r = setName({"--set-name", kHeroGbk, "--encoding", "gbk"}, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(archive.read("name"), kHeroGbk);
}

TEST_F(SetName, ALongNameIsCutToWhatThePanelShowsAndSaysSo) {
  RunResult r = setName({"--set-name", "勇者勇者勇者"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(archive.read("name"), kHeroGbk + kHeroGbk);
  EXPECT_NE(r.err.find("勇者勇者"), std::string::npos) << r.err;
  archive.write("tf", "3");
  EXPECT_EQ(play("").text(0, 1, 19), "| 勇者勇者-[蓝名] |");
}

struct RefusedName {
  const char* label;
  const char* name;
  const char* english;  // part of the message under an English locale
  const char* chinese;  // ... and under a Chinese one
};
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.label; }

class RefusedNames : public SetName, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNames, ExitWith2AndAMessageInTheLocalesLanguage) {
  const std::string name = GetParam().name;
  if (runningWindowsGame() && std::any_of(name.begin(), name.end(), [](char c) { return c & 0x80; }))
    GTEST_SKIP() << kUnicodeCommandLine;
  const RefusedName& c = GetParam();
  archive.write("name", "old");
  const std::pair<const char*, const char*> locales[] = {{"C.UTF-8", c.english}, {"zh_CN.UTF-8", c.chinese}};
  for (const auto& [locale, message] : locales) {
    RunResult r = setName({"--set-name", c.name, "--name-colour", "red"},
                          {{"LANG", locale}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""}});
    EXPECT_EQ(r.exitStatus, 2) << locale;
    EXPECT_EQ(r.err.rfind("vellmarch", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(archive.read("name"), "old");
    EXPECT_EQ(archive.read("ks"), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(SetName, RefusedNames,
                         ::testing::Values(RefusedName{"Blank", "two words", "one word", "一个词"},
                                           RefusedName{"Empty", "", "one word", "一个词"},
                                           RefusedName{"NotInGbk", "勇😀", "GBK", "GBK"},
                                           RefusedName{"NotText", "\xFF", "GBK", "GBK"}),
                         [](const ::testing::TestParamInfo<RefusedName>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(SetName, NotWhileAGameHoldsTheArchive) {
  if (runningWindowsGame()) GTEST_SKIP() << "the lock held by the test is POSIX's";
  archive.write("tf", "3");
  PtyGame game(archive.args(), {});
  ASSERT_TRUE(game.readUntil("\x1b[?25l")) << "the game has the archive";
  RunResult r = setName({"--set-name", "hero"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("another game"), std::string::npos) << r.err;
  EXPECT_EQ(archive.read("name"), std::nullopt);
}

TEST_F(SetName, AnArchiveThatCannotBeWrittenIsSaid) {
  std::filesystem::create_directories(archive.root());
  writeFile(archive.dir(), "a file where the directory should be");
  RunResult r = setName({"--set-name", "hero"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("the name was not written"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vm::test

// The real game on archives that misbehave: a pipe among the files, an
// archive that cannot be written, a file that cannot be read, leftovers of
// killed saves, an archive another game holds, and no home to keep one in.

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayTest.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

const Env kEnglish = {{"LC_ALL", "C"}};
const Env kChinese = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}};
const std::string kUp = "\x1b[A";
// Key P, the author editor: password, saved for good, the seven values, Enter.
const std::string kAuthorSave = "prk-vud\n1\n1\n2\n3\n4\n5\n6\n7\n\n";
const std::string kNotSaved = "注意:存档失败,本次进度没有保存";
const std::string kNotReset = "注意:初始化失败,存档没有改动";

// The game's run must end by itself, with status 0.
EmulatedScreen ranToTheEnd(const RunResult& r) {
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitStatus, 0);
  return emulate(r.out);
}

// setpriv (util-linux) runs the game without root's powers as `uid`.
std::optional<std::string> setpriv() {
  for (const char* p : {"/usr/bin/setpriv", "/bin/setpriv"})
    if (::access(p, X_OK) == 0) return std::string(p);
  return std::nullopt;
}

std::vector<std::string> asUser(uid_t uid, const std::string& setprivPath, const std::vector<std::string>& args) {
  const std::string id = std::to_string(uid);
  std::vector<std::string> argv = {setprivPath, "--reuid=" + id, "--regid=" + id, "--clear-groups", kVellmarchBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// The test's environment with these variables set (a value) or removed
// (nothing).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::optional<std::string>>>& vars) {
  std::vector<std::string> env = currentEnvironment();
  for (const auto& [name, value] : vars) {
    std::erase_if(env, [&name](const std::string& e) { return e.starts_with(name + "="); });
    if (value) env.push_back(name + "=" + *value);
  }
  return env;
}

using ArchiveE2e = PlayTest;

// A pipe with no writer made the game wait before its first frame, for
// ever.
TEST_F(ArchiveE2e, APipeInTheArchiveIsReadAsMissingAndSaid) {
  seedGameInProgress();
  fs::remove(archive.fileOf("HP"));
  ASSERT_EQ(::mkfifo(archive.fileOf("HP").c_str(), 0644), 0);
  RunResult r = runVellmarch("", archive.args(), kEnglish);
  EmulatedScreen s = ranToTheEnd(r);
  EXPECT_EQ(r.err, "vellmarch: in the archive " + archive.dir().string() +
                       ", system_HP.wxov is not a regular file; it is read as missing\n");
  EXPECT_EQ(s.text(0, 2, 19), "| HP:145          |");
  EXPECT_EQ(s.text(0, 3, 19), "| ATK:12          |");
}

// /proc takes no new directory, even from root.
TEST_F(ArchiveE2e, AnArchiveThatCannotBeWrittenIsSaidThenEveryFailedSaveShowsTheNotice) {
  const std::string dir = "/proc/vellmarch-test/game_archive";
  struct LanguageCase {
    const Env& env;
    std::string line;
  };
  const LanguageCase cases[] = {
      {kEnglish, "vellmarch: cannot write the archive " + dir +
                     " (no such file or directory); nothing will be saved in this game\n"},
      {kChinese, "vellmarch：无法写入存档目录 " + dir + "（文件或目录不存在），本次游戏不会存档\n"},
  };
  for (const LanguageCase& c : cases) {
    // The first start draws the talent, which cannot be kept.
    RunResult first = runVellmarch("", {"--archive", dir}, c.env);
    EmulatedScreen s = ranToTheEnd(first);
    EXPECT_EQ(first.err, c.line);
    EXPECT_EQ(s.text(0, 11, 7), "| 天赋:") << "the talent drawn is shown";
    EXPECT_EQ(s.rowText(37), kNotSaved);
  }
  // The author save redraws the screen, which clears the row, then shows
  // the notice again. The talent is drawn anew at every start (it cannot be
  // kept), so the hit points are high enough for any talent to survive the
  // redraw, and the money, which no talent touches, shows the edit.
  const std::string authorSave = "prk-vud\n1\n1000\n2\n3\n4\n5\n6\n7\n\n";
  EmulatedScreen s = ranToTheEnd(runVellmarch(authorSave, {"--archive", dir}, kEnglish));
  EXPECT_EQ(s.text(0, 10, 8), "| 金钱:7");
  EXPECT_EQ(s.rowText(37), kNotSaved);
}

// A read-only bind mount of the archive: root can write a directory of
// mode 0555, not a read-only mount.
class ReadOnlyMount {
 public:
  ReadOnlyMount(const fs::path& from, const fs::path& at) : at_(at) {
    fs::create_directories(at);
    if (::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      why_ = std::strerror(errno);
  }
  ~ReadOnlyMount() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
  bool ready() const { return mounted_ && why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string why_;
};

// The reset reported success ("已成功初始化") though nothing was deleted.
TEST_F(ArchiveE2e, AResetOnAReadOnlyArchiveSaysItFailedAndGoesBackToTheGame) {
  // Wine reports a read-only file system to a Windows program as access
  // denied, which Windows itself does not.
  if (runningWindowsGame()) GTEST_SKIP() << "a read-only mount reads as access denied under Wine";
  seedGameInProgress();
  const fs::path readOnly = archive.root() / "read-only";
  ReadOnlyMount mount(archive.dir(), readOnly);
  if (!mount.ready()) GTEST_SKIP() << "no read-only bind mount here (that needs root): " << mount.why();
  const auto before = archive.files();

  RunResult r = runVellmarch("z1\n", {"--archive", readOnly.string()}, kEnglish);
  EmulatedScreen s = ranToTheEnd(r);
  EXPECT_EQ(r.err, "vellmarch: cannot write the archive " + readOnly.string() +
                       " (read-only file system); nothing will be saved in this game\n");
  EXPECT_EQ(s.rowText(37), kNotReset);
  EXPECT_EQ(s.text(0, 2, 19), "| HP:321          |") << "back on the game screen";
  for (int row = 0; row < 5; ++row) EXPECT_EQ(s.rowText(row).find("已成功初始化"), std::string::npos);
  EXPECT_EQ(archive.files(), before);
}

// A file the player cannot read was read as missing, and the next save
// wrote the start value over it: GOLD 777 became 0.
TEST_F(ArchiveE2e, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::optional<std::string> tool = setpriv();
  if (::geteuid() != 0 || !tool) GTEST_SKIP() << "needs root and setpriv to play without the power to read any file";
  constexpr uid_t kNobody = 65534;
  archive.write("tf", "3");
  archive.write("X", "35");  // one step below a respawn point
  archive.write("Y", "75");
  archive.write("GOLD", "777");
  fs::permissions(archive.fileOf("GOLD"), fs::perms::none);
  fs::permissions(archive.root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(archive.dir(), fs::perms::all);

  ProcessResult r = runProcess(asUser(kNobody, *tool, archive.args()), kUp,
                               environmentWith({{"LC_ALL", "C"}, {"HOME", "/nonexistent"}}), std::chrono::seconds(20));
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "vellmarch: in the archive " + archive.dir().string() +
                       ", system_GOLD.wxov cannot be read (permission denied); nothing will be saved in this game, so "
                       "that the file is not written over\n");
  EXPECT_EQ(emulate(r.out).rowText(37), kNotSaved);
  EXPECT_EQ(archive.read("GOLD"), "777");
  EXPECT_EQ(archive.read("X"), "35");
}

// Thirty `kill -9` during saves had left eighteen of them.
TEST_F(ArchiveE2e, LeftoversOfKilledSavesGoAtStartUp) {
  seedGameInProgress();
  const auto seeded = archive.files();
  for (const char* leftover : {".system_X.wxov.4242.0.tmp", ".system_qt.wxov.4242.3.tmp", ".system_HP.wxov.7.tmp"})
    writeFile(archive.dir() / leftover, "half");
  play("");
  EXPECT_EQ(archive.files(), seeded);
}

// The lock of a running game, taken the way the game takes it.
class HeldArchive {
 public:
  explicit HeldArchive(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldArchive() { ::close(fd_); }
  HeldArchive(const HeldArchive&) = delete;
  HeldArchive& operator=(const HeldArchive&) = delete;

 private:
  int fd_;
};

// Two games on one archive wrote their sets into each other.
TEST_F(ArchiveE2e, ASecondGameOnAnArchiveInUseEndsAtOnceWithStatus2) {
  // The lock held here is POSIX's; the Windows game's is its own, and
  // tests/checks/windows-console.py starts a second Windows game beside one.
  if (runningWindowsGame()) GTEST_SKIP() << "the lock held by the test is POSIX's";
  seedGameInProgress();
  const auto seeded = archive.files();
  HeldArchive first(archive.dir());
  const std::pair<const Env&, std::string> cases[] = {
      {kEnglish, "vellmarch: the archive " + archive.dir().string() + " is in use by another game\n"},
      {kChinese, "vellmarch：存档目录 " + archive.dir().string() + " 正被另一个游戏使用\n"},
  };
  for (const auto& [env, line] : cases) {
    RunResult r = runVellmarch(kAuthorSave, archive.args(), env);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, line);
    EXPECT_EQ(r.out, "") << "the screen is not touched";
  }
  EXPECT_EQ(archive.files(), seeded);
}

// ---- Where the archive lives without a home ---------------------------------

// An account the passwd file does not know, so that only HOME can name a
// home.
constexpr uid_t kNoAccount = 54321;

struct HomeCase {
  const char* label;
  std::optional<std::string> home;         // HOME; nothing: unset
  std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME, relative to the scratch root when not absolute
  std::optional<std::string> vellmarchArchive;
  bool option;         // --archive given
  int status;          // 0, or 2: no usable home
  const char* placed;  // where the archive is created under the scratch root; nullptr: nowhere
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.label; }

class ArchiveWithoutHome : public ::testing::TestWithParam<HomeCase> {};

// The archive used to land in the current directory ("./.local/share/...")
// and under a relative XDG_DATA_HOME, wherever the game was started from.
TEST_P(ArchiveWithoutHome, FollowsTheXdgRulesOrRefusesToGuess) {
  const HomeCase& c = GetParam();
  const std::optional<std::string> tool = setpriv();
  if (::geteuid() != 0 || !tool || ::getpwuid(kNoAccount) != nullptr)
    GTEST_SKIP() << "needs root, setpriv and a user id without an account to play with no home";
  TempArchive scratch;
  const fs::path root = scratch.root();
  const fs::path cwd = root / "cwd";
  fs::create_directories(cwd);
  fs::permissions(root, fs::perms::all);
  fs::permissions(cwd, fs::perms::all);
  auto under = [&root](const std::optional<std::string>& v) -> std::optional<std::string> {
    if (!v || v->empty() || v->front() != '/') return v;
    return (root / v->substr(1)).string();
  };
  std::vector<std::string> args;
  if (c.option) args = {"--archive", (root / "opt").string()};
  std::vector<std::string> env = environmentWith({{"LC_ALL", "C"},
                                                  {"HOME", under(c.home)},
                                                  {"XDG_DATA_HOME", under(c.xdgDataHome)},
                                                  {"VELLMARCH_ARCHIVE", under(c.vellmarchArchive)}});
  ProcessResult r = runProcess(asUser(kNoAccount, *tool, args), "", env, std::chrono::seconds(20), cwd);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitStatus, c.status) << r.err;
  if (c.status == 2) {
    EXPECT_EQ(r.err.rfind("vellmarch: no home directory", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  } else {
    EXPECT_EQ(r.err, "");
  }
  EXPECT_TRUE(fs::is_empty(cwd)) << "nothing in the current directory";
  if (c.placed) {
    EXPECT_TRUE(fs::exists(root / c.placed / "system_tf.wxov")) << c.placed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Homes, ArchiveWithoutHome,
    ::testing::Values(HomeCase{"NoHomeAtAll", std::nullopt, std::nullopt, std::nullopt, false, 2, nullptr},
                      HomeCase{"EmptyHome", "", std::nullopt, std::nullopt, false, 2, nullptr},
                      HomeCase{"RelativeHome", "home", std::nullopt, std::nullopt, false, 2, nullptr},
                      HomeCase{"RelativeXdgDataHomeIsIgnored", std::nullopt, "xdg", std::nullopt, false, 2, nullptr},
                      HomeCase{"RelativeXdgDataHomeWithAHome", "/home", "xdg", std::nullopt, false, 0,
                               "home/.local/share/vellmarch/game_archive"},
                      HomeCase{"AbsoluteXdgDataHome", std::nullopt, "/xdg", std::nullopt, false, 0,
                               "xdg/vellmarch/game_archive"},
                      HomeCase{"ArchiveOption", std::nullopt, std::nullopt, std::nullopt, true, 0, "opt"},
                      HomeCase{"VellmarchArchive", std::nullopt, std::nullopt, "/env", false, 0, "env"}),
    [](const ::testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vm::test

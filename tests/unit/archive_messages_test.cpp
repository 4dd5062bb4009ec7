// The lines on standard error about the archive, in both languages.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ArchiveMessages.h"

namespace vm::test {
namespace {

using platform::FileProblem;
using Kind = ArchiveWarning::Kind;

// Both locales use UTF-8, so the two expected lines differ only by language.
const MessageLocale kEnglish{Language::English, TerminalEncoding::Utf8};
const MessageLocale kChinese{Language::Chinese, TerminalEncoding::Utf8};

struct WarningCase {
  ArchiveWarning warning;
  const char* english;
  const char* chinese;
};

TEST(ArchiveMessagesTest, EachWarningNamesTheDirectoryTheFileAndTheReason) {
  // A known problem gets the message's own words. FileProblem::Other passes the system text
  // through, and the Chinese line puts a label in front of it. Damaged names the damaged file. The
  // Unreadable and CannotWrite lines say nothing will be saved, while NotRegular says the file is
  // read as missing.
  const WarningCase cases[] = {
      {{Kind::CannotWrite, "", {FileProblem::ReadOnly, "Read-only file system"}},
       "vellmarch: cannot write the archive /a/b (read-only file system); nothing will be saved in this game\n",
       "vellmarch：无法写入存档目录 /a/b（文件系统只读），本次游戏不会存档\n"},
      {{Kind::CannotWrite, "", {FileProblem::Other, "Stale file handle"}},
       "vellmarch: cannot write the archive /a/b (Stale file handle); nothing will be saved in this game\n",
       "vellmarch：无法写入存档目录 /a/b（系统错误：Stale file handle），本次游戏不会存档\n"},
      {{Kind::CannotWrite, "", {FileProblem::Damaged, ".system_commit"}},
       "vellmarch: cannot write the archive /a/b (damaged: .system_commit); nothing will be saved in this game\n",
       "vellmarch：无法写入存档目录 /a/b（已损坏：.system_commit），本次游戏不会存档\n"},
      {{Kind::Unreadable, "system_GOLD.wxov", {FileProblem::AccessDenied, "Permission denied"}},
       "vellmarch: in the archive /a/b, system_GOLD.wxov cannot be read (permission denied); nothing will be saved "
       "in this game, so that the file is not written over\n",
       "vellmarch：存档目录 /a/b 中的 system_GOLD.wxov 无法读取（没有权限），为免覆盖该文件，本次游戏不会存档\n"},
      {{Kind::NotRegular, "system_HP.wxov", {FileProblem::NotRegular, ""}},
       "vellmarch: in the archive /a/b, system_HP.wxov is not a regular file; it is read as missing\n",
       "vellmarch：存档目录 /a/b 中的 system_HP.wxov 不是普通文件，按缺失处理\n"},
  };
  for (const WarningCase& c : cases) {
    EXPECT_EQ(archiveWarningLine("/a/b", c.warning, kEnglish), c.english);
    EXPECT_EQ(archiveWarningLine("/a/b", c.warning, kChinese), c.chinese);
  }
}

TEST(ArchiveMessagesTest, EveryProblemHasItsOwnWordsInBothLanguages) {
  // For every listed problem the wording comes from the message code, so the system text passed in
  // never appears.
  const FileProblem problems[] = {FileProblem::Missing,    FileProblem::NotADirectory, FileProblem::AccessDenied,
                                  FileProblem::ReadOnly,   FileProblem::NoSpace,       FileProblem::IsDirectory,
                                  FileProblem::NotRegular, FileProblem::Exists,        FileProblem::InputOutput};
  // Inserting into a set fails on any repeat, which shows that all 18 lines (9 problems times 2
  // languages) differ.
  std::set<std::string> seen;
  for (FileProblem p : problems) {
    for (const MessageLocale& l : {kEnglish, kChinese}) {
      std::string line = archiveWarningLine("/d", {Kind::CannotWrite, "", {p, "system words"}}, l);
      EXPECT_EQ(line.find("system words"), std::string::npos) << line;
      EXPECT_TRUE(seen.insert(line).second) << line;
    }
  }
}

TEST(ArchiveMessagesTest, InUseAndNoHomeInBothLanguages) {
  EXPECT_EQ(archiveInUseLine("/x/game_archive", kEnglish),
            "vellmarch: the archive /x/game_archive is in use by another game\n");
  EXPECT_EQ(archiveInUseLine("/x/game_archive", kChinese), "vellmarch：存档目录 /x/game_archive 正被另一个游戏使用\n");
  for (const MessageLocale& l : {kEnglish, kChinese}) {
    std::string line = noHomeLine(l);
    // rfind from position 0 is a starts-with test for the program name.
    EXPECT_EQ(line.rfind("vellmarch", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("\n")) << line;
    // The no-home line must point to both ways of choosing an archive: the --archive option and
    // the VELLMARCH_ARCHIVE variable.
    EXPECT_NE(line.find("--archive"), std::string::npos) << line;
    EXPECT_NE(line.find("VELLMARCH_ARCHIVE"), std::string::npos) << line;
  }
  EXPECT_NE(noHomeLine(kEnglish), noHomeLine(kChinese));
}

// On a GBK terminal the Chinese line comes in GBK, the directory's bytes as
// they are.
TEST(ArchiveMessagesTest, ALineFollowsTheTerminalsEncoding) {
  const MessageLocale gbk{Language::Chinese, TerminalEncoding::Gbk};
  // On a GBK terminal the line equals the UTF-8 Chinese line passed through inEncoding, and the
  // second check shows a conversion really took place.
  EXPECT_EQ(archiveInUseLine("/x", gbk), inEncoding(archiveInUseLine("/x", kChinese), TerminalEncoding::Gbk));
  EXPECT_NE(archiveInUseLine("/x", gbk), archiveInUseLine("/x", kChinese));
}

}  // namespace
}  // namespace vm::test

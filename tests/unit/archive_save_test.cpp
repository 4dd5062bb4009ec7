/*
 * Checks how the archive writes a game: which files each save set leaves and with what text, that
 * a save replaces old content and loads back unchanged, and that a failing file fails the whole
 * set without leaving a temporary file. Each test starts from the fixture's game, whose fields all
 * hold different values, and compares the archive directory's listing, keyed by file name, with
 * what it expects. Failures are brought about with a directory where a file should be, a file
 * where the archive's parent directory should be, or a POSIX file size limit.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif
#include <fstream>
#include <map>
#include <string>

#include "app/GameLoop.h"
#include "archive/FileNames.h"
#include "support/GameFixture.h"
#include "support/Subprocess.h"

namespace vm::test {
namespace {

using Files = std::map<std::string, std::string>;

// Gives every saved field its own value, so a file written from the wrong field shows in the
// listing.
class ArchiveSaveTest : public GameFixture {
 protected:
  // GOLD and sd sit at the top and bottom of the int range, so the written text must hold every
  // digit and the minus sign.
  ArchiveSaveTest() {
    g.player.row = 30;
    g.player.col = 110;
    g.HP = 321;
    g.ATK = -5;
    g.DEF = 0;
    g.FirstKey = 1;
    g.SecondKey = 2;
    g.ThirdKey = 3;
    g.Weapons = 4;
    g.Armor = 5;
    g.GOLD = 2147483647;
    g.tj = 6;
    g.jj = 7;
    g.sj = 8;
    g.td = 9;
    g.jd = 10;
    g.sd = -2147483647 - 1;
    g.tf = 2;
    g.ks = 1;
    g.name = "Hero";
    // Items are kept from index 1; the qt file lists the first itemCount of them, each ending with
    // a newline.
    g.qt[1] = "rope";
    g.qt[2] = "two words";
    g.itemCount = 2;
  }

  // A directory found in the place of a file is listed as "<not a file>", as the failure tests
  // expect.
  Files archiveFiles() const { return filesIn(dir.path()); }

  // Expectations are keyed through the same name mapping the archive uses, so they do not depend
  // on how file names are formed.
  static std::string file(const std::string& key) { return archiveFileName(key); }

  // The life gate's save as the loop carries it out.
  static Ending levelSave(Session& s) {
    return carryOut(s, {.clearScreen = true, .save = SaveSet::Level, .end = Ending::LevelSave});
  }
};

// What each save set leaves in an empty archive, by key, and how the game
// goes on: the level save clears the screen and ends the run.
struct SaveSetCase {
  const char* name;
  FollowUp followUp;
  Files written;
  Ending ending;
  bool clearsScreen;
};

TEST_F(ArchiveSaveTest, EachSaveSetWritesItsFilesOfTheGame) {
  // The level set writes the cell X 1, Y 20 whatever the player's cell (30, 110), and adds gk; the
  // respawn set writes the player's row as X and column as Y, and leaves gk out.
  const SaveSetCase cases[] = {
      {"author: the seven edited values",
       {.save = SaveSet::Author},
       {{"HP", "321"},
        {"ATK", "-5"},
        {"DEF", "0"},
        {"FirstKey", "1"},
        {"SecondKey", "2"},
        {"ThirdKey", "3"},
        {"GOLD", "2147483647"}},
       Ending::Running,
       false},
      {"level: the start cell and gk, and the run ends",
       {.clearScreen = true, .save = SaveSet::Level, .end = Ending::LevelSave},
       {{"X", "1"},
        {"Y", "20"},
        {"HP", "321"},
        {"ATK", "-5"},
        {"DEF", "0"},
        {"FirstKey", "1"},
        {"SecondKey", "2"},
        {"ThirdKey", "3"},
        {"Weapons", "4"},
        {"Armor", "5"},
        {"GOLD", "2147483647"},
        {"gk", "2"},
        {"tj", "6"},
        {"jj", "7"},
        {"sj", "8"},
        {"td", "9"},
        {"jd", "10"},
        {"sd", "-2147483648"},
        {"qt", "rope\ntwo words\n"}},
       Ending::LevelSave,
       true},
      {"respawn: the player's cell, without gk",
       {.save = SaveSet::Respawn},
       {{"X", "30"},
        {"Y", "110"},
        {"HP", "321"},
        {"ATK", "-5"},
        {"DEF", "0"},
        {"FirstKey", "1"},
        {"SecondKey", "2"},
        {"ThirdKey", "3"},
        {"Weapons", "4"},
        {"Armor", "5"},
        {"GOLD", "2147483647"},
        {"tj", "6"},
        {"jj", "7"},
        {"sj", "8"},
        {"td", "9"},
        {"jd", "10"},
        {"sd", "-2147483648"},
        {"qt", "rope\ntwo words\n"}},
       Ending::Running,
       false},
  };
  for (const SaveSetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty archive and a blank screen, so files or text from the case
    // before cannot pass for this one's.
    dir.clear();
    con.clear();
    // Text at row 5, column 5 shows whether the follow-up cleared the screen: if it did not, the
    // row reads as five spaces and then the text.
    con.writeAt(5, 5, "old screen");
    const Ending ending = carryOut(ctx, c.followUp);
    Files expected;
    for (const auto& [key, content] : c.written) expected[file(key)] = content;
    EXPECT_EQ(archiveFiles(), expected);
    EXPECT_EQ(ending, c.ending);
    if (c.clearsScreen)
      for (int r = 0; r < 61; ++r) EXPECT_EQ(row(r), "") << "row " << r;
    else
      EXPECT_EQ(row(5), "     old screen");
  }
}

// The old contents are longer than the new ones, so a write that kept the old tail or added to the
// end would show.
TEST_F(ArchiveSaveTest, ASaveReplacesWhatTheFilesHeld) {
  writeArchiveFile("HP", "99999 and more text");
  writeArchiveFile("qt", "a\nb\nc\nd\n");
  // With no items the qt file must come out empty, not keep the four old lines.
  g.itemCount = 0;
  ctx.archive.save(SaveSet::Respawn, ctx.g);
  EXPECT_EQ(readArchiveFile("HP"), "321");
  EXPECT_EQ(readArchiveFile("qt"), "");
}

// The extreme values and the item with a space in it must come back from the text files exactly.
TEST_F(ArchiveSaveTest, ASavedGameLoadsBackAsItWas) {
  ctx.archive.save(SaveSet::Respawn, ctx.g);
  Game loaded;
  archive.load(loaded);
  EXPECT_EQ(loaded.player.row, 30);
  EXPECT_EQ(loaded.player.col, 110);
  EXPECT_EQ(loaded.ATK, -5);
  EXPECT_EQ(loaded.GOLD, 2147483647);
  EXPECT_EQ(loaded.sd, -2147483647 - 1);
  EXPECT_EQ(loaded.itemCount, 2);
  EXPECT_EQ(loaded.qt[2], "two words");
}

// A directory in the place of a file cannot be replaced, even by root: the
// set fails before anything of it is written.
TEST_F(ArchiveSaveTest, AFileThatCannotBeWrittenFailsTheWholeSet) {
  // A level save would rewrite ATK and sd, so their old values surviving shows that nothing of the
  // set was written.
  writeArchiveFile("ATK", "11");
  writeArchiveFile("sd", "12");
  std::filesystem::create_directory(dir.path() / file("HP"));
  // A file inside keeps the directory from being empty, so a rename cannot replace it.
  std::ofstream(dir.path() / file("HP") / "inside") << "kept";
  std::filesystem::create_directory(dir.path() / file("qt"));
  Ending ending = levelSave(ctx);
  Files files = archiveFiles();
  EXPECT_EQ(
      files,
      (Files{{file("ATK"), "11"}, {file("sd"), "12"}, {file("HP"), "<not a file>"}, {file("qt"), "<not a file>"}}));
  EXPECT_EQ(row(37), "注意:存档失败,本次进度没有保存");
  // The failed save still ends the run as a level save does.
  EXPECT_EQ(ending, Ending::LevelSave);
}

TEST_F(ArchiveSaveTest, AnArchiveWhoseParentIsAFileWritesNothingAndSaysSo) {
  writeArchiveFile("blocker", "x");
  Archive nowhere(archive.fileOf("blocker") / "game_archive");
  // The session's game and console are the fixture's, so row 37 and the listing can be read as
  // usual.
  Session c{{g, con}, nowhere, [] { return 0u; }};
  // The save itself reports the failure; the carryOut after it is what shows the notice.
  EXPECT_FALSE(c.archive.save(SaveSet::Respawn, c.g));
  carryOut(c, {.save = SaveSet::Respawn});
  EXPECT_EQ(row(37), "注意:存档失败,本次进度没有保存");
  EXPECT_EQ(archiveFiles(), (Files{{file("blocker"), "x"}}));
  // The notice lasts only until the next full redraw.
  fullRedraw(c);
  EXPECT_EQ(row(37), "") << "the next full redraw clears the notice";
}

TEST_F(ArchiveSaveTest, ASuccessfulSaveShowsNoNotice) {
  carryOut(ctx, {.save = SaveSet::Respawn});
  EXPECT_EQ(row(37), "");
}

// ---- Atomic replacement -----------------------------------------------------

// A file size limit is POSIX's; the Windows build runs the other cases.
#ifndef _WIN32
// Makes every write past `bytes` of a file fail with EFBIG, as a full disk
// fails a write half-way through.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is set, so a write past the limit fails with EFBIG instead
  // of ending the test process; only the soft limit is changed.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit first, so no write can raise SIGXFSZ once the old handler is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  // Copies are deleted so the old limit and handler are restored exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// The 4096-byte item makes the qt file far larger than the 64-byte limit, so its write fails part
// way through.
TEST_F(ArchiveSaveTest, AWriteThatFailsHalfWayLeavesTheOldSetAndNoTemporary) {
  writeArchiveFile("qt", "old\n");
  writeArchiveFile("HP", "1");
  g.qt[1] = std::string(4096, 'x');
  // Starts true, so the false checked below can only come from the save.
  bool written = true;
  {
    FileSizeLimit limit(64);
    // The inner block lifts the limit before the checks run.
    written = archive.save(SaveSet::Respawn, g);
  }
  EXPECT_FALSE(written);
  // Old contents are untouched and no temporary file is left in the directory.
  EXPECT_EQ(archiveFiles(), (Files{{file("qt"), "old\n"}, {file("HP"), "1"}}));
}
#endif

// The number can be written, but the rename onto a directory fails; the temporary file written for
// it must be gone.
TEST_F(ArchiveSaveTest, AFailedRenameLeavesNoTemporary) {
  std::filesystem::create_directory(dir.path() / file("X"));
  EXPECT_FALSE(archive.writeNumber("X", 7));
  EXPECT_EQ(archiveFiles(), (Files{{file("X"), "<not a file>"}}));
}

TEST_F(ArchiveSaveTest, ReplacingKeepsNoTemporaryAndTheNewContentOnly) {
  writeArchiveFile("GOLD", "123456789");
  // Each value is shorter than the one before, so any leftover digits from the last write would
  // show.
  for (int v : {5, -12, 0}) {
    ASSERT_TRUE(archive.writeNumber("GOLD", v));
    EXPECT_EQ(archiveFiles(), (Files{{file("GOLD"), std::to_string(v)}}));
  }
}

}  // namespace
}  // namespace vm::test

/*
 * Checks how Archive::load fills a Game from the per-key files that the GameFixture helpers write,
 * and how startUp, save, recordTalent, the status panel and isShowableName build on that loading.
 * Each test writes files with writeArchiveFile, runs the archive or start-up code on a Game, and
 * then compares the fields, the re-read files or the MemoryConsole rows. Number files read like
 * formatted integer extraction, and the name file gives its first whitespace-separated word. The
 * item file is split by lines into qt from index 1, and lines past the hundredth go to
 * itemsBeyondList so the next save can write them back. A missing, empty or unreadable file leaves
 * the value as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "archive/ArchiveFormat.h"
#include "game/PlayerName.h"
#include "screens/StatusPanel.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

using ArchiveLoadTest = GameFixture;

struct NumberCase {
  const char* content;  // nullptr: no file at all
  int expected;
};

// HP starts at 777 in every case, so "unchanged" cannot pass by accident as
// a parsed 0 or as the initial 100.
TEST_F(ArchiveLoadTest, NumberFilesReadLikeFormattedExtraction) {
  // Leading whitespace is skipped and reading stops at the first non-digit, so "12abc" gives 12.
  // Text outside int, such as "2147483648", leaves 777 rather than clamping. "- 5" fails because a
  // digit must follow the sign directly. -2147483647 - 1 spells the int minimum without a literal
  // too large for int.
  const NumberCase cases[] = {
      {"42", 42},
      {"-5", -5},
      {"+8", 8},
      {"  \n 17", 17},
      {"\t\r\n9\n", 9},
      {"12abc", 12},
      {"0007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"abc", 777},
      {"", 777},
      {"   \n", 777},
      {"-", 777},
      {"- 5", 777},
      {"2147483648", 777},
      {"-2147483649", 777},
      {"99999999999", 777},
      {"123456789012345678901234567890", 777},
      {nullptr, 777},
  };
  for (const NumberCase& c : cases) {
    // Each case first removes the previous case's file, so the nullptr case truly has no HP file
    // instead of rereading the last one.
    std::filesystem::remove(archive.fileOf("HP"));
    if (c.content) writeArchiveFile("HP", c.content);
    Game fresh;
    fresh.HP = 777;
    archive.load(fresh);
    EXPECT_EQ(fresh.HP, c.expected) << '"' << (c.content ? c.content : "<missing>") << '"';
  }
}

TEST_F(ArchiveLoadTest, EveryFileFillsItsOwnVariable) {
  // The key order matches the field order in loaded, where X fills player.row and Y fills
  // player.col.
  const char* keys[] = {"tf",    "X",    "Y",  "HP", "ATK", "DEF", "FirstKey", "SecondKey", "ThirdKey", "Weapons",
                        "Armor", "GOLD", "ks", "tj", "jj",  "sj",  "td",       "jd",        "sd"};
  int value = 1;
  // Each key gets its 1-based position as its value, so key i must land in field i, and two
  // swapped files show as two mismatched entries.
  for (const char* key : keys) writeArchiveFile(key, std::to_string(value++));
  writeArchiveFile("name", "Hero");
  // Two lines give itemCount 2, stored at qt[1] and qt[2]; slot 0 is not used for items.
  writeArchiveFile("qt", "rope\nlamp\n");
  archive.load(g);

  const std::vector<int> loaded = {g.tf,        g.player.row, g.player.col, g.HP,    g.ATK,  g.DEF, g.FirstKey,
                                   g.SecondKey, g.ThirdKey,   g.Weapons,    g.Armor, g.GOLD, g.ks,  g.tj,
                                   g.jj,        g.sj,         g.td,         g.jd,    g.sd};
  std::vector<int> expected(loaded.size());
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(g.name, "Hero");
  EXPECT_EQ(g.itemCount, 2);
  EXPECT_EQ(g.qt[1], "rope");
  EXPECT_EQ(g.qt[2], "lamp");
}

TEST_F(ArchiveLoadTest, AnEmptyArchiveLeavesEveryValueAsItWas) {
  // The fixture's directory holds no files here, so the defaults stay: tf -1 and the player at row
  // 1, column 20.
  archive.load(g);
  Game fresh;
  EXPECT_EQ(g.HP, fresh.HP);
  EXPECT_EQ(g.tf, -1);
  EXPECT_EQ(g.player.row, 1);
  EXPECT_EQ(g.player.col, 20);
  EXPECT_EQ(g.name, "");
  EXPECT_EQ(g.itemCount, 0);
}

TEST_F(ArchiveLoadTest, AnUnreadableFileDoesNotDisturbTheFilesAfterIt) {
  // A directory in place of the HP file makes that file unreadable; HP keeps 55 while ATK and qt,
  // read after it, still load.
  std::filesystem::create_directory(archive.fileOf("HP"));
  writeArchiveFile("ATK", "31");
  writeArchiveFile("qt", "rope\n");
  g.HP = 55;
  archive.load(g);
  EXPECT_EQ(g.HP, 55);
  EXPECT_EQ(g.ATK, 31);
  EXPECT_EQ(g.itemCount, 1);
}

struct NameCase {
  std::string content;
  std::string expected;
};

TEST_F(ArchiveLoadTest, TheNameIsOneWord) {
  // Only the bytes up to the first whitespace are taken, after leading whitespace is skipped. An
  // empty or blank file leaves "Old". gbk() gives the GBK bytes of its text.
  const NameCase cases[] = {
      {"Hero", "Hero"},     {"Brave Hero", "Brave"},         {"  \n Lead\tTrail", "Lead"},
      {"Line\r\n", "Line"}, {gbk("勇者 二号"), gbk("勇者")}, {"", "Old"},
      {" \n ", "Old"},
  };
  for (const NameCase& c : cases) {
    writeArchiveFile("name", c.content);
    Game fresh;
    fresh.name = "Old";
    archive.load(fresh);
    EXPECT_EQ(fresh.name, c.expected) << '"' << c.content << '"';
  }
}

// The name's bytes stay as loaded; only the screen turns the escape
// character into "?", so a crafted name file cannot drive the terminal.
TEST_F(ArchiveLoadTest, ControlBytesInTheNameAreKeptButNeverShownRaw) {
  writeArchiveFile("name", "\x1b[2J");
  archive.load(g);
  EXPECT_EQ(g.name, "\x1b[2J");
  drawStatusPanel(g, con);
  // Row 1 is the panel's name row, where the escape byte appears as '?' and the rest of the name
  // as it is.
  EXPECT_EQ(row(1), "| ?[2J-[蓝名]");
}

// One rule for a name: what it takes the panel shows as it is, what it
// refuses (and --set-name never writes) the panel shows with a "?", and the
// opening of the archive says so.
TEST_F(ArchiveLoadTest, ANameThePanelCannotShowWholeIsShownAsBeforeAndSaid) {
  struct Case {
    std::string name;  // GBK
    bool showable;
  };
  // A lone 0x80 or 0xFF, the GBK lead byte 0xD3 at the end or before a space, ESC and DEL are
  // refused. "why?" is accepted although it contains '?', which the check on the panel row allows
  // for.
  const Case cases[] = {
      {"Hero", true},   {gbk("勇者"), true}, {"why?", true},     {"a\x80", false}, {"a\xFF", false},
      {"a\xD3", false}, {"\xD3\x20", false}, {"\x1b[2J", false}, {"a\x7F", false}, {gbk("■"), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isShowableName(c.name), c.showable) << c.name;
    writeArchiveFile("name", c.name);
    // A new Archive on the same directory makes open() look at the name file just written, which
    // it reports as system_name.wxov.
    Archive fresh(dir.path());
    const ArchiveOpening opening = fresh.open();
    const bool said = std::any_of(opening.warnings.begin(), opening.warnings.end(), [](const ArchiveWarning& w) {
      return w.kind == ArchiveWarning::Kind::NameNotShown && w.file == "system_name.wxov";
    });
    EXPECT_EQ(said, !c.showable) << c.name;
    Game shown;
    fresh.load(shown);
    // The load keeps everything up to the first space; for a name without one, find gives npos and
    // substr keeps the whole name.
    EXPECT_EQ(shown.name, c.name.substr(0, c.name.find(' '))) << "loaded as it is";
    drawStatusPanel(shown, con);
    EXPECT_EQ(row(1).find('?') != std::string::npos, !c.showable || c.name == "why?") << row(1);
    if (c.showable) {
      // An accepted name is shown converted to UTF-8, directly after "| " and followed by '-'.
      EXPECT_TRUE(row(1).starts_with("| " + utf8(c.name) + "-")) << row(1);
    }
  }
}

struct ItemsCase {
  std::string content;
  std::vector<std::string> expected;
};

TEST_F(ArchiveLoadTest, TheItemFileIsReadByLines) {
  // Each line is one item with spaces kept and a "\r\n" ending stripped. A final line end adds no
  // empty item, but an empty line in between is kept, so "\n" gives one empty item and "" gives
  // none.
  const ItemsCase cases[] = {
      {"rope\nlamp\nkey", {"rope", "lamp", "key"}},
      {"rope\nlamp\nkey\n", {"rope", "lamp", "key"}},
      {"rope\r\nlamp\r\n", {"rope", "lamp"}},
      {"two words\n", {"two words"}},
      {"rope\n\nlamp\n", {"rope", "", "lamp"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const ItemsCase& c : cases) {
    writeArchiveFile("qt", c.content);
    Game fresh;
    archive.load(fresh);
    // Items sit at qt[1] through qt[itemCount].
    std::vector<std::string> got(fresh.qt.begin() + 1, fresh.qt.begin() + 1 + fresh.itemCount);
    EXPECT_EQ(got, c.expected) << '"' << c.content << '"';
    EXPECT_TRUE(fresh.itemsBeyondList.empty());
  }
}

TEST_F(ArchiveLoadTest, ItemsPastTheHundredthAreKeptAndWrittenBack) {
  std::string content;
  // Of these 150 lines, the first 100 fill qt and the other 50 are kept as text in
  // itemsBeyondList.
  for (int i = 1; i <= 150; ++i) content += "item" + std::to_string(i) + "\n";
  writeArchiveFile("qt", content);
  archive.load(g);
  EXPECT_EQ(g.itemCount, 100);
  EXPECT_EQ(g.qt[1], "item1");
  EXPECT_EQ(g.qt[100], "item100");
  EXPECT_TRUE(g.itemsBeyondList.starts_with("item101\nitem102\n"));
  EXPECT_TRUE(g.itemsBeyondList.ends_with("item150\n"));

  // The file is removed before the save, so the save must rebuild it from qt and itemsBeyondList
  // to get back the exact original bytes.
  std::filesystem::remove(archive.fileOf("qt"));
  ASSERT_TRUE(archive.save(SaveSet::Respawn, g));
  EXPECT_EQ(readArchiveFile("qt"), content);
}

// Past the hundredth line the file is kept as the save writes it back, in
// the memory the file was read into: line ends as '\n' alone, a last line
// without one given one, and the same lines as the line-by-line reading.
TEST(ItemLinesTest, TheLinesPastTheListAreKeptAsTheSaveWritesThem) {
  struct Case {
    std::string text;
    std::vector<std::string> listed;
    std::string beyond;
  };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}, ""},
      {"a\nb\nc\n", {"a", "b"}, "c\n"},
      {"a\nb\nc", {"a", "b"}, "c\n"},
      {"a\nb\nc\r\nd\r\n", {"a", "b"}, "c\nd\n"},
      {"a\r\nb\r\nc\r", {"a", "b"}, "c\n"},
      {"a\nb\n\n\r\n\n", {"a", "b"}, "\n\n\n"},
      {"a\nb\nc\rd\n", {"a", "b"}, "c\rd\n"},  // only a '\r' before a line end goes
      {"a", {"a"}, ""},
  };
  for (const Case& c : cases) {
    // With a limit of 2, the first two lines go to listed and the rest to beyond. This is checked
    // against linesIn: for "a\nb\nc\r\nd\r\n", lines c and d each get "\n", which gives "c\nd\n".
    const ItemLines lines = splitItems(c.text, 2);
    EXPECT_EQ(lines.listed, c.listed) << c.text;
    EXPECT_EQ(lines.beyond, c.beyond) << c.text;
    const std::vector<std::string> all = linesIn(c.text);
    std::string beyond;
    for (size_t i = c.listed.size(); i < all.size(); ++i) beyond += all[i] + "\n";
    EXPECT_EQ(lines.beyond, beyond) << "as the lines read one by one: " << c.text;
  }
}

TEST_F(ArchiveLoadTest, ItemBytesThatAreNotTextSurviveASave) {
  // ESC, BEL, 0x80, 0xFF and GBK bytes go into qt unchanged and come back byte for byte when
  // saved.
  const std::string content = "\x1b]0;title\x07\n\x80\xff\n" + gbk("铁剑") + "\n";
  writeArchiveFile("qt", content);
  archive.load(g);
  EXPECT_EQ(g.itemCount, 3);
  std::filesystem::remove(archive.fileOf("qt"));
  ASSERT_TRUE(archive.save(SaveSet::Respawn, g));
  EXPECT_EQ(readArchiveFile("qt"), content);
}

// The talent draw stores its number through the file and reads it back.
TEST_F(ArchiveLoadTest, TheTalentGoesThroughItsFile) {
  ASSERT_TRUE(archive.recordTalent(g, Talent::None));
  // The number drawn is written as text to the tf file and also set in g.tf; here both read 3.
  EXPECT_EQ(readArchiveFile("tf"), "3");
  EXPECT_EQ(g.tf, 3);
}

// Drawn again on every pass, it would change under the player's feet.
TEST_F(ArchiveLoadTest, WithoutADirectoryTheTalentDrawnIsKeptForTheRun) {
  writeArchiveFile("blocker", "");
  // The regular file "blocker" stands where a directory would have to be, so no archive directory
  // can be made.
  Archive nowhere(archive.fileOf("blocker") / "game_archive");  // its parent is a file
  EXPECT_FALSE(nowhere.recordTalent(g, Talent::None));
  // recordTalent fails and no tf file can be read back, yet g.tf still keeps the 3 that was drawn.
  EXPECT_EQ(nowhere.readNumber("tf"), std::nullopt);
  EXPECT_EQ(g.tf, 3);
}

// ---- Through start-up ------------------------------------------------------

struct PositionCase {
  const char* x;
  const char* y;
  int row;
  int col;
};

TEST_F(ArchiveLoadTest, StartUpPutsThePlayerOnTheSavedCellOrTheStartCell) {
  // These cases put the edge at row 36 and column 118. Row 37, column 119, any negative value or
  // the int extremes send the player to the start cell, row 1 and column 20.
  const PositionCase cases[] = {
      {"30", "110", 30, 110},  // a respawn point
      {"0", "0", 0, 0},        // a corner is still on the grid
      {"36", "118", 36, 118}, {"37", "20", 1, 20}, {"5", "119", 1, 20},
      {"-1", "20", 1, 20},    {"1", "-3", 1, 20},  {"2147483647", "-2147483648", 1, 20},
  };
  for (const PositionCase& c : cases) {
    writeArchiveFile("X", c.x);
    writeArchiveFile("Y", c.y);
    Game fresh;
    MemoryConsole screen;
    // The session's random source always returns 0.
    Session run{{fresh, screen}, archive, [] { return 0u; }};
    startUp(run);
    EXPECT_EQ(fresh.player.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(fresh.player.col, c.col) << c.x << "," << c.y;
    // The chosen cell is cleared in the map and shows the player glyph '&' on screen.
    EXPECT_EQ(fresh.at({c.row, c.col}), ' ');
    EXPECT_EQ(screen.screen().cell(c.row, c.col).byte, '&');
  }
}

TEST_F(ArchiveLoadTest, ALoadedHitPointValueReplacesTheStartUpBonus) {
  startUp(ctx);
  // With no HP file, start-up alone gives 145.
  EXPECT_EQ(g.HP, 145);

  writeArchiveFile("HP", "50");
  Game fresh;
  MemoryConsole screen;
  Session run{{fresh, screen}, archive, [] { return 0u; }};
  startUp(run);
  // A saved HP of 50 is taken as it is, with no start-up bonus added on top.
  EXPECT_EQ(fresh.HP, 50);
}

}  // namespace
}  // namespace vm::test

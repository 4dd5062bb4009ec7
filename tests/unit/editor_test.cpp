/*
 * Tests the author editor that key P opens: what it prints and asks, which of the seven values it
 * sets, when it saves them to the archive, and how a wrong password, a bad answer or the end of
 * input ends it. Each test feeds the typed answers to a console, runs the dialogue through
 * carryOut, and checks the values, the archive files, the transcript and what is left unread. The
 * dialogue clears the screen on opening and the full redraw clears it again on closing, so the
 * transcript keeps only what comes between the two clears. The last test runs the editor inside
 * the game loop, where the turn end of the same key sees the edited values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "app/GameLoop.h"
#include "dialogs/AuthorEditor.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace vm::test {
namespace {

// Keeps what the dialogue writes, in order, until the full redraw clears
// the screen again: "clear", "print:<text>", "cout <col>,<row>:<text>"
// (UTF-8).
class TranscriptConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  // Only the first clear is recorded; anything written before it or after the second one is left
  // out.
  void clear() override {
    clears_++;
    if (clears_ == 1) transcript.push_back("clear");
    MemoryConsole::clear();
  }
  void print(std::string_view text) override {
    if (clears_ == 1) transcript.push_back("print:" + utf8(text));
    MemoryConsole::print(text);
  }
  // Records the column before the row, the order of the transcript's "cout" lines.
  void writeAt(int row, int col, std::string_view text) override {
    if (clears_ == 1)
      transcript.push_back("cout " + std::to_string(col) + "," + std::to_string(row) + ":" + utf8(text));
    MemoryConsole::writeAt(row, col, text);
  }
  int clears() const { return clears_; }
  std::vector<std::string> transcript;

 private:
  int clears_ = 0;
};

// Members are built in declaration order: the archive needs the directory, and the session needs
// the game, the console and the archive, so this order must be kept.
class EditorTest : public ::testing::Test {
 protected:
  // Runs the editor as key P does, with `answers` as what is typed.
  void runEditor(const std::string& answers) {
    con.feed(answers);
    carryOut(ctx, FollowUp::open(Dialog::AuthorEditor));
  }
  std::string archiveFile(const std::string& key) const { return readFile(archive, key); }
  // Binary mode reads the bytes exactly as written; "<missing>" marks a file that cannot be
  // opened.
  static std::string readFile(const Archive& a, const std::string& key) {
    std::ifstream in(a.fileOf(key), std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Same order as the editor's questions and as kEditedKeys.
  std::vector<int> values() const { return {g.HP, g.ATK, g.DEF, g.FirstKey, g.SecondKey, g.ThirdKey, g.GOLD}; }

  TempDir dir;
  Game g;
  TranscriptConsole con;
  Archive archive{dir.path()};
  Session ctx{{g, con}, archive, [] { return 3u; }};
};

// The typed password is written over with asterisks at column 0, row 1; the choice question comes
// before the seven values.
const std::vector<std::string> kUnlockedTranscript = {
    "clear",
    "print:-------------[作者专用]------------\n",
    "print:请输入解锁密码:",
    "cout 0,1:请输入解锁密码:******",
    "print:\n",
    "print:是否永久更改[1为是,0为否]:",
    "print:请输入HP：",
    "print:请输入ATK：",
    "print:请输入DEF：",
    "print:请输入1号钥匙：",
    "print:请输入2号钥匙：",
    "print:请输入3号钥匙：",
    "print:请输入金钱：",
    "print:操作成功! (按下回车返回游戏)",
};

// A wrong password ends the dialogue at once with the error line.
const std::vector<std::string> kLockedTranscript = {
    "clear",
    "print:-------------[作者专用]------------\n",
    "print:请输入解锁密码:",
    "print:输入错误! (按下回车返回游戏)",
};

// The values of a newly built Game, as the tests with a fresh game expect.
const std::vector<int> kInitialValues = {100, 10, 10, 0, 0, 0, 0};
const std::vector<std::string> kEditedKeys = {"HP", "ATK", "DEF", "FirstKey", "SecondKey", "ThirdKey", "GOLD"};

TEST_F(EditorTest, RightPasswordAsksForTheSevenValuesInOrder) {
  runEditor("rk-vud\n0\n200\n20\n30\n1\n2\n3\n500\n\nx");
  EXPECT_EQ(con.transcript, kUnlockedTranscript);
  EXPECT_EQ(values(), (std::vector<int>{200, 20, 30, 1, 2, 3, 500}));
  // The two characters were the last answer's line end and the Enter; the
  // next key is still there.
  EXPECT_EQ(con.unread(), "x");
}

// Two clears: the dialogue's own, then the full redraw, which draws the panel rows 2 and 10 and
// the player's cell anew.
TEST_F(EditorTest, EndsWithAFullRedrawShowingTheNewValues) {
  runEditor("rk-vud\n0\n200\n20\n30\n1\n2\n3\n500\n\n");
  EXPECT_EQ(con.clears(), 2);
  EXPECT_EQ(utf8(con.screen().rowBytes(2).substr(0, 19)), "| HP:200          |");
  EXPECT_EQ(utf8(con.screen().rowBytes(10).substr(0, 19)), "| 金钱:500        |");
  EXPECT_EQ(con.screen().cell(g.player.row, g.player.col).byte, '&');
}

// Answers are read word by word, so one line can hold them all; the choice here is 0, so nothing
// is saved.
TEST_F(EditorTest, PasswordAndAnswersMayShareALine) {
  runEditor("rk-vud 0 -7 0 2147483647 -2147483648 5 6 7\n\n");
  EXPECT_EQ(con.transcript, kUnlockedTranscript);
  EXPECT_EQ(values(), (std::vector<int>{-7, 0, 2147483647, -2147483647 - 1, 5, 6, 7}));
}

// Only an exact match unlocks: other letter cases, a shorter or longer word, a changed character
// and a digit are all refused.
TEST_F(EditorTest, WrongPasswordChangesNothing) {
  for (const char* word : {"RK-VUD", "Rk-vud", "rk-vu", "rk-vudx", "rk_vud", "1"}) {
    Game fresh;
    TranscriptConsole tc(std::string(word) + "\n\nx");
    Session c{{fresh, tc}, archive, [] { return 3u; }};
    carryOut(c, FollowUp::open(Dialog::AuthorEditor));
    EXPECT_EQ(tc.transcript, kLockedTranscript) << word;
    EXPECT_EQ(fresh.HP, 100) << word;
    EXPECT_EQ(tc.unread(), "x") << word;
    EXPECT_EQ(tc.clears(), 2) << word;
  }
  // The fixture's archive is shared by every word, and no session writes to it.
  for (const std::string& key : kEditedKeys) EXPECT_EQ(archiveFile(key), "<missing>") << key;
}

struct ChoiceCase {
  const char* choice;
  bool saved;
};

// Only choice 1 writes the seven files; a new start then loads them.
TEST_F(EditorTest, OnlyChoiceOneSavesAndTheValuesSurviveARestart) {
  // "01" reads as the number 1 and saves; 2 and -1 do not.
  const ChoiceCase cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"01", true}};
  for (const ChoiceCase& cc : cases) {
    TempDir d;
    Archive a(d.path());
    Game played;
    played.tf = 3;  // no talent draw in the redraw
    MemoryConsole mc("rk-vud\n" + std::string(cc.choice) + "\n200\n-20\n30\n1\n2\n3\n500\n\n");
    Session c{{played, mc}, a, [] { return 3u; }};
    carryOut(c, FollowUp::open(Dialog::AuthorEditor));
    const std::vector<std::string> expected = {"200", "-20", "30", "1", "2", "3", "500"};
    for (size_t i = 0; i < kEditedKeys.size(); ++i)
      EXPECT_EQ(readFile(a, kEditedKeys[i]), cc.saved ? expected[i] : "<missing>")
          << "choice " << cc.choice << " " << kEditedKeys[i];
    // Even a saving choice writes none of the other keys.
    for (const char* other : {"X", "Y", "Weapons", "Armor", "tf", "gk"})
      EXPECT_EQ(readFile(a, other), "<missing>") << "choice " << cc.choice << " " << other;

    Game restarted;
    MemoryConsole next;
    Session r{{restarted, next}, a, [] { return 3u; }};
    startUp(r);
    std::vector<int> loaded = {restarted.HP,        restarted.ATK,      restarted.DEF, restarted.FirstKey,
                               restarted.SecondKey, restarted.ThirdKey, restarted.GOLD};
    EXPECT_EQ(loaded,
              cc.saved ? (std::vector<int>{200, -20, 30, 1, 2, 3, 500}) : (std::vector<int>{145, 10, 10, 0, 0, 0, 0}))
        << "choice " << cc.choice;
  }
}

struct BadAnswerCase {
  const char* what;
  std::string answers;
  std::vector<int> values;
};

// A bad answer ends the questions: what was typed before it stays, the rest
// is untouched, nothing is saved, the error is shown, and the keys typed
// after the Enter are still there.
TEST_F(EditorTest, AnswerThatIsNotANumberStopsTheQuestions) {
  // The values set before the bad answer stay; a number beyond 32 bits counts as bad instead of
  // being cut down; even after choice 1 nothing is saved.
  const BadAnswerCase cases[] = {
      {"word for the choice", "rk-vud abc\n\nx", kInitialValues},
      {"word for attack", "rk-vud\n1\n200\nabc\n\nx", {200, 10, 10, 0, 0, 0, 0}},
      {"word after numbers on one line", "rk-vud 1 200 20 zz 5\n\nx", {200, 20, 10, 0, 0, 0, 0}},
      {"number beyond 32 bits", "rk-vud\n1\n99999999999\n\nx", kInitialValues},
      {"word for money", "rk-vud\n1\n1\n2\n3\n4\n5\n6\nmoney\n\nx", {1, 2, 3, 4, 5, 6, 0}},
  };
  for (const BadAnswerCase& bc : cases) {
    TempDir d;
    Archive a(d.path());
    Game fresh;
    TranscriptConsole tc(bc.answers);
    Session c{{fresh, tc}, a, [] { return 3u; }};
    carryOut(c, FollowUp::open(Dialog::AuthorEditor));
    std::vector<int> got = {fresh.HP,        fresh.ATK,      fresh.DEF, fresh.FirstKey,
                            fresh.SecondKey, fresh.ThirdKey, fresh.GOLD};
    EXPECT_EQ(got, bc.values) << bc.what;
    EXPECT_EQ(tc.transcript.back(), "print:输入错误! (按下回车返回游戏)") << bc.what;
    for (const std::string& key : kEditedKeys) EXPECT_EQ(readFile(a, key), "<missing>") << bc.what << " " << key;
    EXPECT_EQ(tc.unread(), "x") << bc.what;
    EXPECT_EQ(tc.clears(), 2) << bc.what;
  }
}

TEST_F(EditorTest, EndOfInputReturnsToTheMap) {
  // The input ends with nothing typed, after a password with no line end, and in the middle of the
  // answers.
  for (const std::string& answers : {std::string(""), std::string("rk-vud"), std::string("rk-vud\n1\n200\n")}) {
    TempDir d;
    Archive a(d.path());
    Game fresh;
    TranscriptConsole tc(answers);
    Session c{{fresh, tc}, a, [] { return 3u; }};
    carryOut(c, FollowUp::open(Dialog::AuthorEditor));
    EXPECT_EQ(tc.transcript.back(), "print:输入错误! (按下回车返回游戏)") << answers;
    EXPECT_EQ(tc.clears(), 2) << answers;
    EXPECT_EQ(readFile(a, "HP"), "<missing>") << answers;
    // Nothing further remains to read.
    EXPECT_EQ(tc.readKey(), key::EndOfInput);
  }
}

struct LoopCase {
  const char* what;
  std::string script;
  Ending ending;
};

// In the game the editor's values meet the turn end of key P at once, and
// later keys work as before.
TEST(EditorInGameTest, ValuesMeetTheTurnEndOfTheSameKey) {
  // Hit points of 0 or below end the game at once; the fourth case shows a refused edit leaves the
  // game running and a second edit still works.
  const LoopCase cases[] = {
      {"hit points 0", "prk-vud\n0\n0\n10\n10\n0\n0\n0\n0\n\nx", Ending::GameOver},
      {"hit points -5", "prk-vud\n0\n-5\n10\n10\n0\n0\n0\n0\n\nx", Ending::GameOver},
      {"hit points 1", "prk-vud\n0\n1\n10\n10\n0\n0\n0\n0\n\nx", Ending::InputEnded},
      {"bad answer, then the editor again", "prk-vud\n0\nzz\n\nprk-vud\n0\n0\n1\n1\n0\n0\n0\n0\n\n", Ending::GameOver},
  };
  for (const LoopCase& lc : cases) {
    TempDir d;
    Game g;
    // As in the restart test, no talent is drawn in the redraw.
    g.tf = 3;
    MemoryConsole mc(lc.script);
    Archive a(d.path());
    Session c{{g, mc}, a, [] { return 3u; }};
    EXPECT_EQ(runGame(c), lc.ending) << lc.what;
  }
}

}  // namespace
}  // namespace vm::test

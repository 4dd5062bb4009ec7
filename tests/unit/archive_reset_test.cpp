/*
 * Tests the reset dialog as carryOut runs it from FollowUp::open(Dialog::Reset). This covers the
 * question screen, the answer read from the console, the progress bar while the eleven progress
 * files are deleted, and the success screen. It also covers the return to the game when the answer
 * is anything but 1 or when nothing can be deleted. RecordingConsole takes a snapshot of the
 * screen when the answer is first asked for and calls a hook after every print, because the dialog
 * clears its own screens before a test could look at them. The fixture writes "7" into every
 * progress file and "3" into every kept file, so each test can tell which files survived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "dialogs/ResetDialog.h"
#include "support/FaultPlan.h"
#include "support/GameFixture.h"

namespace vm::test {
namespace {

// Keeps what the screen showed at the moments the dialog's own screens are
// later cleared away: when the answer is read, and at each step of the bar.
class RecordingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;

  LineReader& answers() override {
    // Only the first request is recorded, which is the question screen just before the answer is
    // read.
    if (!whenAsked) whenAsked = rows();
    return MemoryConsole::answers();
  }
  void print(std::string_view text) override {
    MemoryConsole::print(text);
    // The hook runs after the base print, so a snapshot already includes the printed text.
    if (afterPrint) afterPrint(text);
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < screen().height(); ++r) out.push_back(screen().rowText(r));
    return out;
  }

  std::optional<std::vector<std::string>> whenAsked;
  std::function<void(std::string_view)> afterPrint;
};

// These are the files the reset deletes, in the order it deletes them, which the bar-step test
// relies on; the files in kKeptKeys must survive.
const std::vector<std::string> kResetKeys = {"X",         "Y",        "HP",      "ATK",   "DEF", "FirstKey",
                                             "SecondKey", "ThirdKey", "Weapons", "Armor", "GOLD"};
const std::vector<std::string> kKeptKeys = {"tf", "name", "ks", "tj", "jj", "sj", "td", "jd", "sd", "qt", "gk"};

std::vector<std::string> questionScreen() {
  std::vector<std::string> rows = {
      "|---------------------------------|",
      "|                                 |",
      "|  是否初始化此关卡[请谨慎选择]   |",
      "|                                 |",
      "|  1.是[初始化游戏,重新开始游戏]  |",
      "|  2.否[返回游戏页面,继续游戏]    |",
      "|                                 |",
      "|---------------------------------|",
      "请输入:",
  };
  // Blank rows pad the box and prompt to the screen's 61 rows.
  rows.resize(61);
  return rows;
}

std::vector<std::string> successScreen() {
  std::vector<std::string> rows = {
      "",
      "  ******************************",
      "  *已成功初始化                *",
      "  *重开及生效[按下回车关闭游戏]*",
      "  ******************************",
  };
  rows.resize(61);
  return rows;
}

class ResetDialogTest : public GameFixture {
 protected:
  ResetDialogTest() {
    g.tf = 3;  // a drawn talent: the redraw writes no file
    // A position away from the start makes a wrong redraw show up in the cell-by-cell comparison.
    g.player.row = 12;
    g.player.col = 40;
    for (const std::string& k : kResetKeys) writeArchiveFile(k, "7");
    for (const std::string& k : kKeptKeys) writeArchiveFile(k, "3");
  }

  // The dialogue as the loop carries it out, with what it asks for.
  void run(const std::string& input) {
    screen.feed(input);
    ending = carryOut(rctx, FollowUp::open(Dialog::Reset));
  }
  bool exists(const std::string& key) const { return std::filesystem::exists(archive.fileOf(key)); }

  RecordingConsole screen;
  Session rctx{{g, screen}, archive, [] { return 0u; }};
  Ending ending = Ending::Running;
};

TEST_F(ResetDialogTest, AnythingButOneRedrawsTheGameAndKeepsTheArchive) {
  // Wrong numbers, words, blank lines and no input at all must each leave the dialog and return to
  // the game.
  const char* answers[] = {"2\n", "0\n", "yes\n", "-1\n", "11\n", "\n\n", ""};
  for (const char* input : answers) {
    // The copy taken before the dialog is redrawn on a separate console, which every one of the 61
    // by 122 cells must match.
    Game before = g;
    RecordingConsole asked(input);
    Session c{{g, asked}, archive, [] { return 0u; }};
    Ending e = carryOut(c, FollowUp::open(Dialog::Reset));

    EXPECT_EQ(*asked.whenAsked, questionScreen()) << input;
    MemoryConsole expected;
    Session reference{{before, expected}, archive, [] { return 0u; }};
    fullRedraw(reference);
    for (int r = 0; r < 61; ++r)
      for (int col = 0; col < 122; ++col)
        ASSERT_EQ(asked.screen().cell(r, col), expected.screen().cell(r, col))
            << '"' << input << "\" at column " << col << ", row " << r;
    for (const std::string& k : kResetKeys) EXPECT_TRUE(exists(k)) << input << k;
    EXPECT_EQ(e, Ending::Running) << input;
  }
}

TEST_F(ResetDialogTest, OneDeletesTheElevenProgressFilesBehindTheBar) {
  struct Step {
    std::vector<std::string> barRows;
    std::vector<bool> present;
  };
  std::vector<Step> steps;
  screen.afterPrint = [&](std::string_view text) {
    // Each bar step ends with a printed "\n". At that moment rows 11 to 13 and which files still
    // exist are recorded.
    if (text != "\n") return;  // the line end of a bar step
    Step s;
    for (int r : {11, 12, 13}) s.barRows.push_back(screen.screen().rowText(r));
    for (const std::string& k : kResetKeys) s.present.push_back(exists(k));
    steps.push_back(s);
  };
  run("1\n");

  EXPECT_EQ(*screen.whenAsked, questionScreen());
  ASSERT_EQ(steps.size(), 11u);
  for (size_t k = 0; k < steps.size(); ++k) {
    std::string bar = "|";
    for (size_t i = 0; i < k; ++i) bar += "■";
    // Step k shows k blocks, each taking two of the bar's 20 columns; for example, step 3 has
    // three blocks and 14 spaces.
    bar += std::string(20 - 2 * k, ' ') + "|";
    EXPECT_EQ(steps[k].barRows, (std::vector<std::string>{"|--------------------|", bar, "|--------------------|"}))
        << "step " << k;
    // The k-th file goes right after its step is drawn.
    for (size_t f = 0; f < kResetKeys.size(); ++f) EXPECT_EQ(steps[k].present[f], f >= k) << k << " " << kResetKeys[f];
  }
  EXPECT_EQ(screen.rows(), successScreen());
  for (const std::string& k : kResetKeys) EXPECT_FALSE(exists(k)) << k;
  for (const std::string& k : kKeptKeys) EXPECT_TRUE(exists(k)) << k;
  EXPECT_EQ(ending, Ending::Reset);
}

TEST_F(ResetDialogTest, TheLoadingLinesFollowThePrompt) {
  std::vector<std::string> beforeBar;
  screen.afterPrint = [&](std::string_view text) {
    // Only the first "\n", which is the first bar step, is snapshotted, so rows 8 and 9 still hold
    // the arrows and the loading line.
    if (text == "\n" && beforeBar.empty()) beforeBar = screen.rows();
  };
  run("1\n");
  // A piped answer is not echoed, so the arrows continue the prompt's row.
  EXPECT_EQ(beforeBar[8], "请输入:-->-->-->-->-->-->-->-->-->-->-->");
  EXPECT_EQ(beforeBar[9], "加载中......");
}

TEST_F(ResetDialogTest, AFileAlreadyMissingIsSkippedSilently) {
  std::filesystem::remove(archive.fileOf("HP"));
  std::filesystem::remove(archive.fileOf("GOLD"));
  std::filesystem::remove(archive.fileOf("Armor"));
  // Already-missing files and a directory in the place of Armor do not stop the reset; it still
  // ends with the success screen.
  std::filesystem::create_directory(archive.fileOf("Armor"));  // not a file: left alone
  run("1\n");
  EXPECT_EQ(screen.rows(), successScreen());
  for (const std::string& k : kResetKeys) EXPECT_EQ(exists(k), k == "Armor") << k;
  EXPECT_EQ(ending, Ending::Reset);
}

// The success box used to show though nothing had been deleted.
TEST_F(ResetDialogTest, AResetThatCannotBeMadeGoesBackToTheGameWithTheNotice) {
  int barSteps = 0;
  // With every rename failing, the reset deletes nothing and draws no bar step.
  screen.afterPrint = [&](std::string_view text) { barSteps += text == "\n"; };
  {
    FaultPlan renamesFail([](int, platform::FileStep step, const std::filesystem::path&) {
      return step == platform::FileStep::Rename ? platform::FaultAction::Fail : platform::FaultAction::Proceed;
    });
    run("1\n");
  }
  EXPECT_EQ(barSteps, 0) << "no file went";
  MemoryConsole expected;
  Game before = g;
  Session reference{{before, expected}, archive, [] { return 0u; }};
  fullRedraw(reference);
  // Rows 0 to 36 must match a plain redraw, with the failure notice on row 37.
  for (int r = 0; r < 37; ++r) EXPECT_EQ(screen.screen().rowText(r), expected.screen().rowText(r)) << "row " << r;
  EXPECT_EQ(screen.screen().rowText(37), "注意:初始化失败,存档没有改动");
  for (const std::string& k : kResetKeys) EXPECT_TRUE(exists(k)) << k;
  EXPECT_EQ(ending, Ending::Running);
}

TEST_F(ResetDialogTest, TheRestOfTheAnswerLineStaysForTheExitPause) {
  // Only the "1" is taken as the answer; " more\n" stays in the reader, so the exit pause next
  // reads ' '.
  run("1 more\nz");
  EXPECT_EQ(ending, Ending::Reset);
  EXPECT_EQ(screen.answers().get(), ' ');
}

}  // namespace
}  // namespace vm::test

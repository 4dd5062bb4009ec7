// --mouse: xterm's mouse reports read as clicks, the walk a click plans on
// what the screen shows, and the walk played as arrow keys that stop at
// the first thing that is more than the move.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TakeBack.h"
#include "console/InputReader.h"
#include "console/KeyDecoder.h"
#include "console/StringInput.h"
#include "rules/WalkPlan.h"
#include "support/KeyScript.h"
#include "support/LoopGame.h"

namespace vm::test {
namespace {

// The report of a press of the left button on a cell counted from 0.
std::string click(int row, int col) {
  return "\x1b[<0;" + std::to_string(col + 1) + ';' + std::to_string(row + 1) + 'M';
}
std::string release(int row, int col) {
  return "\x1b[<0;" + std::to_string(col + 1) + ';' + std::to_string(row + 1) + 'm';
}

struct ReportCase {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
  ClickedCell cell;  // of the last click
};

// clang-format off
const ReportCase kReports[] = {
    {"a press", "\x1b[<0;5;3M", {key::Click}, {2, 4}},
    {"a press with Shift, Alt and Ctrl", "\x1b[<28;120;37M", {key::Click}, {36, 119}},
    {"the largest numbers a report may carry", "\x1b[<0;9999;9999M", {key::Click}, {9998, 9998}},
    {"a release", "\x1b[<0;5;3m\x1b[C", {key::Right}, {}},
    {"a drag", "\x1b[<32;5;3M\x1b[C", {key::Right}, {}},
    {"the wheel, both ways", "\x1b[<64;5;3M\x1b[<65;5;3Mb", {key::B}, {}},
    {"the middle and the right button", "\x1b[<1;5;3M\x1b[<2;5;3M\x1b[D", {key::Left}, {}},
    {"column 0 and row 0, which no cell has", "\x1b[<0;0;3M\x1b[<0;3;0Mb", {key::B}, {}},
    {"a number of five digits", "\x1b[<0;10000;3Mb", {key::B}, {}},
    {"two numbers only", "\x1b[<0;5Mb", {key::B}, {}},
    {"four numbers", "\x1b[<0;5;3;1Mb", {key::B}, {}},
    {"an empty number", "\x1b[<0;;3Mb", {key::B}, {}},
    {"a long run of parameters", "\x1b[<" + std::string(200, '9') + "Mb", {key::B}, {}},
    {"another final byte", "\x1b[<0;5;3Hb", {key::B}, {}},
    {"cut short by the end of input", "\x1b[<0;5;3", {key::Unknown}, {}},
    {"two clicks, the second kept", click(1, 2) + release(1, 2) + click(7, 8), {key::Click, key::Click}, {7, 8}},
};
// clang-format on

TEST(MouseReports, AreReadAsClicksOrPassedOver) {
  for (const ReportCase& c : kReports) {
    SCOPED_TRACE(c.what);
    StringInput bytes(c.bytes);
    InputReader reader(bytes, false, true);
    std::vector<int> got;
    for (int k = reader.key(); k != key::EndOfInput; k = reader.key()) got.push_back(k);
    EXPECT_EQ(got, c.keys);
    if (!c.keys.empty() && c.keys.back() == key::Click) {
      EXPECT_EQ(reader.clickedCell(), c.cell);
    }
  }
}

// Without --mouse a report is an escape sequence like any other: one
// unknown key, as before.
TEST(MouseReports, WithoutTheMouseAreUnknownKeys) {
  StringInput bytes(click(2, 4) + release(2, 4) + "\x1b[C");
  InputReader reader(bytes, false);
  std::vector<int> got;
  for (int k = reader.key(); k != key::EndOfInput; k = reader.key()) got.push_back(k);
  EXPECT_EQ(got, (std::vector<int>{key::Unknown, key::Unknown, key::Right}));
}

// Ctrl-C typed in the middle of a report still ends the game.
TEST(MouseReports, CtrlCCutsAReportShort) {
  StringInput bytes("\x1b[<0;5\x03", StringInput::Delivery::Typed);
  InputReader reader(bytes, false, true);
  EXPECT_EQ(reader.key(), key::Interrupt);
}

// A recording holds the keys a click was made into, never the click.
class Listening : public StringInput {
 public:
  using StringInput::StringInput;
  bool listensToTaken() const override { return true; }
  void taken(std::string_view asPiped) override { record += asPiped; }
  std::string record;
};

TEST(MouseReports, ARecordingHoldsTheKeysNotTheClick) {
  Listening bytes(click(1, 23) + release(1, 23) + "b");
  InputReader reader(bytes, false, true);
  ASSERT_EQ(reader.key(), key::Click);
  reader.takenFromClick(key::Right);
  reader.takenFromClick(key::Down);
  ASSERT_EQ(reader.key(), key::B);
  EXPECT_EQ(bytes.record, kRight + kDown + "b");
}

// A screen whose map shows this maze at its top left, walls everywhere
// else on the map.
// clang-format off
const std::vector<std::string_view> kMaze = {
    "##########",
    "#    #   #",
    "# ## # # #",
    "#  ) (  a#",
    "##########",
};
// clang-format on

ScreenModel mazeScreen() {
  ScreenModel screen(122, 61);
  for (int row = 0; row < kRows; ++row) {
    screen.moveTo(row, 0);
    screen.write(std::string(kCols, '#'));
  }
  for (std::size_t row = 0; row < kMaze.size(); ++row) {
    screen.moveTo(static_cast<int>(row), 0);
    screen.write(kMaze[row]);
  }
  return screen;
}

std::string keysOf(const std::vector<WalkStep>& steps) {
  std::string keys;
  for (const WalkStep& s : steps)
    keys += s.key == key::Up      ? 'U'
            : s.key == key::Down  ? 'D'
            : s.key == key::Left  ? 'L'
            : s.key == key::Right ? 'R'
                                  : '?';
  return keys;
}

struct PlanCase {
  const char* what;
  Cell player;
  Cell target;
  std::string keys;  // U D L R
  Cell end;          // where the last key should land
};

// clang-format off
const PlanCase kPlans[] = {
    {"straight along a row", {1, 1}, {1, 4}, "RRR", {1, 4}},
    {"down a column", {1, 1}, {3, 1}, "DD", {3, 1}},
    {"through '(' leftwards, around the walls", {1, 6}, {1, 1}, "DDLUULLL", {1, 1}},
    {"through ')' rightwards", {3, 1}, {3, 4}, "RR", {3, 4}},
    {"')' is no way leftwards, '(' none rightwards", {1, 1}, {1, 6}, "", {}},
    {"a monster: to the nearest floor beside it", {1, 6}, {3, 8}, "RRD", {2, 8}},
    {"a one-way door: beside it", {1, 1}, {3, 3}, "DDR", {3, 2}},
    {"beside the player: one key, whatever the cell", {1, 1}, {2, 1}, "D", {2, 1}},
    {"beside the player: a wall too", {1, 1}, {1, 0}, "L", {1, 0}},
    {"beside the player: a monster, so a fight", {3, 7}, {3, 8}, "R", {3, 8}},
    {"a wall further off", {1, 1}, {0, 5}, "", {}},
    {"the player's own cell", {1, 1}, {1, 1}, "", {}},
    {"a cell under the map", {1, 1}, {40, 1}, "", {}},
    {"a cell right of the map", {1, 1}, {1, 119}, "", {}},
    {"floor walled off", {1, 1}, {10, 50}, "", {}},
};
// clang-format on

TEST(WalkPlan, GoesTheShortestWayTheScreenShowsOpen) {
  ScreenModel screen = mazeScreen();
  screen.moveTo(10, 50);
  screen.write(" ");
  for (const PlanCase& c : kPlans) {
    SCOPED_TRACE(c.what);
    screen.moveTo(c.player.row, c.player.col);
    screen.write("&");
    const std::vector<WalkStep> steps = planWalk(screen, c.player, c.target);
    EXPECT_EQ(keysOf(steps), c.keys);
    if (!steps.empty()) {
      EXPECT_EQ(steps.back().landing, c.end);
    }
    screen.moveTo(c.player.row, c.player.col);
    screen.write(std::string(1, kMaze[static_cast<std::size_t>(c.player.row)][static_cast<std::size_t>(c.player.col)]));
  }
}

// One game that reads clicks and walks by them (--mouse), or, without
// `mouse`, one that reads no clicks; set up before it starts.
struct ClickGame : LoopGame {
  explicit ClickGame(const std::function<void(Game&)>& setUp = {}, bool mouse = true)
      : LoopGame(Talent::None, setUp, mouse) {
    if (mouse) s.clickScreen = &con.screen();
  }
};

// The start is row 1, column 20; the row runs open to column 23, then
// the key of kind 1 at column 24.
TEST(WalkByClick, WalksToAFloorCellAndBesideAKey) {
  ClickGame game;
  game.start();
  ASSERT_EQ(game.press(click(1, 22)), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 22}));
  ASSERT_EQ(game.press(click(1, 24)), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 23})) << "beside the key, not on it";
  EXPECT_EQ(game.g.FirstKey, 0);
  ASSERT_EQ(game.press(click(1, 24)), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 24})) << "beside it, a click is the key that takes it";
  EXPECT_EQ(game.g.FirstKey, 1);
  EXPECT_EQ(game.con.screen().cell(1, 24).byte, '&');
}

// The same walk as the arrow keys themselves: the same game, the same
// screen.
TEST(WalkByClick, IsTheArrowKeysItStandsFor) {
  ClickGame clicked;
  clicked.start();
  ASSERT_EQ(clicked.press(click(1, 23)), Ending::Running);
  ClickGame typed;
  typed.start();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(typed.press(kRight), Ending::Running);
  EXPECT_TRUE(clicked.g == typed.g);
  ScreenModel::State clickedScreen;
  ScreenModel::State typedScreen;
  clicked.con.screen().copyState(clickedScreen);
  typed.con.screen().copyState(typedScreen);
  EXPECT_TRUE(clickedScreen.cells == typedScreen.cells);
}

// With the poison talent every step costs a hit point (and the first one
// brings attack and defence): that is no reason to stop.
TEST(WalkByClick, ThePoisonTicksDoNotStopIt) {
  ClickGame game([](Game& g) { g.tf = archiveNumber(Talent::Poison); });
  game.start();
  const int hp = game.g.HP;
  const int ticks = game.g.poisonTicks;
  ASSERT_EQ(game.press(click(1, 23)), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 23}));
  EXPECT_EQ(game.g.poisonTicks, ticks + 3);
  EXPECT_EQ(game.g.HP, hp - 3);
}

// The walk stops at the first step that does more than move: here a
// potion the screen did not show (the map holds it, the screen a blank).
TEST(WalkByClick, StopsWhenAValueChanges) {
  ClickGame game;
  game.start();
  game.g.at({1, 22}) = '+';
  const int hp = game.g.HP;
  ASSERT_EQ(game.press(click(1, 23)), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 22}));
  EXPECT_EQ(game.g.HP, hp + 200);
}

// A hidden death wall shows as floor: the walk goes onto it as the
// player's own keys would, and the game is over there.
TEST(WalkByClick, AHiddenDeathWallSpringsOnTheWay) {
  ClickGame game([](Game& g) { g.at({1, 22}) = '0'; });
  game.start();
  ASSERT_EQ(game.con.screen().cell(1, 22).byte, ' ');
  EXPECT_EQ(game.press(click(1, 23)), Ending::GameOver);
  EXPECT_EQ(game.g.player, (Cell{1, 22}));
  EXPECT_EQ(game.g.HP, 0);
}

// While the help screen covers the map a click does nothing; without
// --mouse no click is read at all.
TEST(WalkByClick, DoesNothingOverAScreenOrWithoutTheMouse) {
  ClickGame game;
  game.start();
  ASSERT_EQ(game.press("b"), Ending::Running);
  ASSERT_TRUE(game.g.helpOpen);
  const Game before = game.g;
  ASSERT_EQ(game.press(click(1, 23)), Ending::Running);
  EXPECT_TRUE(game.g == before);

  ClickGame plain({}, false);
  plain.start();
  ASSERT_EQ(plain.press(click(1, 23)), Ending::Running);
  EXPECT_EQ(plain.g.player, (Cell{1, 20}));
}

// With --undo every step of a walk is a key of its own to take back.
TEST(WalkByClick, EachStepIsTakenBackOnItsOwn) {
  ClickGame game;
  TakeBack takeBack(game.con);
  game.s.takeBack = &takeBack;
  game.start();
  ASSERT_EQ(game.press(click(1, 23)), Ending::Running);
  EXPECT_EQ(takeBack.keysKept(), 3u);
  ASSERT_EQ(game.press("u"), Ending::Running);
  EXPECT_EQ(game.g.player, (Cell{1, 22}));
}

}  // namespace
}  // namespace vm::test

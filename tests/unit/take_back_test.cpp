// --undo: U takes keys back, one after the other, to the exact game and
// screen before each (the map, every value, the screen flags, every cell,
// the output position and colour), and at the game-over screen takes the
// fatal key back; what it keeps stays within its bound.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TakeBack.h"
#include "support/KeyScript.h"
#include "support/LoopGame.h"

namespace vm::test {
namespace {

// What a key may change: the game and the whole screen model.
struct Seen {
  Game game;
  ScreenModel::State screen;
};

void expectSame(const Seen& got, const Seen& want, const std::string& what) {
  EXPECT_TRUE(got.game == want.game) << what << ": the game differs";
  EXPECT_TRUE(got.screen.cells == want.screen.cells) << what << ": the screen's cells differ";
  EXPECT_EQ(got.screen.row, want.screen.row) << what;
  EXPECT_EQ(got.screen.col, want.screen.col) << what;
  EXPECT_EQ(got.screen.pendingWrap, want.screen.pendingWrap) << what;
  EXPECT_EQ(got.screen.fg, want.screen.fg) << what;
  EXPECT_EQ(got.screen.bg, want.screen.bg) << what;
}

// One game with --undo, set up before it starts.
struct UndoGame : LoopGame {
  explicit UndoGame(const std::function<void(Game&)>& setUp = {}) : LoopGame(Talent::Poison, setUp) {
    s.takeBack = &takeBack;
  }
  Seen seen() const {
    Seen now{g, {}};
    con.screen().copyState(now.screen);
    return now;
  }

  TakeBack takeBack{con};
};

struct KeysCase {
  const char* what;
  std::function<void(Game&)> setUp;  // before the start
  std::vector<std::string> keys;     // one key each, with the answers of a dialogue it opens
};

// clang-format off
const KeysCase kKeys[] = {
    {"steps, a wall, the key at column 24 picked up, a potion",
     [](Game&) {}, {kRight, kUp, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kLeft}},
    {"a fight with the monster beside the start",
     [](Game& g) { g.at({1, 21}) = 'a'; }, {kRight, kRight}},
    {"the help screen opened and closed, the inventory opened and closed",
     [](Game&) {}, {"b", "b", "m", "m", kRight}},
    {"a talent used",
     [](Game& g) { g.tf = archiveNumber(Talent::Heal); g.HP = 50; }, {"a", kRight}},
    {"the near respawn point: a save",
     [](Game& g) { g.player = {35, 75}; }, {kUp, kDown}},
    {"the reset dialogue, declined",
     [](Game&) {}, {kRight, "z2\n", kRight}},
};
// clang-format on

// Each key that changed anything is taken back, last first, to exactly
// what was there before it; a key that changed nothing is not one of them.
TEST(TakeBack, EachKeyIsTakenBackToTheExactGameAndScreenBeforeIt) {
  for (const KeysCase& c : kKeys) {
    SCOPED_TRACE(c.what);
    UndoGame game(c.setUp);
    game.start();
    std::vector<Seen> before;
    for (const std::string& key : c.keys) {
      const Seen was = game.seen();
      const std::size_t kept = game.takeBack.keysKept();
      ASSERT_EQ(game.press(key), Ending::Running);
      const Seen now = game.seen();
      const bool changed = !(now.game == was.game) || now.screen.cells != was.screen.cells;
      EXPECT_EQ(game.takeBack.keysKept(), kept + (changed ? 1 : 0)) << "kept only when it changed something";
      if (changed) before.push_back(was);
    }
    ASSERT_FALSE(before.empty());
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      ASSERT_EQ(game.press("u"), Ending::Running);
      expectSame(game.seen(), *it, "taken back");
    }
    const Seen first = game.seen();
    ASSERT_EQ(game.press("U"), Ending::Running);
    expectSame(game.seen(), first, "nothing left to take back");
  }
}

// A key taken back is a key no rule sees: the poison talent's tick, which
// comes with every key a rule takes, does not come with U.
TEST(TakeBack, TakingBackIsNoKeyOfTheGame) {
  UndoGame game([](Game& g) { g.HP = 500; });
  game.start();
  const Seen start = game.seen();
  ASSERT_EQ(game.press(kRight), Ending::Running);
  EXPECT_FALSE(game.g == start.game);
  ASSERT_EQ(game.press("u"), Ending::Running);
  expectSame(game.seen(), start, "after U");
  EXPECT_EQ(game.takeBack.keysKept(), 0u);
}

// At the game-over screen U takes the fatal key back, and the game goes
// on from there; any other key ends it.
TEST(TakeBack, TheFatalKeyIsTakenBackFromTheGameOverScreen) {
  auto setUp = [](Game& g) {
    g.HP = 1;
    g.at({1, 21}) = 'e';
  };
  UndoGame before(setUp);
  before.start();

  UndoGame again(setUp);
  again.con.feed(kRight + "u");
  EXPECT_EQ(playToEnd(again.s), Ending::InputEnded) << "the game went on after U, until the input ended";
  expectSame(again.seen(), before.seen(), "the fatal key taken back");

  UndoGame ended(setUp);
  ended.con.feed(kRight + "\n" + kLeft);
  EXPECT_EQ(playToEnd(ended.s), Ending::GameOver);
  EXPECT_LE(ended.g.HP, 0);
  EXPECT_EQ(ended.con.unread(), kLeft) << "one key ended it";
}

// Every key redraws the whole screen (the help screen opened and closed):
// still 200 keys at least, in at most 8 MB.
TEST(TakeBack, TwoHundredWholeScreensFitTheBound) {
  UndoGame game([](Game& g) { g.HP = 100000; });  // the poison talent's ticks
  game.start();
  for (int i = 0; i < 400; ++i) ASSERT_EQ(game.press("b"), Ending::Running);
  EXPECT_GE(game.takeBack.keysKept(), 200u);
  EXPECT_LE(game.takeBack.bytesKept(), TakeBack::kMostBytes);
  EXPECT_LT(game.takeBack.keysKept(), 400u) << "the oldest went first";
}

}  // namespace
}  // namespace vm::test

// The renderer for a GBK terminal: the game's own bytes, every double-byte
// character two cells, checked in the emulator through what a GBK terminal
// would show.

#include <gtest/gtest.h>

#include <string>

#include "app/GameLoop.h"
#include "console/Gbk.h"
#include "console/Renderer.h"
#include "screens/GameOverScreen.h"
#include "screens/StatusPanel.h"
#include "support/Emulator.h"
#include "support/GameFixture.h"
#include "support/GbkTerminal.h"
#include "unit/renderer_check.h"

namespace vm::test {
namespace {

class RendererGbkTest : public ::testing::Test {
 protected:
  std::string render() {
    std::string out;
    renderer.render(model, out);
    stream += out;
    return out;
  }
  void put(int col, int row, std::string_view gbkBytes) {
    model.setColor(7, 0);
    model.moveTo(col, row);
    model.write(gbkBytes);
  }
  void expectGbkTerminalShowsModel() { EXPECT_EQ(differences(emulate(gbkStreamForEmulator(stream)), model), ""); }

  ScreenModel model{122, 61};
  Renderer renderer{122, 61, TerminalEncoding::Gbk};
  std::string stream;
};

TEST_F(RendererGbkTest, EveryPairIsSentAsItIsAndTheCursorFollowsByTwoCells) {
  // Whatever width UTF-8 terminals give these, a GBK terminal gives each
  // two cells: no erase ahead, no absolute motion after.
  const char* const characters[] = {"■", "—", "①", "中", "￥", "，", "蓝"};
  int row = 0;
  for (const char* c : characters) {
    put(10, row, "abcd");
    render();
    const std::string pair = gbk(c);
    ASSERT_EQ(pair.size(), 2u) << c;
    put(10, row, pair);
    put(12, row, "X");
    const std::string out = render();
    const size_t at = out.find(pair);
    ASSERT_NE(at, std::string::npos) << c;
    EXPECT_EQ(out.substr(at), pair + "X") << c;
    EXPECT_EQ(out.find("\x1b[2X"), std::string::npos) << c << ": " << out;
    EXPECT_EQ(out.find(utf8(pair)), std::string::npos) << c << " was sent as UTF-8";
    ++row;
  }
  expectGbkTerminalShowsModel();
}

TEST_F(RendererGbkTest, APairGbkHasNoCharacterForShowsQuestionMarkAndBlank) {
  put(4, 6, "abc");
  render();
  put(4, 6, "\xAA\xA1");  // user-defined area
  const std::string out = render();
  EXPECT_NE(out.find("? "), std::string::npos) << out;
  EXPECT_EQ(out.find("\xAA\xA1"), std::string::npos) << out;
  expectGbkTerminalShowsModel();
}

class RendererGbkGameTest : public GameFixture {
 protected:
  void flush() { renderer.render(con.screen(), stream); }
  void expectGbkTerminalShowsScreen() {
    EXPECT_EQ(differences(emulate(gbkStreamForEmulator(stream)), con.screen()), "");
  }

  Renderer renderer{122, 61, TerminalEncoding::Gbk};
  std::string stream;
};

TEST_F(RendererGbkGameTest, TheFirstScreenLinesUp) {
  startUp(ctx);
  drawStatusPanel(g, con);
  talentPass(ctx);
  flush();
  EXPECT_NE(stream.find("-[\xC0\xB6\xC3\xFB]"), std::string::npos);  // "-[蓝名]"
  expectGbkTerminalShowsScreen();
}

// Rows of 61 blocks fill all 122 columns, and the poison message has "——":
// characters whose width UTF-8 terminals disagree on, side by side.
TEST_F(RendererGbkGameTest, TheGameOverFieldLinesUp) {
  startUp(ctx);
  flush();
  g.deathCause = '2';
  showGameOver(g, con);
  renderer.repaintAll();
  flush();
  expectGbkTerminalShowsScreen();
}

}  // namespace
}  // namespace vm::test

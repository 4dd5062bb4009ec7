/*
 * Shows the game-over screen: a green field of block characters, GAMEOVER in red, then a grey
 * message chosen by the cause of death. The message table is searched in order, and only the first
 * entry whose cause matches deathCause is drawn. An entry line with a null text is skipped, so
 * most causes show a single line.
 */
#include "screens/GameOverScreen.h"

#include <string>

#include "text/GbkText.h"

namespace vm {

namespace {

struct MessageLine {
  int col;
  int row;
  GbkText text;
};

// The message of each cause, tried in this order; a cause not listed
// (None included) shows no message.
struct CauseMessage {
  DeathCause cause;
  MessageLine lines[2];
};

const CauseMessage kCauseMessages[] = {
    {DeathCause::Mechanism, {{80, 30, "你被 机关 干掉了 ^_^"}, {0, 0, nullptr}}},
    {killedBy('a'), {{80, 30, "你被 怪物a 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('b'), {{80, 30, "你被 怪物b 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('c'), {{80, 30, "你被 怪物c 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('d'), {{80, 30, "你被 怪物d 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('e'), {{80, 30, "你被 怪物e 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('A'), {{80, 30, "你被 怪物A 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('B'), {{80, 30, "你被 怪物B 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('C'), {{80, 30, "你被 怪物C 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('D'), {{80, 30, "你被 怪物D 杀死了 ！"}, {0, 0, nullptr}}},
    {killedBy('E'), {{80, 30, "你被 怪物E 杀死了 ！"}, {0, 0, nullptr}}},
    {DeathCause::Poison, {{80, 35, "你被 自己的天赋——中毒 杀死了 ！"}, {0, 0, nullptr}}},
    {DeathCause::DeathWall, {{76, 34, "    你被 死亡之墙 杀死了 ！  "}, {76, 35, "加油,正确的路需要你自己探索 !"}}},
    {killedBy('M'), {{76, 34, "    你被 BOOS 杀死了 ！  "}, {76, 35, "少年,不要气馁,相信你能行!"}}},
};

constexpr int kBlockRows = 43;
constexpr int kBlocksPerRow = 61;

}  // namespace

void showGameOver(const Game& g, Console& con) {
  con.clear();
  con.setColour(2, 0);
  static const GbkText block = "■";
  std::string blockRow;
  for (int i = 0; i < kBlocksPerRow; ++i) blockRow += block.gbk();
  blockRow += '\n';
  // The row is built once per call, ends in a newline and is printed 43 times.
  for (int r = 0; r < kBlockRows; ++r) con.print(blockRow);
  con.setColour(12, 0);
  con.writeAt(21, 56, "GAMEOVER");
  con.setColour(7, 0);
  for (const CauseMessage& m : kCauseMessages) {
    // A cause without an entry, None included, leaves only GAMEOVER on the screen.
    if (g.deathCause != m.cause) continue;
    for (const MessageLine& line : m.lines)
      if (line.text.utf8()) con.writeAt(line.row, line.col, line.text.gbk());
    break;
  }
  con.hideCursor();
}

}  // namespace vm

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

// The message of each cause code, tried in this order; a code not listed
// (0 included) shows no message.
struct CauseMessage {
  char code;
  MessageLine lines[2];
};

const CauseMessage kCauseMessages[] = {
    {'?', {{80, 30, "你被 机关 干掉了 ^_^"}, {0, 0, nullptr}}},
    {'a', {{80, 30, "你被 怪物a 杀死了 ！"}, {0, 0, nullptr}}},
    {'b', {{80, 30, "你被 怪物b 杀死了 ！"}, {0, 0, nullptr}}},
    {'c', {{80, 30, "你被 怪物c 杀死了 ！"}, {0, 0, nullptr}}},
    {'d', {{80, 30, "你被 怪物d 杀死了 ！"}, {0, 0, nullptr}}},
    {'e', {{80, 30, "你被 怪物e 杀死了 ！"}, {0, 0, nullptr}}},
    {'A', {{80, 30, "你被 怪物A 杀死了 ！"}, {0, 0, nullptr}}},
    {'B', {{80, 30, "你被 怪物B 杀死了 ！"}, {0, 0, nullptr}}},
    {'C', {{80, 30, "你被 怪物C 杀死了 ！"}, {0, 0, nullptr}}},
    {'D', {{80, 30, "你被 怪物D 杀死了 ！"}, {0, 0, nullptr}}},
    {'E', {{80, 30, "你被 怪物E 杀死了 ！"}, {0, 0, nullptr}}},
    {'2', {{80, 35, "你被 自己的天赋——中毒 杀死了 ！"}, {0, 0, nullptr}}},
    {'0', {{76, 34, "    你被 死亡之墙 杀死了 ！  "}, {76, 35, "加油,正确的路需要你自己探索 !"}}},
    {'M', {{76, 34, "    你被 BOOS 杀死了 ！  "}, {76, 35, "少年,不要气馁,相信你能行!"}}},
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
  for (int r = 0; r < kBlockRows; ++r) con.print(blockRow);
  con.setColour(12, 0);
  con.writeAt(21, 56, "GAMEOVER");
  con.setColour(7, 0);
  for (const CauseMessage& m : kCauseMessages) {
    if (g.deathCause != m.code) continue;
    for (const MessageLine& line : m.lines)
      if (line.text.utf8()) con.writeAt(line.row, line.col, line.text.gbk());
    break;
  }
  con.hideCursor();
}

}  // namespace vm

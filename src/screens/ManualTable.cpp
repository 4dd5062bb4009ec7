#include "screens/ManualTable.h"

#include <array>
#include <string>

#include "game/MonsterManual.h"
#include "text/GbkText.h"

namespace vm {

namespace {

// One column: its heading and its width in cells, blanks included.
struct Column {
  GbkText heading;
  size_t cells;
};

// clang-format off
const std::array<Column, 9> kColumns = {{
    // heading     cells
    {"怪物",       6},   // the letter
    {"HP",         8},   // the monster's values, as the help shows them
    {"ATK",        8},
    {"DEF",        8},
    {"金钱",       8},   // its gold
    {"伤害",       13},  // what the fight costs, up to "-2147483648"
    {"",           10},  // "无法战胜" when that is all the hit points or more
    {"临界攻击",   14},  // the least attack increase that lowers the cost
    {"临界伤害",   0},   // ... and the cost then; last, not padded
}};
// clang-format on

const GbkText kUnbeatable = "无法战胜";
constexpr const char* kNone = "-";

// The cells of one line, each padded to its column, trailing blanks
// dropped.
std::string line(const std::array<std::string, kColumns.size()>& cells) {
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) {
    text += cells[i];
    if (cells[i].size() < kColumns[i].cells) text.append(kColumns[i].cells - cells[i].size(), ' ');
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string signedNumber(std::int64_t v) {
  std::string text = v > 0 ? "+" : "";
  text += std::to_string(v);
  return text;
}

std::vector<std::string> manualTable(const Game& g) {
  std::vector<std::string> lines;
  std::array<std::string, kColumns.size()> cells;
  for (size_t i = 0; i < kColumns.size(); ++i) cells[i] = kColumns[i].heading.gbk();
  lines.push_back(line(cells));
  for (const ManualRow& row : monsterManual(g)) {
    const Monster& m = *row.monster;
    cells = {std::string(1, m.letter),
             std::to_string(m.HP),
             std::to_string(m.ATK),
             std::to_string(m.DEF),
             std::to_string(m.GOLD),
             std::to_string(row.damage),
             row.beatable ? std::string() : kUnbeatable.gbk(),
             row.nextAtk ? signedNumber(*row.nextAtk) : kNone,
             row.nextDamage ? std::to_string(*row.nextDamage) : kNone};
    lines.push_back(line(cells));
  }
  return lines;
}

}  // namespace vm

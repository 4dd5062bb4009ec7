/*
 * Draws the box that describes the player's talent under the status panel: a title on row 11 and
 * four description rows. The box table is searched for the first talent that isTalent accepts. The
 * self-destruct box builds its title from the current charges, and redrawSelfDestructTitle
 * rewrites only that title after a blast.
 */
#include "screens/TalentBox.h"

#include <array>
#include <string>

#include "text/GbkText.h"

namespace vm {

namespace {

// One box per talent; every line is 19 cells wide. The self-destruct box
// has no fixed title: row 11 shows its charges.
struct TalentBox {
  Talent talent;
  const GbkText* title;  // nullptr: the self-destruct title
  std::array<GbkText, 4> rows12to15;
};

const GbkText kHealTitle = "| 天赋:治愈       |";
const GbkText kPoisonTitle = "| 天赋:中毒       |";
const GbkText kNoTalentTitle = "| 天赋:无         |";
const GbkText kWarGodTitle = "| 天赋:战神降临   |";
const GbkText kEmptyRow = "|                 |";

const TalentBox kTalentBoxes[] = {
    {Talent::Heal,
     &kHealTitle,
     {"| 花费1ATK和1DEF  |", "| 提升10HP        |", "| ATK>0并且DEF>0  |", "| 即可使用        |"}},
    {Talent::SelfDestruct,
     nullptr,
     {"| 将HP化为1,摧毁  |", "| 以自身为中心的  |", "| 5*7区域         |", "| HP>=70即可使用  |"}},
    {Talent::Poison,
     &kPoisonTitle,
     {"| 加油吧!年轻人   |", "| 希望你能抗毒哦  |", "| 走一步,掉一滴血 |", "|(每掉十滴有惊喜!)|"}},
    {Talent::None, &kNoTalentTitle, {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}},
    {Talent::AlsoNone, &kNoTalentTitle, {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}},
    {Talent::WarGod,
     &kWarGodTitle,
     {"| 条件:HP>5000    |", "| [不然会死]      |", "| ATK+99999,DEF=0 |", "| HP+5000         |"}},
};

// With 3 charges the result is the fixed prefix, then "3", then the closing text.
std::string selfDestructTitle(int charges) {
  static const GbkText before = "| 天赋:自爆(";
  static const GbkText after = "次)  |";
  std::string title = before.gbk();
  title += inttostr(charges);
  title += after.gbk();
  return title;
}

}  // namespace

void drawTalentBox(const Game& g, Console& con) {
  for (const TalentBox& box : kTalentBoxes) {
    if (!isTalent(g.tf, box.talent)) continue;
    int row = kTalentBoxTopRow;
    if (box.title)
      con.writeAt(row++, kTalentBoxCol, box.title->gbk());
    else
      con.writeAt(row++, kTalentBoxCol, selfDestructTitle(g.selfDestructCharges));
    for (const GbkText& line : box.rows12to15) con.writeAt(row++, kTalentBoxCol, line.gbk());
    // Only the first matching box is drawn; when none matches, the rows stay as they are.
    return;
  }
}

void redrawSelfDestructTitle(const Game& g, Console& con) {
  // Blanking first clears the tail that a longer old title, such as one with two-digit charges,
  // would leave.
  con.writeAt(kTalentBoxTopRow, kTalentBoxCol, "|                 |");
  con.writeAt(kTalentBoxTopRow, kTalentBoxCol, selfDestructTitle(g.selfDestructCharges));
}

}  // namespace vm

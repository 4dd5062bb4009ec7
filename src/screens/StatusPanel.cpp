#include "screens/StatusPanel.h"

#include <string>

#include "console/GbkText.h"

namespace vm {

namespace {

// One panel row: the template fills the frame (none for the two counts,
// which therefore leave old digits behind a shorter number), then the label
// and the value, and a unit where it has one.
struct PanelRow {
  int row;
  const GbkText* templateText;  // nullptr: no template
  GbkText label;
  int Game::*value;
  GbkText unit;
};

const GbkText kHpTemplate = "| HP:             |";
const GbkText kAtkTemplate = "| ATK:            |";
const GbkText kDefTemplate = "| DEF:            |";
const GbkText kKey1Template = "| 1号钥匙:        |";
const GbkText kKey2Template = "| 2号钥匙:        |";
const GbkText kKey3Template = "| 3号钥匙:        |";
const GbkText kGoldTemplate = "| 金钱:           |";

const PanelRow kPanelRows[] = {
    {2, &kHpTemplate, "| HP:", &Game::HP, ""},
    {3, &kAtkTemplate, "| ATK:", &Game::ATK, ""},
    {4, &kDefTemplate, "| DEF:", &Game::DEF, ""},
    {5, &kKey1Template, "| 1号钥匙:", &Game::FirstKey, ""},
    {6, &kKey2Template, "| 2号钥匙:", &Game::SecondKey, ""},
    {7, &kKey3Template, "| 3号钥匙:", &Game::ThirdKey, ""},
    {8, nullptr, "| 武器:", &Game::Weapons, "个"},
    {9, nullptr, "| 防具:", &Game::Armor, "个"},
    {10, &kGoldTemplate, "| 金钱:", &Game::GOLD, ""},
};

// The name's colour and suffix by `ks`; any other value shows no name.
struct NameStyle {
  int ks;
  int colour;
  GbkText suffix;
};

const NameStyle kNameStyles[] = {
    {-1, 4, "-[红名]"},
    {0, 1, "-[蓝名]"},
    {1, 5, "-[紫名]"},
};

constexpr int kPanelColour = 7;

void drawRow(const Game& g, Console& con, const PanelRow& r, std::string_view after) {
  if (r.templateText) con.writeAt(r.row, 0, r.templateText->gbk());
  std::string line = r.label.gbk();
  line += inttostr(g.*r.value);
  line += after;
  con.writeAt(r.row, 0, line);
}

}  // namespace

void drawStatusPanel(const Game& g, Console& con) {
  con.writeAt(1, 0, "| ");
  for (const NameStyle& s : kNameStyles) {
    if (g.ks != s.ks) continue;
    con.setColour(s.colour, 0);
    con.Print(g.name);
    con.Print(s.suffix.gbk());
    con.setColour(kPanelColour, 0);
  }
  for (const PanelRow& r : kPanelRows) drawRow(g, con, r, r.unit.gbk());
}

void redrawPanelValue(const Game& g, Console& con, int row) {
  // Rows 2 to 4 only: HP, ATK and DEF are all a talent action changes.
  for (const PanelRow& r : kPanelRows)
    if (r.row == row && row <= 4) drawRow(g, con, r, "   ");
}

}  // namespace vm

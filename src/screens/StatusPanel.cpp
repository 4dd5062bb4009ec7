#include "screens/StatusPanel.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "text/Gbk.h"
#include "text/GbkText.h"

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

// The value rows in the panel's form (with the unit) or in the form of a
// talent action's redraw (three blanks behind the value).
enum class RowForm { Panel, ValueRedraw };

void drawRows(const Game& g, Console& con, std::span<const PanelRow> rows, RowForm form) {
  for (const PanelRow& r : rows) {
    if (r.templateText) con.writeAt(r.row, 0, r.templateText->gbk());
    std::string line = r.label.gbk();
    line += inttostr(g.*r.value);
    if (form == RowForm::Panel)
      line += r.unit.gbk();
    else
      line += "   ";
    con.writeAt(r.row, 0, line);
  }
}

}  // namespace

std::string_view shownName(std::string_view name) { return clipToCells(name, kShownNameCells); }

void drawStatusPanel(const Game& g, Console& con) {
  con.writeAt(1, 0, "| ");
  for (const NameStyle& s : kNameStyles) {
    if (g.ks != s.ks) continue;
    con.setColour(s.colour, 0);
    con.print(shownName(g.name));
    con.print(s.suffix.gbk());
    con.setColour(kPanelColour, 0);
  }
  drawRows(g, con, kPanelRows, RowForm::Panel);
}

std::span<const PanelValue> panelValues() {
  // "| HP:" names HP: the label without its frame and colon.
  static const std::vector<PanelValue> values = [] {
    std::vector<PanelValue> out;
    for (const PanelRow& r : kPanelRows) {
      std::string_view label = r.label.gbk();
      label.remove_prefix(2);
      label.remove_suffix(1);
      out.push_back({std::string(label), r.value});
    }
    return out;
  }();
  return values;
}

void redrawPanelValue(const Game& g, Console& con, int row) {
  // Rows 2 to 4 only: HP, ATK and DEF are all a talent action changes.
  if (row >= 2 && row <= 4)
    drawRows(g, con, std::span(kPanelRows).subspan(static_cast<size_t>(row - 2), 1), RowForm::ValueRedraw);
}

}  // namespace vm

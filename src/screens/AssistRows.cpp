#include "screens/AssistRows.h"

#include <cstdint>

#include "screens/DangerColours.h"
#include "screens/ManualTable.h"
#include "screens/StatusPanel.h"
#include "text/GbkText.h"

namespace vm {

namespace {

// Each row is written to this width so that a shorter line leaves nothing
// of a longer one behind; the last column stays untouched, so that no
// terminal wraps or scrolls at the bottom right corner.
constexpr size_t kRowCells = 121;

const GbkText kArrow = "→";

// Drawn in the colour the game always leaves set, grey on black.
void writeRow(Console& con, int row, std::string text) {
  if (text.size() < kRowCells) text.append(kRowCells - text.size(), ' ');
  con.writeAt(row, 0, text);
}

}  // namespace

PanelSnapshot panelSnapshot(const Game& g) {
  PanelSnapshot values;
  for (const PanelValue& v : panelValues()) values.push_back(g.*v.value);
  return values;
}

std::string changeLine(const PanelSnapshot& before, const PanelSnapshot& after) {
  std::string line;
  const auto values = panelValues();
  for (size_t i = 0; i < values.size() && i < before.size() && i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (!line.empty()) line += "  ";
    line += values[i].name;
    line += ' ';
    const std::int64_t difference = std::int64_t{after[i]} - before[i];
    if (values[i].value == &Game::HP) {
      line += std::to_string(before[i]);
      line += kArrow.gbk();
      line += std::to_string(after[i]);
      line += " (";
      line += signedNumber(difference);
      line += ')';
    } else {
      line += signedNumber(difference);
    }
  }
  return line;
}

void AssistRows::draw(const Game& g, Console& con) {
  const PanelSnapshot now = panelSnapshot(g);
  if (!before_) before_ = now;
  int row = kAssistFirstRow;
  for (std::string& text : manualTable(g)) writeRow(con, row++, std::move(text));
  while (row < kAssistChangeRow) writeRow(con, row++, "");
  writeRow(con, kAssistChangeRow, changeLine(*before_, now));
  if (!g.helpOpen && !g.inventoryOpen) paintDanger(g, con, shown_);
}

}  // namespace vm

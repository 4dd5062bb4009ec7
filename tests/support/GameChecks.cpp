#include "support/GameChecks.h"

#include "app/GameLoop.h"
#include "text/Gbk.h"

namespace vm::test {

namespace {

using Half = ScreenModel::Half;

std::string at(int row, int col) {
  std::string s = "(";
  s += std::to_string(row);
  s += ", ";
  s += std::to_string(col);
  s += ')';
  return s;
}

// The map screen covers rows 0 to 36 and columns 0 to 118, and the row
// below it holds a notice when a save fails; only the help and the
// inventory (and the screens that end the game) draw beyond them.
std::string drawnBeyondMap(const ScreenModel& screen) {
  constexpr int kNoticeRow = kRows;
  for (int row = 0; row < screen.height(); ++row) {
    if (row == kNoticeRow) continue;
    const ScreenModel::Cell* cells = &screen.cell(row, 0);
    for (int col = row < kRows ? kCols : 0; col < screen.width(); ++col)
      if (cells[col].byte != ' ') return "a mark beyond the map at " + at(row, col);
  }
  return {};
}

// What a stray write was: the text as UTF-8 (its first 40 bytes), where it
// began and why it strayed.
std::string strayText(std::string_view text, int row, int col, std::string_view why) {
  std::string s = "text \"";
  s += utf8(text.substr(0, 40));
  s += "\" written at ";
  s += at(row, col);
  s += why;
  return s;
}

}  // namespace

std::string orphanedHalf(const ScreenModel& screen) {
  const int width = screen.width();
  for (int row = 0; row < screen.height(); ++row) {
    const ScreenModel::Cell* cells = &screen.cell(row, 0);  // a row's cells lie side by side
    for (int col = 0; col < width; ++col) {
      const Half half = cells[col].half;
      if (half == Half::Single) continue;
      const bool paired = half == Half::Lead ? col + 1 < width && cells[col + 1].half == Half::Trail
                                             : col > 0 && cells[col - 1].half == Half::Lead;
      if (!paired) return "half of a double-byte character alone at " + at(row, col);
    }
  }
  return {};
}

void CheckingConsole::writeAt(int row, int col, std::string_view text) {
  follow(row, col, false, text, false);
  MemoryConsole::writeAt(row, col, text);
}

void CheckingConsole::print(std::string_view text) {
  follow(screen().row(), screen().col(), screen().wrapPending(), text, true);
  MemoryConsole::print(text);
}

// Lays the text out as the screen model does: a byte a cell, a double-byte
// character two, never split across rows.
void CheckingConsole::follow(int row, int col, bool wrapPending, std::string_view text, bool wraps) {
  if (!stray_.empty() || text.empty()) return;
  const int width = screen().width();
  const int height = screen().height();
  if (row < 0 || row >= height || col < 0 || col >= width) {
    stray_ = strayText(text, row, col, ", off the screen");
    return;
  }
  const int firstRow = row;
  int next = wrapPending ? width : col;  // the next column to fill; width: none left in the row
  for (size_t i = 0; i < text.size();) {
    const int cells = text[i] == '\n' ? 0 : gbkCharLength(text, i) == 2 ? 2 : 1;
    if (cells == 0 || next + cells > width) {
      if (cells > 0 && !wraps) {
        stray_ = strayText(text, firstRow, col, " runs past the end of row " + std::to_string(row));
        return;
      }
      if (row + 1 == height) {
        stray_ = strayText(text, firstRow, col, " goes below the last row and scrolls the screen");
        return;
      }
      ++row, next = 0;
      if (cells == 0) {
        ++i;
        continue;
      }
    }
    next += cells;
    i += static_cast<size_t>(cells);
  }
}

std::string brokenRule(const Game& g, const CheckingConsole& con, Ending ending) {
  if (!Game::onGrid(g.player)) return "the player off the grid at " + at(g.player.row, g.player.col);
  if (g.itemCount < 0 || g.itemCount > kItemCapacity) return "item count " + std::to_string(g.itemCount);
  if (!con.strayWrite().empty()) return con.strayWrite();
  if (std::string lone = orphanedHalf(con.screen()); !lone.empty()) return lone;
  if (ending == Ending::Running && !g.helpOpen && !g.inventoryOpen) return drawnBeyondMap(con.screen());
  return {};
}

CheckedRun runChecked(Session& s, CheckingConsole& con, long maxKeys) {
  CheckedRun run;
  auto holds = [&](std::string_view after) {
    run.broken = brokenRule(s.g, con, run.ending);
    if (!run.broken.empty()) run.broken.append(after);
    return run.broken.empty();
  };
  startUp(s);
  if (!holds(" after start-up")) return run;
  loopPass(s);
  if (!holds(" after the first pass")) return run;
  while (run.ending == Ending::Running && run.keys != maxKeys) {
    run.ending = loopKey(s);
    if (run.ending == Ending::InputEnded) break;
    ++run.keys;
    if (!holds(" after key " + std::to_string(run.keys))) break;
  }
  return run;
}

}  // namespace vm::test

/*
 * Builds rows of the fixed-cell event tables, alone or in groups, decides whether a row's trigger
 * holds for a key and the game, and offers the map edits effects share.
 */
#include "rules/EventTable.h"

#include "console/Keys.h"
#include "rules/Moves.h"

namespace vm {

std::vector<FixedCellEvent> fourSided(std::string_view mechanism, Cell cell, EventEffect effect) {
  const int r = cell.row;
  const int k = cell.col;
  // For cell {5, 10}: Right from {5, 9}, Left from {5, 11}, Down from {4, 10}, Up from {6, 10}.
  return {
      keyed(mechanism, key::Right, {r, k - 1}, cell, true, effect),
      keyed(mechanism, key::Left, {r, k + 1}, cell, true, effect),
      keyed(mechanism, key::Down, {r - 1, k}, cell, true, effect),
      keyed(mechanism, key::Up, {r + 1, k}, cell, true, effect),
  };
}

std::vector<FixedCellEvent> concatenated(std::initializer_list<std::vector<FixedCellEvent>> groups) {
  std::vector<FixedCellEvent> events;
  for (const auto& group : groups) events.insert(events.end(), group.begin(), group.end());
  return events;
}

FixedCellEvent keyed(std::string_view mechanism, int key, Cell player, Cell cell, bool cellTest, EventEffect effect) {
  return {mechanism, key, player, cell, cellTest, nullptr, std::move(effect)};
}

FixedCellEvent anyKey(std::string_view mechanism, bool (*pending)(const Game&), EventEffect effect) {
  return {mechanism, std::nullopt, std::nullopt, std::nullopt, false, pending, std::move(effect)};
}

// An absent key, player or pending is not tested; a row with cellTest must carry a cell, since it
// is read unchecked.
bool triggerHolds(const FixedCellEvent& e, const Game& g, int key) {
  if (e.key && *e.key != key) return false;
  if (e.player && *e.player != g.player) return false;
  if (e.cellTest && g.at(*e.cell) != '?') return false;
  return e.pending == nullptr || e.pending(g);
}

void fillRow(Game& g, int row, int fromCol, int toCol, char ch) {
  // Both ends are included: columns 48 to 57 write ten cells, and fromCol above toCol writes none.
  for (int col = fromCol; col <= toCol; ++col) g.at({row, col}) = ch;
}

void enterAndClear(Context& c, const Firing& f) {
  stepPlayer(c, f.key);
  c.g.at(f.mechanism) = ' ';
}

}  // namespace vm

/*
 * Keeps, for each key that changed anything, the game as it was before the key and only the screen
 * cells the key altered, so U can undo keys one by one. beforeKey copies the game, minus the item
 * lines set aside, and the whole screen state. afterKey compares the screen against that copy,
 * stores the changed cells as runs, and drops the oldest moments past kMostBytes. takeBack pops
 * the newest moment and writes its old cells and cursor state back. afterKey moves from before_
 * and screenBefore_, so each afterKey needs a beforeKey before it.
 */
#include "app/TakeBack.h"

#include <utility>

#include "game/ItemsBeyond.h"

namespace vm {

namespace {

// Counts a string's own buffer only past a capacity of 15, taking shorter text to sit inside the
// string object; the +1 is the terminating byte.
std::size_t heapBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

}  // namespace

std::size_t TakeBack::bytesOf(const Moment& m) const {
  // The vectors were shrunk to fit just before, so their capacity is their size.
  std::size_t bytes = sizeof(Moment) + heapBytes(m.game.name) + m.runs.capacity() * sizeof(Run) +
                      m.cells.capacity() * sizeof(ScreenModel::Cell);
  for (const std::string& item : m.game.qt) bytes += heapBytes(item);
  return bytes;
}

void TakeBack::beforeKey(Game& g) {
  asideFromItemsBeyond(g, [&] { before_ = g; });
  screen_.copyState(screenBefore_);
}

void TakeBack::afterKey(Game& g) {
  Moment m;
  const int width = screen_.width();
  // Cell i is row i / width, column i % width: with width 80, i = 165 is row 2, column 5.
  const int cellCount = width * screen_.height();
  auto changed = [&](int i) {
    return screen_.cell(i / width, i % width) != screenBefore_.cells[static_cast<std::size_t>(i)];
  };
  for (int i = 0; i < cellCount;) {
    if (!changed(i)) {
      ++i;
      continue;
    }
    Run run{static_cast<std::uint16_t>(i), 0};
    for (; i < cellCount && changed(i); ++i, ++run.count)
      m.cells.push_back(screenBefore_.cells[static_cast<std::size_t>(i)]);
    m.runs.push_back(run);
  }
  bool sameGame = false;
  asideFromItemsBeyond(g, [&] { sameGame = g == before_; });
  // Neither the game nor any cell changed, so U will pass over this key.
  if (sameGame && m.runs.empty()) return;  // a key that changed nothing

  m.game = std::move(before_);
  m.runs.shrink_to_fit();
  m.cells.shrink_to_fit();
  m.position = std::move(screenBefore_);
  // The cursor, colours and wrap flags are kept; the cells are not, since the runs already hold
  // every cell that differs.
  m.position.cells.clear();
  m.position.cells.shrink_to_fit();
  m.bytes = bytesOf(m);
  bytes_ += m.bytes;
  moments_.push_back(std::move(m));
  // The newest moment stays even when it alone is over the limit.
  while (bytes_ > kMostBytes && moments_.size() > 1) {
    bytes_ -= moments_.front().bytes;
    moments_.pop_front();
  }
}

bool TakeBack::takeBack(Game& g) {
  if (moments_.empty()) return false;
  Moment& m = moments_.back();
  ScreenModel::State state;
  // Starts from the screen as it is now, because only the runs' cells differ from how it was
  // before the key.
  screen_.copyState(state);
  auto old = m.cells.begin();
  for (const Run& run : m.runs)
    for (std::uint16_t k = 0; k < run.count; ++k) state.cells[run.first + k] = *old++;
  state.col = m.position.col;
  state.row = m.position.row;
  state.pendingWrap = m.position.pendingWrap;
  state.offGrid = m.position.offGrid;
  state.fg = m.position.fg;
  state.bg = m.position.bg;
  screen_.restore(state);
  // The lines past the hundredth were never in the moment, so the current ones are carried over
  // the assignment.
  std::string beyond = std::move(g.itemsBeyondList);
  g = std::move(m.game);
  g.itemsBeyondList = std::move(beyond);
  bytes_ -= m.bytes;
  moments_.pop_back();
  return true;
}

}  // namespace vm

#include "rules/WalkPlan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "console/Keys.h"
#include "game/InitialMap.h"

namespace vm {

namespace {

struct Direction {
  int key;
  int rowStep;
  int colStep;
};

// In this order a shortest way is chosen among equal ones.
constexpr std::array<Direction, 4> kDirections{{
    {key::Up, -1, 0},
    {key::Down, 1, 0},
    {key::Left, 0, -1},
    {key::Right, 0, 1},
}};

bool onMap(Cell c) { return c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kCols; }

char shownAt(const ScreenModel& shown, Cell c) { return shown.cell(c.row, c.col).byte; }

bool showsFloor(const ScreenModel& shown, Cell c) { return onMap(c) && shownAt(shown, c) == ' '; }

// What a click walks up to: everything walking into does something with.
bool showsSomething(char shown) {
  static constexpr std::string_view kThings = "abcdeABCDEM123!@%+]*UVWXYZ)(?=";
  return shown != '\0' && kThings.find(shown) != std::string_view::npos;
}

// Where `key` takes the player from `from` on what the screen shows: the
// next cell when it shows floor, two cells on through a one-way door in
// its direction onto floor; nothing otherwise.
bool stepFrom(const ScreenModel& shown, Cell from, const Direction& d, Cell& to) {
  const Cell next{from.row + d.rowStep, from.col + d.colStep};
  if (showsFloor(shown, next)) {
    to = next;
    return true;
  }
  if (!onMap(next)) return false;
  const char door = shownAt(shown, next);
  const bool through = (door == ')' && d.key == key::Right) || (door == '(' && d.key == key::Left);
  const Cell beyond{next.row, next.col + d.colStep};
  if (!through || !showsFloor(shown, beyond)) return false;
  to = beyond;
  return true;
}

std::size_t indexOf(Cell c) { return static_cast<std::size_t>(c.row * kCols + c.col); }

// Breadth first from the player over the cells that show floor: for each
// cell reached, the step that first reached it.
class WayFinder {
 public:
  WayFinder(const ScreenModel& shown, Cell player) : player_(player), distance_(kCells, kUnreached), came_(kCells) {
    std::vector<Cell> frontier{player};
    distance_[indexOf(player)] = 0;
    for (std::size_t i = 0; i < frontier.size(); ++i) {
      const Cell from = frontier[i];
      for (const Direction& d : kDirections) {
        Cell to{};
        if (!stepFrom(shown, from, d, to) || distance_[indexOf(to)] != kUnreached) continue;
        came_[indexOf(to)] = {d.key, from};
        distance_[indexOf(to)] = distance_[indexOf(from)] + 1;
        frontier.push_back(to);
      }
    }
  }

  bool reached(Cell c) const { return onMap(c) && distance_[indexOf(c)] != kUnreached; }
  int distance(Cell c) const { return distance_[indexOf(c)]; }

  std::vector<WalkStep> wayTo(Cell c) const {
    std::vector<WalkStep> steps;
    for (Cell at = c; !(at == player_); at = came_[indexOf(at)].from) steps.push_back({came_[indexOf(at)].key, at});
    std::reverse(steps.begin(), steps.end());
    return steps;
  }

 private:
  struct Came {
    int key = 0;
    Cell from{};
  };
  // On the heap: a page's stack is small.
  static constexpr std::size_t kCells = std::size_t{kRows} * kCols;
  static constexpr int kUnreached = -1;
  Cell player_;
  std::vector<int> distance_;  // steps from the player
  std::vector<Came> came_;
};

}  // namespace

std::vector<WalkStep> planWalk(const ScreenModel& shown, Cell player, Cell target) {
  if (!onMap(target) || !onMap(player) || target == player) return {};
  for (const Direction& d : kDirections) {
    if (target == Cell{player.row + d.rowStep, player.col + d.colStep}) return {{d.key, target}};
  }
  const WayFinder ways(shown, player);
  if (showsFloor(shown, target)) return ways.reached(target) ? ways.wayTo(target) : std::vector<WalkStep>{};
  if (!showsSomething(shownAt(shown, target))) return {};
  const Cell* nearest = nullptr;
  std::array<Cell, 4> beside{};
  for (std::size_t i = 0; i < kDirections.size(); ++i) {
    beside[i] = {target.row + kDirections[i].rowStep, target.col + kDirections[i].colStep};
    if (!showsFloor(shown, beside[i]) || !ways.reached(beside[i])) continue;
    if (!nearest || ways.distance(beside[i]) < ways.distance(*nearest)) nearest = &beside[i];
  }
  return nearest ? ways.wayTo(*nearest) : std::vector<WalkStep>{};
}

}  // namespace vm

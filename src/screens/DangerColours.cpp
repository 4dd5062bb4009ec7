/*
 * Colours each monster letter on the map by what a fight with it would cost the player right now.
 * dangerOf reads the damage from the monster's manual row, and dangerColour turns the danger into
 * a console colour. paintDanger checks the shown screen before it writes each letter.
 */
#include "screens/DangerColours.h"

#include <array>
#include <optional>
#include <string>

#include "game/MonsterManual.h"

namespace vm {

namespace {

// Console colours: light green, yellow, light red; the map's own grey.
constexpr int kGreen = 10;
constexpr int kYellow = 14;
constexpr int kRed = 12;
constexpr int kMapColour = 7;

}  // namespace

Danger dangerOf(const Game& g, const Monster& m) {
  const ManualRow row = manualRow(g, m);
  if (row.damage <= 0) return Danger::Free;
  // A tie counts as fatal: with HP 100, a damage of 100 is red and 99 is yellow.
  return row.damage < g.HP ? Danger::Bearable : Danger::Fatal;
}

int dangerColour(Danger d) {
  switch (d) {
    case Danger::Free: return kGreen;
    case Danger::Bearable: return kYellow;
    case Danger::Fatal: break;
  }
  return kRed;
}

void paintDanger(const Game& g, Console& con, const ScreenModel& shown) {
  // One colour per letter: the cost depends on the monster, not the cell.
  std::array<std::optional<int>, kMonsters.size()> colours{};
  bool painted = false;
  for (int r = 0; r < kRows; ++r) {
    const std::string_view row = g.mapRow(r);
    for (int c = 0; c < kCols; ++c) {
      const char letter = row[static_cast<std::size_t>(c)];
      const Monster* m = findMonster(letter);
      if (m == nullptr) continue;
      const ScreenModel::Cell& cell = shown.cell(r, c);
      if (cell.byte != letter || cell.half != ScreenModel::Half::Single) continue;
      std::optional<int>& colour = colours[static_cast<std::size_t>(m - kMonsters.data())];
      if (!colour) colour = dangerColour(dangerOf(g, *m));
      // A letter already in its colour on black is skipped, so a repeated draw writes nothing.
      if (cell.fg == *colour && cell.bg == 0) continue;
      con.setColour(*colour, 0);
      con.writeAt(r, c, std::string_view(&letter, 1));
      painted = true;
    }
  }
  // The map's grey comes back only if some letter changed the colour.
  if (painted) con.setColour(kMapColour, 0);
}

}  // namespace vm

#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/Cell.h"
#include "game/DeathCause.h"
#include "game/InitialMap.h"
#include "game/Talent.h"

namespace vm {

inline constexpr int kItemCapacity = 100;  // entries 1..100 of qt

// The whole state of one game. Fields that are archive files keep the
// file's key as their name (HP, tf, qt ...), since players' archives use
// them; the others say what they hold. A rule is a function of this value;
// a test builds a fresh one.
struct Game {
  // Player values.
  std::string name;  // GBK
  int ks = 0;        // colour of the name
  int HP = 100;
  int ATK = 10;
  int DEF = 10;
  int GOLD = 0;
  int FirstKey = 0;
  int SecondKey = 0;
  int ThirdKey = 0;
  int Weapons = 0;
  int Armor = 0;
  Cell player{1, 20};  // the archive's X (row) and Y (column)

  // Talent: the archive's number of a Talent, Undrawn (-1) until one is
  // drawn, and possibly a number no talent has.
  int tf = archiveNumber(Talent::Undrawn);
  int selfDestructCharges = 3;
  int poisonTicks = 0;

  // Equipment counts and the other-items list.
  int tj = 0, jj = 0, sj = 0;
  int td = 0, jd = 0, sd = 0;
  std::array<std::string, kItemCapacity + 1> qt{};  // entries 1..itemCount, GBK
  int itemCount = 0;
  // Lines of the item file past the hundredth: never shown or used, but
  // written back by every save so that nothing the archive held is lost.
  // Held as the save writes them (each line without a '\r' before its end,
  // then '\n'), in one string: an item file of millions of lines takes
  // little more memory than the file.
  std::string itemsBeyondList;

  // Map mechanisms of this run.
  bool keyRoomArmed = false;            // the key room refills at every full redraw
  bool keyRoomDoorShownAsWall = false;  // the upper key-room door, open but printed as wall
  int bossSwitchesOn = 0;
  int bossRoomOpenings = 0;

  // Screens open over the map, and the cause of the last harmful event.
  bool helpOpen = false;
  bool inventoryOpen = false;
  DeathCause deathCause = DeathCause::None;

  // A fresh game: initial values and the initial map.
  Game();

  bool operator==(const Game&) const = default;

  // The map cell; a cell off the grid is a fault of the caller and throws
  // std::out_of_range rather than reaching past the map.
  char& at(Cell c) {
    const Index i = checked(c);
    return map_[i.row][i.col];
  }
  char at(Cell c) const {
    const Index i = checked(c);
    return map_[i.row][i.col];
  }

  // The cells of one row (119 GBK bytes), and whether two games have the
  // same map: for reading the map whole.
  std::string_view mapRow(int row) const { return {map_.at(static_cast<size_t>(row)).data(), kCols}; }
  bool sameMapAs(const Game& other) const { return map_ == other.map_; }

  // True when the cell lies on the grid (rows 0..36, columns 0..118).
  static bool onGrid(Cell c) { return c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kCols; }

 private:
  struct Index {
    size_t row;
    size_t col;
  };
  static Index checked(Cell c) {
    if (!onGrid(c)) throw std::out_of_range("map cell off the grid");
    return {static_cast<size_t>(c.row), static_cast<size_t>(c.col)};
  }

  // GBK bytes, map_[row][col]; each row ends in two zero bytes no cell reaches.
  std::array<std::array<char, kRowBytes>, kRows> map_{};
};

}  // namespace vm

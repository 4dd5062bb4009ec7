#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/Game.h"
#include "game/SaveSet.h"

namespace vm {

// Where a number file's value lives in the game: a field of its own, or a
// part of the player's cell (X is the row, Y the column).
struct NumberField {
  int Game::*member = nullptr;
  int Cell::*playerPart = nullptr;

  int& of(Game& g) const { return member ? g.*member : g.player.*playerPart; }
  int of(const Game& g) const { return member ? g.*member : g.player.*playerPart; }
};

// What a file holds: one number, one word (the name) or a list of lines
// (the items).
enum class FileKind { Number, Name, Items };

// One file of the archive, system_<key>.wxov, and where it takes part: the
// load at start-up, the save sets, the reset. Saves and the load go through
// the files in the order of the table.
struct ArchiveField {
  std::string_view key;
  FileKind kind;
  NumberField value;              // numbers only; none for gk, which nothing reads
  bool loaded;                    // read at start-up
  bool inAuthorSet;               // the author editor's save
  bool inLevelSet;                // the life gate's save
  std::optional<int> levelFixed;  // ... with this value instead of the game's
  bool inRespawnSet;              // a respawn point's save
  bool reset;                     // deleted by a confirmed reset
};

const std::span<const ArchiveField> archiveFields();

// Whether the save set writes the field; the set writes its fields in
// table order.
bool inSet(const ArchiveField& f, SaveSet set);

}  // namespace vm

/*
 * Builds the monster manual for the player as start-up would leave them and prints it on standard
 * output, either as JSON or as a text table. printManual finds the archive directory, loads a game
 * through playerAtStart, then hands it to manualJson or manualTable.
 */
#include "app/Manual.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/ExitStatus.h"
#include "app/Play.h"
#include "app/PlayerLocale.h"
#include "game/MapSetup.h"
#include "game/MonsterManual.h"
#include "screens/ManualTable.h"

namespace vm {

namespace {

template <typename T>
nlohmann::ordered_json orNull(const std::optional<T>& v) {
  // An empty optional becomes JSON null, so next_atk and next_damage are keys of every object.
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

Game playerAtStart(Archive& archive) {
  Game g;
  applyStartupPatch(g);
  archive.load(g);
  return g;
}

std::string manualJson(const Game& g) {
  std::string text = "[";
  // The first object follows "\n" and each later one ",\n", giving "[\n  {…},\n  {…}\n]\n"; with
  // no rows the text is "[\n]\n".
  const char* separator = "\n";
  for (const ManualRow& row : monsterManual(g)) {
    const Monster& m = *row.monster;
    const nlohmann::ordered_json object = {
        {"letter", std::string(1, m.letter)},
        {"hp", m.HP},
        {"atk", m.ATK},
        {"def", m.DEF},
        {"gold", m.GOLD},
        {"damage", row.damage},
        {"beatable", row.beatable},
        {"next_atk", orNull(row.nextAtk)},
        {"next_damage", orNull(row.nextDamage)},
    };
    text += separator;
    text += "  ";
    text += object.dump();
    separator = ",\n";
  }
  text += "\n]\n";
  return text;
}

int printManual(const Options& options) {
  const MessageLocale locale = playerLocale(options.encoding);
  const std::optional<std::filesystem::path> dir = archiveDirOf(options, locale);
  // archiveDirOf has already written the reason on standard error.
  if (!dir) return kUsageError;
  // Read only: no lock, nothing completed or removed.
  Archive archive(*dir);
  const Game g = playerAtStart(archive);
  if (options.json) {
    std::cout << manualJson(g);
  } else {
    const TerminalEncoding encoding = locale.encoding;
    // Each table line goes through gbkInEncoding into the chosen terminal encoding before it is
    // printed.
    for (const std::string& line : manualTable(g)) std::cout << gbkInEncoding(line, encoding) << '\n';
  }
  std::cout << std::flush;
  return 0;
}

}  // namespace vm

#include "archive/ArchiveFields.h"

#include <array>

namespace vm {

namespace {

constexpr NumberField member(int Game::*m) { return {m, nullptr}; }
constexpr NumberField playerRow{nullptr, &Cell::row};
constexpr NumberField playerCol{nullptr, &Cell::col};
constexpr NumberField nothing{};
constexpr std::optional<int> own = std::nullopt;
constexpr bool Y = true;
constexpr bool n = false;

// The name and its colour are the player's to write: the game reads them
// and never writes them. The talent is written when it is drawn. A reset
// keeps the talent, the name, the named weapons and shields, the items and
// gk. gk is written by the level save and read nowhere.
// clang-format off
constexpr auto kFields = std::to_array<ArchiveField>({
    // key          kind               value                      loaded author level  fixed  respawn reset
    {"tf",          FileKind::Number,  member(&Game::tf),         Y,     n,     n,     own,   n,      n},
    {"X",           FileKind::Number,  playerRow,                 Y,     n,     Y,     1,     Y,      Y},
    {"Y",           FileKind::Number,  playerCol,                 Y,     n,     Y,     20,    Y,      Y},
    {"HP",          FileKind::Number,  member(&Game::HP),         Y,     Y,     Y,     own,   Y,      Y},
    {"ATK",         FileKind::Number,  member(&Game::ATK),        Y,     Y,     Y,     own,   Y,      Y},
    {"DEF",         FileKind::Number,  member(&Game::DEF),        Y,     Y,     Y,     own,   Y,      Y},
    {"FirstKey",    FileKind::Number,  member(&Game::FirstKey),   Y,     Y,     Y,     own,   Y,      Y},
    {"SecondKey",   FileKind::Number,  member(&Game::SecondKey),  Y,     Y,     Y,     own,   Y,      Y},
    {"ThirdKey",    FileKind::Number,  member(&Game::ThirdKey),   Y,     Y,     Y,     own,   Y,      Y},
    {"Weapons",     FileKind::Number,  member(&Game::Weapons),    Y,     n,     Y,     own,   Y,      Y},
    {"Armor",       FileKind::Number,  member(&Game::Armor),      Y,     n,     Y,     own,   Y,      Y},
    {"GOLD",        FileKind::Number,  member(&Game::GOLD),       Y,     Y,     Y,     own,   Y,      Y},
    {"gk",          FileKind::Number,  nothing,                   n,     n,     Y,     2,     n,      n},
    {"name",        FileKind::Name,    nothing,                   Y,     n,     n,     own,   n,      n},
    {"ks",          FileKind::Number,  member(&Game::ks),         Y,     n,     n,     own,   n,      n},
    {"tj",          FileKind::Number,  member(&Game::tj),         Y,     n,     Y,     own,   Y,      n},
    {"jj",          FileKind::Number,  member(&Game::jj),         Y,     n,     Y,     own,   Y,      n},
    {"sj",          FileKind::Number,  member(&Game::sj),         Y,     n,     Y,     own,   Y,      n},
    {"td",          FileKind::Number,  member(&Game::td),         Y,     n,     Y,     own,   Y,      n},
    {"jd",          FileKind::Number,  member(&Game::jd),         Y,     n,     Y,     own,   Y,      n},
    {"sd",          FileKind::Number,  member(&Game::sd),         Y,     n,     Y,     own,   Y,      n},
    {"qt",          FileKind::Items,   nothing,                   Y,     n,     Y,     own,   Y,      n},
});
// clang-format on

}  // namespace

const std::span<const ArchiveField> archiveFields() { return kFields; }

bool inSet(const ArchiveField& f, SaveSet set) {
  switch (set) {
    case SaveSet::Talent: return f.key == "tf";
    case SaveSet::Author: return f.inAuthorSet;
    case SaveSet::Level: return f.inLevelSet;
    case SaveSet::Respawn: return f.inRespawnSet;
    case SaveSet::None: return false;
  }
  return false;
}

}  // namespace vm

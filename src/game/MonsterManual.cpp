#include "game/MonsterManual.h"

#include "game/Combat.h"

namespace vm {

namespace {

// The cost of a fight changes with the attack only where the number of the
// monster's strikes, its hit points over the attack (0 counting as 1),
// changes. The least attack above `attack` where it does, or nothing when
// it stays the same for every greater attack.
std::optional<std::int64_t> nextStrikeChange(std::int64_t attack, std::int64_t monsterHp) {
  if (attack == 0) attack = 1;  // 0 strikes as 1 does
  if (attack > 0) {
    const std::int64_t strikes = monsterHp / attack;
    if (strikes == 0) return std::nullopt;
    return monsterHp / strikes + 1;
  }
  // Below 0 the count is negative, and grows in size as the attack rises
  // towards 0; past the last negative attack that gives a new count, the
  // next change is at 0.
  const std::int64_t size = monsterHp / -attack;
  const std::int64_t nextSize = size + 1;
  if (monsterHp / nextSize >= 1) return -(monsterHp / nextSize);
  return 0;
}

// Attacks beyond the 32-bit range do not occur in a fight: effectiveAttack
// saturates.
constexpr std::int64_t kMaxAttack = 2147483647;

}  // namespace

ManualRow manualRow(const Game& g, const Monster& m) {
  const int attack = effectiveAttack(g);
  const int defence = effectiveDefence(g);
  ManualRow row{&m, fightCost(attack, defence, m), false, std::nullopt, std::nullopt};
  row.beatable = row.damage < g.HP;
  // Walk the attacks where the strikes change, cheapest first, until the
  // cost falls below today's. At most a few hundred steps: the count of
  // different quotients of the monster's hit points is about twice its
  // square root on each side of 0.
  for (std::optional<std::int64_t> a = nextStrikeChange(attack, m.HP); a && *a <= kMaxAttack;
       a = nextStrikeChange(*a, m.HP)) {
    const std::int64_t cost = fightCost(static_cast<int>(*a), defence, m);
    if (cost < row.damage) {
      row.nextAtk = *a - attack;
      row.nextDamage = cost;
      break;
    }
  }
  return row;
}

std::vector<ManualRow> monsterManual(const Game& g) {
  std::vector<ManualRow> rows;
  for (const char* letter = kListedMonsters; *letter; ++letter)
    if (const Monster* m = findMonster(*letter)) rows.push_back(manualRow(g, *m));
  return rows;
}

}  // namespace vm

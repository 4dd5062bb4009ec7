#include "game/Combat.h"

#include <cstdint>

#include "game/Arith.h"
#include "game/Equipment.h"

namespace vm {

namespace {

int withBonus(const Game& g, int base, int EquipmentItem::*bonus) {
  // Counters have no upper bound; the exact sum fits in 64 bits.
  std::int64_t sum = base;
  for (const EquipmentItem& item : kEquipment) sum += std::int64_t{g.*item.count} * (item.*bonus);
  return clamp32(sum);
}

}  // namespace

int effectiveAttack(const Game& g) { return withBonus(g, g.ATK, &EquipmentItem::atkBonus); }
int effectiveDefence(const Game& g) { return withBonus(g, g.DEF, &EquipmentItem::defBonus); }

std::int64_t fightCost(int attack, int defence, const Monster& m) {
  // An attack of 0 would divide by zero. It counts as 1: every hit point of
  // the monster then costs one strike, which is where the formula heads as
  // the attack falls towards 0 from above. The fight is lost, not the game.
  if (attack == 0) attack = 1;
  if (defence >= m.ATK) return 0;
  // The monster strikes once per whole multiple of the attack in its hit
  // points; the defence is credited once against the sum. A negative
  // attack gives a negative count, and the formula stands as it is.
  std::int64_t strikes = std::int64_t{m.HP} / attack;
  return std::int64_t{m.ATK} * strikes - defence;
}

void fight(Game& g, const Monster& m) {
  g.HP = clamp32(std::int64_t{g.HP} - fightCost(effectiveAttack(g), effectiveDefence(g), m));
  g.GOLD = satAdd(g.GOLD, m.GOLD);
  g.deathCause = killedBy(m.letter);
}

}  // namespace vm

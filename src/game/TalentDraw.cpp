/*
 * Reduces the raw number modulo 5: 12 gives 2, Poison.
 */
#include "game/TalentDraw.h"

namespace vm {

Talent drawTalent(const RandomSource& random) { return static_cast<Talent>(random() % 5); }

}  // namespace vm

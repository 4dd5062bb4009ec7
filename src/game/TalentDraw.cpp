#include "game/TalentDraw.h"

namespace vm {

int drawTalent(const RandomSource& random) { return static_cast<int>(random() % 5); }

}  // namespace vm

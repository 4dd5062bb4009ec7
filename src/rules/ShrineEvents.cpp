#include "rules/ShrineEvents.h"

#include "rules/Moves.h"
#include "rules/Talents.h"

namespace vm {

namespace {

// The box is redrawn at once; for poison that is a tick of its own, on top
// of the one the next pass of the main loop brings. The archive keeps the
// drawn talent: a new start forgets the shrine.
EventEffect takeTalent(Talent talent) {
  return [talent](Context& c, const Firing& f) {
    stepPlayer(c, f.key);
    c.g.at(f.mechanism) = ' ';
    c.g.tf = archiveNumber(talent);
    talentBoxPass(c);
    return FollowUp::nothing();
  };
}

}  // namespace

std::vector<FixedCellEvent> shrineEvents() {
  // The three cells of column 111 touch: once one is spent, its neighbours
  // above and below are entered from it.
  // clang-format off
  return concatenated({
      //         mechanism              cell        effect
      fourSided("self-destruct cell",  {35, 117}, takeTalent(Talent::SelfDestruct)),
      fourSided("poison cell",         {35, 111}, takeTalent(Talent::Poison)),
      fourSided("heal cell",           {34, 111}, takeTalent(Talent::Heal)),
      fourSided("no-talent cell",      {33, 111}, takeTalent(Talent::None)),
  });
  // clang-format on
}

}  // namespace vm

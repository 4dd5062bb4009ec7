/*
 * Tile rules come first; events are tried only when no tile rule ran.
 */
#include "rules/RuleChain.h"

#include "rules/Events.h"
#include "rules/TileRules.h"

namespace vm {

ChainResult runRuleChain(Context& c, int key) {
  if (runTileRules(c, key)) return {true, FollowUp::nothing()};
  return runEvents(c, key);
}

}  // namespace vm

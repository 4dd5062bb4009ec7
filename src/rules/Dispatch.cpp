#include "rules/Dispatch.h"

#include "console/Keys.h"
#include "rules/Talents.h"
#include "screens/HelpScreen.h"
#include "screens/InventoryScreen.h"

namespace vm {

namespace {

FollowUp openHelp(Context& c) {
  showHelp(c.con);
  c.g.helpOpen = true;
  return FollowUp::nothing();
}
FollowUp closeHelp(Context& c) {
  c.g.helpOpen = false;
  return FollowUp::redraw();
}
FollowUp openInventory(Context& c) {
  showInventory(c.g, c.con);
  c.g.inventoryOpen = true;
  return FollowUp::nothing();
}
FollowUp closeInventory(Context& c) {
  c.g.inventoryOpen = false;
  return FollowUp::redraw();
}
FollowUp useHeal(Context& c) {
  heal(c);
  return FollowUp::nothing();
}
FollowUp useSelfDestruct(Context& c) {
  selfDestruct(c);
  return FollowUp::nothing();
}
FollowUp askReset(Context&) { return FollowUp::open(Dialog::Reset); }
FollowUp openAuthorEditor(Context&) { return FollowUp::open(Dialog::AuthorEditor); }

// One dispatch test: its key, the condition on the game, the handler.
struct DispatchTest {
  int key;
  bool (*holds)(const Game&);
  FollowUp (*handler)(Context&);
};

// clang-format off
const DispatchTest kDispatchTests[] = {
    // key     condition                                                                  handler
    {key::B,  [](const Game& g) { return !g.helpOpen; },                                  openHelp},
    {key::B,  [](const Game& g) { return g.helpOpen; },                                   closeHelp},
    {key::M,  [](const Game& g) { return !g.inventoryOpen; },                             openInventory},
    {key::M,  [](const Game& g) { return g.inventoryOpen; },                              closeInventory},
    {key::A,  [](const Game& g) { return isTalent(g.tf, Talent::Heal) && g.ATK > 0 && g.DEF > 0; },          useHeal},
    {key::A,  [](const Game& g) { return isTalent(g.tf, Talent::SelfDestruct) && g.HP >= 70 && g.selfDestructCharges > 0; }, useSelfDestruct},
    {key::Z,  [](const Game&) { return true; },                                           askReset},
    {key::P,  [](const Game&) { return true; },                                           openAuthorEditor},
};
// clang-format on

}  // namespace

FollowUp runDispatch(Context& c, int key) {
  // The first test that holds runs, and only it: a key that opens a screen
  // must not meet the test that closes it again.
  for (const DispatchTest& t : kDispatchTests)
    if (t.key == key && t.holds(c.g)) return t.handler(c);
  return FollowUp::nothing();
}

}  // namespace vm

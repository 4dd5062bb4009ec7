#pragma once

#include <ostream>

#include "app/GameLoop.h"
#include "rules/EventTable.h"
#include "rules/RuleChain.h"
#include "support/GameFixture.h"

namespace vm::test {

// A fresh game with the player put straight onto a cell, as a loaded
// position would put them, and keys pressed through the rule chain with
// what its rules ask for carried out, as the loop does.
class EventsTest : public GameFixture {
 protected:
  void placeAt(Cell p) { g.player = p; }
  // The key through the rule chain (tile rules, then events).
  bool press(int key) {
    ChainResult chain = runRuleChain(ctx, key);
    carryOut(ctx, chain.followUp);
    return chain.ran;
  }
  bool pressFrom(Cell p, int key) {
    placeAt(p);
    return press(key);
  }
  Cell player() const { return g.player; }
  char cellAt(Cell p) const { return cell(p.row, p.col); }
  void setCellAt(Cell p, char ch) { setCell(p.row, p.col, ch); }
};

}  // namespace vm::test

namespace vm {
// Failure messages name cells as (row,column).
inline std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.row << "," << c.col << ")"; }
}  // namespace vm

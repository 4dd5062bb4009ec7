#pragma once

#include "game/Ending.h"
#include "game/SaveSet.h"
#include "screens/SaveNotice.h"

namespace vm {

// The dialogues a key may open.
enum class Dialog { None, Reset, AuthorEditor };

// What must follow a rule's effect, carried out by the loop in this order:
// the dialogue, the screen cleared, the save, the full redraw, the notice
// (also when the save failed), the end.
struct FollowUp {
  Dialog dialog = Dialog::None;
  bool clearScreen = false;
  SaveSet save = SaveSet::None;
  bool fullRedraw = false;
  Notice notice = Notice::None;
  Ending end = Ending::Running;

  static FollowUp nothing() { return {}; }
  static FollowUp redraw() { return {.fullRedraw = true}; }
  static FollowUp open(Dialog d) { return {.dialog = d}; }
};

// Whether a key ran an element of the rule chain, and what must follow it.
struct ChainResult {
  bool ran = false;
  FollowUp followUp;
};

}  // namespace vm

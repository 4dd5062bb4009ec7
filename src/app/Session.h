#pragma once

#include "app/TakeBack.h"
#include "archive/Archive.h"
#include "console/ScreenModel.h"
#include "game/TalentDraw.h"
#include "rules/Context.h"
#include "screens/AssistRows.h"

namespace vm {

// One run of the game: what the rules may touch (the game and the
// console), and what only the loop uses: the archive it saves to and the
// random source of the talent draw; in the assist mode, its rows; with
// --undo, the keys it can take back; with --slots, S opens the slots; with
// --mouse, the screen a click walks over.
struct Session : Context {
  Archive& archive;
  RandomSource random;
  AssistRows* assist = nullptr;
  TakeBack* takeBack = nullptr;              // --undo
  bool slots = false;                        // --slots
  const ScreenModel* clickScreen = nullptr;  // --mouse
};

}  // namespace vm

#pragma once

#include "app/Session.h"
#include "game/Ending.h"
#include "rules/FollowUp.h"

namespace vm {

// Start-up: console set-up, start-up patch, map print, archive load, the
// player's mark. The archive has been opened before (Archive::open), when
// the game still had no screen to take.
void startUp(Session& s);

// What one key did: whether an element of the rule chain ran (only then
// does the loop make a new pass), and whether the game ended.
struct KeyOutcome {
  bool ruleRan = false;
  Ending end = Ending::Running;
};

// One key: the dispatch tests, then the rule chain, each followed by what
// it asked for.
KeyOutcome dispatchKey(Session& s, int key);

// One key as the loop takes it: dispatchKey, then the turn end.
KeyOutcome handleKey(Session& s, int key);

// Carries out what a rule asked for, in order: the dialogue (and what it
// asks for in turn), the cleared screen, the save, the full redraw, the
// notice (the one asked for, or that the save failed). Returns how the game
// ends, or Ending::Running.
Ending carryOut(Session& s, const FollowUp& f);

// The whole game screen again: clear, map, player, panel, talent box.
void fullRedraw(Session& s);

// The talent box pass, with the talent drawn first on a first start (and
// the notice when it could not be saved).
void talentPass(Session& s);

// The pass that opens the key loop and follows every key that ran an
// element of the rule chain: the status panel, then the talent pass.
void loopPass(Session& s);

// One key the loop took, handled as the loop handles it: taken back (U
// with --undo), the slot screen (S with --slots), or the game's key,
// followed by a new pass when it ran a rule. Ending::Running while the
// game goes on.
Ending playKey(Session& s, int key);

// One key of the loop: read, handled (playKey; a click walks, with
// --mouse), and followed by a new pass when it ran a rule. Ending::Running
// while the game goes on. A caller that steps
// the loop itself (to look at the game between keys) runs loopPass once
// first, as mainLoop does.
Ending loopKey(Session& s);

// The keys, one after the other, until the game ends one way or another.
Ending keyLoop(Session& s);

// The opening pass, then the key loop.
Ending mainLoop(Session& s);

// Start-up followed by the key loop.
Ending runGame(Session& s);

// The pause at exit: drops what is left of the typed line, then waits for
// one character.
void exitPause(Console& con);

// The game to its end and the pause at exit. With --undo, U at the
// game-over screen takes the fatal key back and the game goes on; any
// other key there ends it.
Ending playToEnd(Session& s);

}  // namespace vm

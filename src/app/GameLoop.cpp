#include "app/GameLoop.h"

#include <chrono>
#include <cstdint>

#include "app/WalkByClick.h"
#include "dialogs/AuthorEditor.h"
#include "dialogs/ResetDialog.h"
#include "dialogs/SlotDialog.h"
#include "game/MapSetup.h"
#include "rules/Dispatch.h"
#include "rules/RuleChain.h"
#include "rules/Talents.h"
#include "rules/TurnEnd.h"
#include "screens/Cells.h"
#include "screens/GameScreen.h"
#include "screens/MapPrint.h"
#include "screens/StatusPanel.h"

namespace vm {

namespace {

constexpr Cell kStartCell{1, 20};

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

FollowUp runDialog(Session& s, Dialog d) {
  switch (d) {
    case Dialog::Reset: return resetDialog(s.con, s.archive);
    case Dialog::AuthorEditor: return authorEditor(s.g, s.con);
    case Dialog::None: break;
  }
  return FollowUp::nothing();
}

// The assist rows come back after every pass of the loop, every key and
// every full redraw: a cleared screen never leaves them blank for long.
void drawAssist(Session& s) {
  if (s.assist) s.assist->draw(s.g, s.con);
}

}  // namespace

void startUp(Session& s) {
  s.con.clear();
  s.con.requestSize(122, 61);
  s.con.hideCursor();
  s.con.clear();
  applyStartupPatch(s.g);
  printMap(s.g, s.con, cellsPrintedAsWall);
  s.archive.load(s.g);
  if (!Game::onGrid(s.g.player)) s.g.player = kStartCell;  // a saved position off the grid
  s.g.at(s.g.player) = ' ';
  drawPlayer(s.con, s.g.player);
}

void talentPass(Session& s) {
  if (isTalent(s.g.tf, Talent::Undrawn) && !s.archive.recordTalent(s.g, drawTalent(s.random)))
    drawNotice(s.con, Notice::NotSaved);
  talentBoxPass(s);
}

void fullRedraw(Session& s) {
  if (s.g.keyRoomArmed) refillKeyRoom(s.g);
  drawGameScreen(s.g, s.con);
  talentPass(s);
  drawAssist(s);
}

Ending carryOut(Session& s, const FollowUp& f) {
  if (f.dialog != Dialog::None) return carryOut(s, runDialog(s, f.dialog));
  if (f.clearScreen) s.con.clear();
  const bool saved = f.save == SaveSet::None || s.archive.save(f.save, s.g);
  if (f.fullRedraw) fullRedraw(s);
  drawNotice(s.con, saved ? f.notice : Notice::NotSaved);
  return f.end;
}

KeyOutcome dispatchKey(Session& s, int key) {
  if (Ending e = carryOut(s, runDispatch(s, key)); e != Ending::Running) return {false, e};
  ChainResult chain = runRuleChain(s, key);
  return {chain.ran, carryOut(s, chain.followUp)};
}

KeyOutcome handleKey(Session& s, int key) {
  KeyOutcome k = dispatchKey(s, key);
  if (k.end == Ending::Running) k.end = carryOut(s, turnEnd(s));
  return k;
}

void loopPass(Session& s) {
  drawStatusPanel(s.g, s.con);
  talentPass(s);
  drawAssist(s);
}

Ending loopKey(Session& s) {
  if (s.assist) s.assist->keyRead(s.g);
  const int key = s.con.readKey();
  if (key == key::EndOfInput) return Ending::InputEnded;
  if (key == key::Click) return walkByClick(s, s.con.clickedCell());
  return playKey(s, key);
}

Ending playKey(Session& s, int key) {
  // Taking back is no key of the game: no rule, no pass, no tick.
  if (s.takeBack && key == key::U) {
    s.takeBack->takeBack(s.g);
    return Ending::Running;
  }
  if (s.takeBack) s.takeBack->beforeKey(s.g);
  // The slot screen is no key of the game either: no rule runs, and the
  // game screen is drawn again after it.
  KeyOutcome k = s.slots && key == key::S ? KeyOutcome{false, carryOut(s, slotDialog(s.g, s.con, s.archive, now()))}
                                          : handleKey(s, key);
  drawAssist(s);
  // A key that runs no element of the rule chain gets no new pass: the
  // panel is not drawn again and no poison tick happens.
  if (k.end == Ending::Running && k.ruleRan) loopPass(s);
  if (s.takeBack) s.takeBack->afterKey(s.g);
  return k.end;
}

Ending keyLoop(Session& s) {
  for (;;)
    if (Ending e = loopKey(s); e != Ending::Running) return e;
}

Ending mainLoop(Session& s) {
  loopPass(s);
  return keyLoop(s);
}

Ending runGame(Session& s) {
  startUp(s);
  return mainLoop(s);
}

void exitPause(Console& con) {
  con.answers().discardBuffered();
  con.answers().get();
}

Ending playToEnd(Session& s) {
  Ending ending = runGame(s);
  while (ending == Ending::GameOver && s.takeBack) {
    s.con.answers().discardBuffered();
    if (s.con.readKey() != key::U || !s.takeBack->takeBack(s.g)) return ending;
    ending = keyLoop(s);
  }
  if (ending != Ending::InputEnded) exitPause(s.con);
  return ending;
}

}  // namespace vm

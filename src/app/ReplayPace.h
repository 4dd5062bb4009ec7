#pragma once

#include "console/TerminalConsole.h"

namespace vm {

// The pace of a replay: each key's screen stays for the delay. On a
// terminal, Space pauses until Space again, and Q (or Ctrl-C) stops; what is
// typed there steers the replay, it is never the game's input.
class ReplayPace {
 public:
  ReplayPace(TerminalConsole& con, int delayMs) : con_(con), delayMs_(delayMs) {}

  // Before each key or answer: false once the replay is stopped.
  bool beforeInput();
  // The final screen stays until a key, on a terminal that can give one.
  void holdFinalScreen();

  bool stopped() const { return stopped_; }

 private:
  // A signal from outside came (TerminalConsole::holdEndingSignals): the
  // replay stops at once.
  bool endedBySignal() const { return con_.heldEndingSignal() != 0; }
  // Whether a terminal is there to steer with.
  bool steered() const { return con_.input().typed() && !con_.input().ended(); }
  // A byte typed within `timeoutMs` milliseconds (-1: as long as it takes),
  // or -1; Ctrl-Z stops the game meanwhile, as at any key.
  int typedWithin(int timeoutMs);
  // False when the replay is stopped during the pause.
  bool waitWhilePaused();
  bool stop();

  TerminalConsole& con_;
  int delayMs_;
  bool stopped_ = false;
};

}  // namespace vm

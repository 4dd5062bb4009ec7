#pragma once

#include <string_view>

#include "platform/Terminal.h"

namespace vm::platform {

// How the game's terminal is handed back and taken again, built once before
// any handler can need it.
struct TerminalHandover {
  int outFd;                       // where the bytes go
  std::string_view giveBackBytes;  // attributes reset, cursor shown, main screen
  std::string_view takeBackBytes;  // alternate screen, cursor hidden
  const RawMode* keys;             // raw key input to undo and redo; null when there is none
};

// The ways out and back in that bypass the game's own end, each handing the
// terminal over as `TerminalHandover` says:
// - everything that would end the process from outside the game (Ctrl-C as
//   a signal, termination, hang-up, a reader of the output gone, a crash, an
//   uncaught exception ...) gives the terminal back, and the process then
//   ends as it would have without the game's help, so its exit status and
//   any core dump stay true;
// - a stop (the suspend key or a stop from outside) gives the terminal back
//   before the process stops; the continue takes it again and asks for a
//   repaint, as does a window resize.
// A repaint is asked for through a self-pipe, so the handlers make only
// async-signal-safe calls. One guard at a time per process.
class SignalGuard {
 public:
  // `watchRepaint`: keep the self-pipe (for a terminal that shows the game).
  SignalGuard(const TerminalHandover& handover, bool watchRepaint);
  ~SignalGuard();  // the previous handlers come back
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Read end of the self-pipe, readable when a repaint is due; -1 when
  // repaints are not watched.
  int repaintFd() const;
  // Empties the pipe; true when a repaint was asked for since the last call.
  bool takeRepaint();
  // Stops the process as the terminal's suspend key would; returns once it
  // continues (at once where nothing can continue it).
  void suspend();
  // What the raw mode puts back has changed since the guard was built (a
  // window sized at start-up): a way out puts back what it holds now.
  void settingsChanged();
  // The terminal has been given back by the normal way: from now on a way
  // out just ends the process, and a stop hands nothing over.
  void disarm();

  // Bytes for standard error when a way out ends the process while the
  // guard is armed, once the terminal is given back: what the game would
  // have said at its own end (that a recording could not be written).
  // Replaces what was set before.
  void setPartingWords(std::string_view bytes);

  // From now on a signal that would end the process from outside (anything
  // but a fault of its own) is held instead, so that the game can end by
  // its own way and clean up first: the first one is noted for heldEnding()
  // and wakes the self-pipe (made now if there was none); a second one ends
  // the process at once, as without the hold. Where the system has no such
  // signals (Windows), nothing is held.
  void holdEndings();
  // The signal held, or 0.
  int heldEnding() const;
  // Ends the process by the signal held, as the signal would have ended it.
  [[noreturn]] void endByHeldSignal();
};

}  // namespace vm::platform

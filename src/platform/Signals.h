#pragma once

#include <string_view>

#include "platform/Terminal.h"

namespace vm::platform {

// The ways out that bypass the game's own end. Interrupt, termination,
// hang-up and quit signals (and an uncaught exception) put the terminal back
// and end the process; a window resize is passed on through a self-pipe, so
// the handlers do nothing but async-signal-safe calls. What to put back is
// built once, when the guard is made. One guard at a time per process.
class SignalGuard {
 public:
  // On a way out: `saved` is set again on `ttyFd` (when not null) and
  // `restoreBytes` are written to `outFd`.
  SignalGuard(int outFd, std::string_view restoreBytes, int ttyFd, const TerminalSettings* saved, bool watchResize);
  ~SignalGuard();  // the previous handlers come back
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Read end of the self-pipe, readable after a resize; -1 when resizes are
  // not watched.
  int resizeFd() const;
  // Empties the pipe; true when a resize came since the last call.
  bool takeResize();
  // The terminal has been put back by the normal way: the handlers just end
  // the process from now on.
  void disarm();
};

}  // namespace vm::platform

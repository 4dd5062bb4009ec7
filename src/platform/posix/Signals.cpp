#include "platform/Signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "platform/posix/Portable.h"
#include "platform/posix/TerminalSettings.h"

namespace vm::platform {

namespace {

// Every signal whose default action ends the process (the real-time ones
// are added at run time: their numbers are not constants).
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Everything the handlers touch, filled before they are installed.
volatile sig_atomic_t gArmed = 0;      // the terminal is the game's to hand over
volatile sig_atomic_t gGivenBack = 0;  // given back for a stop, not taken again yet
int gOutFd = -1;
char gGiveBack[64];
size_t gGiveBackLength = 0;
char gTakeBack[64];
size_t gTakeBackLength = 0;
int gTtyFd = -1;  // in raw mode; -1: none
termios gFound{};
termios gRaw{};
int gWakeRead = -1;
int gWakeWrite = -1;
volatile sig_atomic_t gRepaintAsked = 0;  // a wake-up was for a repaint, not only for a held ending
// Standard error's parting words, written on a way out while armed.
char gParting[8192];
volatile sig_atomic_t gPartingLength = 0;
// Endings held for the game to end by its own way (holdEndings).
volatile sig_atomic_t gHolding = 0;
volatile sig_atomic_t gHeld = 0;
// The actions found, by signal number, and which of them were replaced.
struct sigaction gPrevious[NSIG];
bool gReplaced[NSIG];
std::terminate_handler gPreviousTerminate = nullptr;

template <typename F>
void forEachEndingSignal(F f) {
  for (int sig : kEndingSignals) f(sig);
    // The real-time signals end a process too, where the system has them
    // (Linux, FreeBSD; not macOS nor OpenBSD).
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
#endif
}

void writeBytes(int fd, const char* bytes, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;  // a reader gone, or a terminal hung up: nothing to show it to
    }
  }
}

void wake() {
  if (gWakeWrite < 0) return;
  const char b = 1;
  ssize_t ignored = write(gWakeWrite, &b, 1);  // a full pipe already holds a wake-up
  (void)ignored;
}

void wakeForRepaint() {
  gRepaintAsked = 1;
  wake();
}

void giveBack() {
  if (gTtyFd >= 0) tcsetattr(gTtyFd, TCSANOW, &gFound);
  writeBytes(gOutFd, gGiveBack, gGiveBackLength);
}

void takeBack() {
  if (gTtyFd >= 0) tcsetattr(gTtyFd, TCSANOW, &gRaw);
  writeBytes(gOutFd, gTakeBack, gTakeBackLength);
  gGivenBack = 0;
  wakeForRepaint();
}

// A game continued in the background leaves the terminal to the shell; the
// shell's `fg` continues it again. A terminal that is not the process's
// controlling one has no foreground to ask about.
bool inForeground() {
  const pid_t foreground = tcgetpgrp(gTtyFd >= 0 ? gTtyFd : gOutFd);
  return foreground < 0 || foreground == getpgrp();
}

// For good: a way out. What the game had to say at its end follows the
// terminal given back, as it would on the game's own way out.
void putTerminalBack() {
  if (!gArmed) return;
  gArmed = 0;
  if (!gGivenBack) giveBack();
  writeBytes(STDERR_FILENO, gParting, static_cast<size_t>(gPartingLength));
}

void setMask(int how, int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(how, &set, nullptr);
}

// A fault the processor raised comes again when the handler returns, at the
// same instruction, so the action found meets it where it happened.
bool raisedByAFault(int sig, const siginfo_t* info) {
  return (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info != nullptr && info->si_code > 0;
}

void onEndingSignal(int sig, siginfo_t* info, void*) {
  const int savedErrno = errno;
  if (gHolding && gHeld == 0 && !raisedByAFault(sig, info)) {
    gHeld = sig;
    wake();
    errno = savedErrno;
    return;
  }
  putTerminalBack();
  sigaction(sig, &gPrevious[sig], nullptr);
  if (!raisedByAFault(sig, info)) {
    setMask(SIG_UNBLOCK, sig);
    raise(sig);
  }
  errno = savedErrno;
}

// Stops the process by `sig`'s default action; returns once it continues,
// or at once where the system drops the stop (in a process group that no
// shell controls).
void stopBy(int sig) {
  struct sigaction found;
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &found);
  setMask(SIG_UNBLOCK, sig);
  raise(sig);  // stopped here; the continue's handler runs before this returns
  setMask(SIG_BLOCK, sig);
  sigaction(sig, &found, nullptr);
}

void onStop(int) {
  const int savedErrno = errno;
  if (gArmed && !gGivenBack) {
    giveBack();
    gGivenBack = 1;
  }
  stopBy(SIGTSTP);
  // No continue came: the stop was dropped, and the game goes on at once.
  if (gArmed && gGivenBack && inForeground()) takeBack();
  errno = savedErrno;
}

// Also after a stop the game did not see (SIGSTOP, or one for terminal
// input): the shell may have set the terminal for itself meanwhile. A game
// continued in the background (the shell's `bg`) has nothing to show there
// and must not read the shell's keys, so it stops again, as a program that
// writes to a terminal it does not hold does, until `fg` continues it with
// the terminal.
void onContinue(int) {
  const int savedErrno = errno;
  if (gArmed && !inForeground()) {
    stopBy(SIGTTOU);  // the continue that ends this stop is handled once this returns
  } else if (gArmed) {
    takeBack();
  }
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  wakeForRepaint();
  errno = savedErrno;
}

void onTerminate() {
  putTerminalBack();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

size_t copyBytes(std::string_view from, char* to, size_t capacity) {
  const size_t n = std::min(from.size(), capacity);
  std::copy_n(from.data(), n, to);
  return n;
}

// Installs `handler` for `sig` unless the signal was ignored when the game
// started (a game started with `nohup` or in the background of a shell
// without job control keeps it so).
void install(int sig, const struct sigaction& handler) {
  struct sigaction found {};
  if (sigaction(sig, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  if (sigaction(sig, &handler, &gPrevious[sig]) == 0) gReplaced[sig] = true;
}

// A way out or a continue is never interrupted halfway through handing the
// terminal over by another one, nor by a stop.
sigset_t handoverMask() {
  sigset_t set;
  sigemptyset(&set);
  forEachEndingSignal([&](int sig) { sigaddset(&set, sig); });
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

}  // namespace

SignalGuard::SignalGuard(const TerminalHandover& handover, bool watchRepaint) {
  gOutFd = handover.outFd;
  gGiveBackLength = copyBytes(handover.giveBackBytes, gGiveBack, sizeof gGiveBack);
  gTakeBackLength = copyBytes(handover.takeBackBytes, gTakeBack, sizeof gTakeBack);
  const TerminalSettings* modes = handover.keys ? handover.keys->settings() : nullptr;
  gTtyFd = modes ? handover.keys->fd() : -1;
  if (modes) {
    gFound = modes->found;
    gRaw = modes->raw;
  }
  int fds[2];
  if (watchRepaint && posix::nonBlockingPipe(fds) == 0) {
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
  }
  gGivenBack = 0;
  gRepaintAsked = 0;
  gPartingLength = 0;
  gHolding = 0;
  gHeld = 0;
  gArmed = 1;

  std::fill(std::begin(gReplaced), std::end(gReplaced), false);
  struct sigaction ending {};
  ending.sa_sigaction = onEndingSignal;
  ending.sa_flags = SA_SIGINFO;
  ending.sa_mask = handoverMask();
  forEachEndingSignal([&](int sig) { install(sig, ending); });
  gPreviousTerminate = std::set_terminate(onTerminate);

  // Nothing else is held off during a stop: the continue's handler runs
  // inside it, and a way out that comes while stopped is not held back.
  // Neither restarts what it interrupted: a read that was waiting for a key
  // returns, so that the repaint asked for is seen.
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  install(SIGTSTP, stop);
  struct sigaction resume {};
  resume.sa_handler = onContinue;
  resume.sa_mask = handoverMask();
  install(SIGCONT, resume);
  if (gWakeRead >= 0) {
    struct sigaction resize {};
    sigemptyset(&resize.sa_mask);
    resize.sa_handler = onResize;
    resize.sa_flags = SA_RESTART;
    install(SIGWINCH, resize);
  }
}

SignalGuard::~SignalGuard() {
  gArmed = 0;
  gHolding = 0;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (gReplaced[sig]) sigaction(sig, &gPrevious[sig], nullptr);
    gReplaced[sig] = false;
  }
  std::set_terminate(gPreviousTerminate);
  if (gWakeRead >= 0) {
    close(gWakeRead);
    close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
  }
}

// The modes are all a POSIX terminal is given back, and they are set once.
void SignalGuard::settingsChanged() {}

int SignalGuard::repaintFd() const { return gWakeRead; }

// The pipe is emptied whatever woke it; only a resize or a continue asks
// for a repaint.
bool SignalGuard::takeRepaint() {
  if (gWakeRead < 0) return false;
  char buf[64];
  while (read(gWakeRead, buf, sizeof buf) > 0) {
  }
  const bool asked = gRepaintAsked != 0;
  gRepaintAsked = 0;
  return asked;
}

void SignalGuard::suspend() { raise(SIGTSTP); }

void SignalGuard::disarm() { gArmed = 0; }

void SignalGuard::setPartingWords(std::string_view bytes) {
  gPartingLength = 0;  // never half old, half new words
  gPartingLength = static_cast<sig_atomic_t>(copyBytes(bytes, gParting, sizeof gParting));
}

void SignalGuard::holdEndings() {
  int fds[2];
  if (gWakeRead < 0 && posix::nonBlockingPipe(fds) == 0) {
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
  }
  gHolding = 1;
}

int SignalGuard::heldEnding() const { return gHeld; }

void SignalGuard::endByHeldSignal() {
  const int sig = gHeld;
  putTerminalBack();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  setMask(SIG_UNBLOCK, sig);
  raise(sig);
  _exit(128 + sig);  // a signal whose default is not to end (none is held)
}

}  // namespace vm::platform

#include "platform/Signals.h"

#include "platform/Process.h"

// A page has no signals: closing the tab ends the game at once, as a kill
// would, and nothing needs handing back. The guard only gives the console a
// descriptor to wait on during a pause, so that a pause waits through
// waitReadable, which lets the page show what was drawn, instead of
// blocking the page.

namespace vm::platform {

namespace {

// Never readable: the page never asks for a repaint.
constexpr int kPageWake = 1000;

}  // namespace

SignalGuard::SignalGuard(const TerminalHandover&, bool) {}
SignalGuard::~SignalGuard() = default;
int SignalGuard::repaintFd() const { return kPageWake; }
bool SignalGuard::takeRepaint() { return false; }
void SignalGuard::suspend() {}
void SignalGuard::disarm() {}
void SignalGuard::settingsChanged() {}
void SignalGuard::setPartingWords(std::string_view) {}
void SignalGuard::holdEndings() {}
int SignalGuard::heldEnding() const { return 0; }
void SignalGuard::endByHeldSignal() { exitNow(1); }

}  // namespace vm::platform

#include "platform/Signals.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/windows/ConsoleInput.h"
#include "platform/windows/Handles.h"
#include "platform/windows/TerminalSettings.h"

namespace vm::platform {

namespace {

// Everything the control handler touches, filled before it is installed.
// The handler runs on a thread of its own; the flag lets one way out put
// the console back, once.
std::atomic<bool> gArmed{false};
HANDLE gOut = INVALID_HANDLE_VALUE;
char gRestore[128];
DWORD gRestoreLength = 0;
TerminalSettings gSaved;
bool gHaveSaved = false;
const RawMode* gKeys = nullptr;
int gWakeRead = -1;
int gWakeWrite = -1;
// Standard error's parting words, written on a way out while armed.
char gParting[8192];
std::atomic<DWORD> gPartingLength{0};
std::terminate_handler gPreviousTerminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousCrashFilter = nullptr;

void writeBytes(HANDLE to, const char* bytes, DWORD length) {
  DWORD done = 0;
  while (done < length) {
    DWORD n = 0;
    if (!WriteFile(to, bytes + done, length - done, &n, nullptr) || n == 0) break;
    done += n;
  }
}

// The restore bytes go first, while the console still interprets them;
// what the game had to say at its end follows.
void putConsoleBack() {
  if (!gArmed.exchange(false)) return;
  writeBytes(gOut, gRestore, gRestoreLength);
  if (gHaveSaved) windows::putBack(gSaved);
  writeBytes(GetStdHandle(STD_ERROR_HANDLE), gParting, gPartingLength.load());
}

// Ctrl-C (while the console is not raw: in raw mode it is a key the game
// reads itself; some consoles send it as an event all the same),
// Ctrl-Break, closing the window, logging off and shutting down: the console
// is put back. The process then ends as Windows ends a program on Ctrl-C
// (STATUS_CONTROL_C_EXIT), or, for the others, by the system's own handling.
BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: putConsoleBack(); ExitProcess(STATUS_CONTROL_C_EXIT);
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: putConsoleBack(); break;
    default: break;
  }
  return FALSE;
}

// A crash (an access violation, say) puts the console back too, then goes
// on to the system's own handling, which ends the process with the
// exception's code.
LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
  putConsoleBack();
  return EXCEPTION_CONTINUE_SEARCH;
}

void onTerminate() {
  putConsoleBack();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

}  // namespace

SignalGuard::SignalGuard(const TerminalHandover& handover, bool watchRepaint) {
  gOut = windows::handleOf(handover.outFd);
  gRestoreLength = static_cast<DWORD>(std::min(handover.giveBackBytes.size(), sizeof gRestore));
  std::copy_n(handover.giveBackBytes.data(), gRestoreLength, gRestore);
  gKeys = handover.keys;
  const TerminalSettings* saved = gKeys ? gKeys->settings() : nullptr;
  gHaveSaved = saved != nullptr;
  if (saved) gSaved = *saved;
  gPartingLength = 0;
  gArmed = true;
  SetConsoleCtrlHandler(onControl, TRUE);
  gPreviousTerminate = std::set_terminate(onTerminate);
  gPreviousCrashFilter = SetUnhandledExceptionFilter(onCrash);

  int fds[2];
  if (watchRepaint && _pipe(fds, 64, _O_BINARY | _O_NOINHERIT) == 0) {
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
    windows::watchResize(gOut, gWakeWrite);
  }
}

SignalGuard::~SignalGuard() {
  if (gWakeRead >= 0) {
    windows::unwatchResize();
    _close(gWakeRead);
    _close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
  }
  std::set_terminate(gPreviousTerminate);
  SetUnhandledExceptionFilter(gPreviousCrashFilter);
  SetConsoleCtrlHandler(onControl, FALSE);
  gArmed = false;
}

// The handler may run on its own thread meanwhile: it finds the guard
// disarmed while the copy is made, and the console not yet its to put back.
void SignalGuard::settingsChanged() {
  const TerminalSettings* saved = gKeys ? gKeys->settings() : nullptr;
  if (!saved || !gArmed.exchange(false)) return;
  gSaved = *saved;
  gHaveSaved = true;
  gArmed = true;
}

int SignalGuard::repaintFd() const { return gWakeRead; }

bool SignalGuard::takeRepaint() {
  if (gWakeRead < 0) return false;
  const HANDLE h = windows::handleOf(gWakeRead);
  bool any = false;
  char buf[64];
  for (long long waiting = windows::pipeBytesWaiting(h); waiting > 0; waiting = windows::pipeBytesWaiting(h)) {
    DWORD n = 0;
    if (!ReadFile(h, buf, static_cast<DWORD>(std::min<long long>(waiting, sizeof buf)), &n, nullptr) || n == 0) break;
    any = true;
  }
  return any;
}

// A Windows console has no job control: nothing stops the game, and so
// nothing would continue it.
void SignalGuard::suspend() {}

void SignalGuard::disarm() { gArmed = false; }

void SignalGuard::setPartingWords(std::string_view bytes) {
  gPartingLength = 0;  // never half old, half new words
  const DWORD n = static_cast<DWORD>(std::min(bytes.size(), sizeof gParting));
  std::copy_n(bytes.data(), n, gParting);
  gPartingLength = n;
}

// The console's control events end the process from the handler's own
// thread (see onControl); none is held.
void SignalGuard::holdEndings() {}

int SignalGuard::heldEnding() const { return 0; }

void SignalGuard::endByHeldSignal() { std::abort(); }

}  // namespace vm::platform

#include "platform/Signals.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/Process.h"
#include "platform/windows/ConsoleInput.h"
#include "platform/windows/Handles.h"
#include "platform/windows/TerminalSettings.h"

namespace vm::platform {

namespace {

// Ctrl-C and Ctrl-Break end the game as an interrupt does on POSIX (128 +
// SIGINT); closing the window, logging off and shutting down as a hang-up
// (128 + SIGHUP). With processed input off Ctrl-C is a key, read by the game
// itself; it reaches the handler only while the console is not raw.
constexpr int kInterruptedStatus = 130;
constexpr int kHangUpStatus = 129;

// Everything the control handler touches, filled before it is installed.
// The handler runs on a thread of its own; the flag lets one way out put
// the console back, once.
std::atomic<bool> gArmed{false};
HANDLE gOut = INVALID_HANDLE_VALUE;
char gRestore[128];
DWORD gRestoreLength = 0;
TerminalSettings gSaved;
bool gHaveSaved = false;
int gWakeRead = -1;
int gWakeWrite = -1;
std::terminate_handler gPreviousTerminate = nullptr;

// The restore bytes go first, while the console still interprets them.
void putConsoleBack() {
  if (!gArmed.exchange(false)) return;
  DWORD done = 0;
  while (done < gRestoreLength) {
    DWORD n = 0;
    if (!WriteFile(gOut, gRestore + done, gRestoreLength - done, &n, nullptr) || n == 0) break;
    done += n;
  }
  if (gHaveSaved) windows::putBack(gSaved);
}

BOOL WINAPI onControl(DWORD event) {
  int status = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: status = kInterruptedStatus; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: status = kHangUpStatus; break;
    default: return FALSE;
  }
  putConsoleBack();
  exitNow(status);
}

void onTerminate() {
  putConsoleBack();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

}  // namespace

SignalGuard::SignalGuard(int outFd, std::string_view restoreBytes, int, const TerminalSettings* saved,
                         bool watchResize) {
  gOut = windows::handleOf(outFd);
  gRestoreLength = static_cast<DWORD>(std::min(restoreBytes.size(), sizeof gRestore));
  std::copy_n(restoreBytes.data(), gRestoreLength, gRestore);
  gHaveSaved = saved != nullptr;
  if (saved) gSaved = *saved;
  gArmed = true;
  SetConsoleCtrlHandler(onControl, TRUE);
  gPreviousTerminate = std::set_terminate(onTerminate);

  int fds[2];
  if (watchResize && _pipe(fds, 64, _O_BINARY | _O_NOINHERIT) == 0) {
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
  SetConsoleCtrlHandler(onControl, FALSE);
  gArmed = false;
}

int SignalGuard::resizeFd() const { return gWakeRead; }

bool SignalGuard::takeResize() {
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

void SignalGuard::disarm() { gArmed = false; }

}  // namespace vm::platform

#pragma once

#include <windows.h>

namespace vm::platform::windows {

// The operating-system handle behind a C runtime descriptor;
// INVALID_HANDLE_VALUE when there is none.
HANDLE handleOf(int fd);

// True when `h` is a console (input or screen buffer).
bool isConsole(HANDLE h);

// Bytes waiting in the pipe `h`; -1 when it cannot tell (broken, or not a
// pipe the system can look into).
long long pipeBytesWaiting(HANDLE h);

}  // namespace vm::platform::windows

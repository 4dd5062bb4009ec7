/*
 * Turns C runtime descriptors into Windows handles, and asks of a handle whether it is a console
 * and how many pipe bytes wait.
 */
#include "platform/windows/Handles.h"

#include <io.h>

#include <cstdint>

namespace vm::platform::windows {

HANDLE handleOf(int fd) {
  if (fd < 0) return INVALID_HANDLE_VALUE;
  const std::intptr_t h = _get_osfhandle(fd);
  // Both failure values of _get_osfhandle become INVALID_HANDLE_VALUE.
  return h == -1 || h == -2 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

long long pipeBytesWaiting(HANDLE h) {
  DWORD available = 0;
  if (h == INVALID_HANDLE_VALUE || !PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr)) return -1;
  return available;
}

}  // namespace vm::platform::windows

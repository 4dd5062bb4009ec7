#include "platform/Descriptors.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/ConsoleInput.h"
#include "platform/windows/Handles.h"

namespace vm::platform {

namespace {

using windows::handleOf;

// How long one look at pipes and the console lasts while nothing is
// waiting: a pipe cannot be waited on together with the console, so they
// are looked at in turn.
constexpr DWORD kStepMs = 20;

// Whether a read of `fd` would find something: bytes, the end, or an error.
bool inputWaiting(int fd) {
  const HANDLE h = handleOf(fd);
  if (h == INVALID_HANDLE_VALUE) return true;
  if (h == windows::consoleInput()) return windows::consoleBytesWaiting();
  if (GetFileType(h) == FILE_TYPE_PIPE) return windows::pipeBytesWaiting(h) != 0;  // -1: ended, or cannot tell
  return true;  // a file, or a console read line by line
}

}  // namespace

Readiness waitReadable(int fd, int wakeFd, int timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    windows::pumpConsoleInput();
    Readiness r{Readiness::Status::Ready};
    r.input = fd >= 0 && inputWaiting(fd);
    r.wake = wakeFd >= 0 && windows::pipeBytesWaiting(handleOf(wakeFd)) > 0;
    if (r.input || r.wake) return r;
    DWORD step = kStepMs;
    if (timeoutMs >= 0) {
      const ULONGLONG elapsed = GetTickCount64() - start;
      if (elapsed >= static_cast<ULONGLONG>(timeoutMs)) return {Readiness::Status::TimedOut};
      step = std::min<DWORD>(step, static_cast<DWORD>(static_cast<ULONGLONG>(timeoutMs) - elapsed));
    }
    windows::waitConsoleInput(step);
  }
}

ReadResult readSome(int fd, std::span<char> into) {
  const HANDLE h = handleOf(fd);
  if (h != INVALID_HANDLE_VALUE && h == windows::consoleInput()) {
    while (!windows::consoleBytesWaiting()) windows::waitConsoleInput(INFINITE);
    return {ReadResult::Status::Read, windows::takeConsoleBytes(into)};
  }
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1u << 30));
  if (h == INVALID_HANDLE_VALUE || !ReadFile(h, into.data(), want, &got, nullptr) || got == 0) {
    return {ReadResult::Status::Ended};  // a broken pipe is the writer's end
  }
  return {ReadResult::Status::Read, got};
}

std::size_t writeAll(int fd, std::string_view bytes) {
  const HANDLE h = handleOf(fd);
  std::size_t done = 0;
  while (h != INVALID_HANDLE_VALUE && done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) break;
    done += written;
  }
  return done;
}

}  // namespace vm::platform

#pragma once

#include <windows.h>

#include <cstddef>
#include <span>

namespace vm::platform::windows {

// The console's input in raw mode, read as records and turned into the
// bytes a terminal would send (ConsoleKeys), for the key decoder and the
// answer reader; one per process, attached by RawMode while it is raw.
// Reading the records also sees the window's resizes, which go to the wake
// pipe of the signal guard that watches them.

void attachConsoleInput(HANDLE in);
void detachConsoleInput();
// The attached console input; INVALID_HANDLE_VALUE when none.
HANDLE consoleInput();

// Reads every record waiting, without blocking, and notices resizes.
void pumpConsoleInput();
// Waits at most `ms` milliseconds for a record (or simply that long when
// no console is attached), then reads what came.
void waitConsoleInput(DWORD ms);
bool consoleBytesWaiting();
// Takes up to `into.size()` of the translated bytes.
std::size_t takeConsoleBytes(std::span<char> into);

// The window of `out` is watched: a resize record, or a size that differs
// from the last one seen (some consoles send no record when only the height
// changes), writes a byte into the pipe whose write end is `wakeWriteFd`.
void watchResize(HANDLE out, int wakeWriteFd);
void unwatchResize();

}  // namespace vm::platform::windows

#pragma once

#include <windows.h>

#include "platform/Terminal.h"

namespace vm::platform {

// The console's modes, output code page and window size as they were found. Shared by
// the raw mode, which saves them, and the signal guard, which puts them
// back; a plain value, so that the control handler reads its own copy.
struct TerminalSettings {
  HANDLE in = INVALID_HANDLE_VALUE;  // set when the input mode was changed
  DWORD inMode = 0;
  HANDLE out = INVALID_HANDLE_VALUE;  // set when the output mode or code page was changed
  DWORD outMode = 0;
  UINT outCodePage = 0;
  HANDLE sized = INVALID_HANDLE_VALUE;  // set when the window and its buffer were sized
  COORD buffer{};
  SMALL_RECT window{};
};

namespace windows {

// Puts back what `saved` holds; only console calls, so the control handler
// may call it from its own thread.
void putBack(const TerminalSettings& saved);

}  // namespace windows

}  // namespace vm::platform

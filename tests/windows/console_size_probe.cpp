// Watches the size of the console window that the Windows game plays in:
// gives its own console a window smaller than the game's, starts the game
// on that console, waits until the game has sized the window, ends the game
// one way, and checks that the window and its buffer are back as they were.
// Run by tests/checks/windows-console.py, on a Wine console.
//
// Usage: console_size_probe.exe VELLMARCH_EXE ARCHIVE_DIR ENDING REPORT
//   ENDING: ctrl-c-key   Ctrl-C typed, which the game reads as a key
//           ctrl-c-event the console's Ctrl-C event, sent to every
//                        program on the console (this one ignores it)
//           reset        the reset dialogue (Z, 1, Enter), then Enter
// Writes one line to the file REPORT (the console shows the game, not
// this); exit status 0 when every check held.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ConsoleProbe.h"

namespace {

using namespace vm::probe;

constexpr SHORT kSmallCols = 100;
constexpr SHORT kSmallRows = 30;
constexpr SHORT kGameCols = 122;
constexpr SHORT kGameRows = 61;

struct Size {
  COORD buffer;
  SMALL_RECT window;
  SHORT cols() const { return static_cast<SHORT>(window.Right - window.Left + 1); }
  SHORT rows() const { return static_cast<SHORT>(window.Bottom - window.Top + 1); }
  bool operator==(const Size& o) const {
    return buffer.X == o.buffer.X && buffer.Y == o.buffer.Y && window.Left == o.window.Left &&
           window.Top == o.window.Top && window.Right == o.window.Right && window.Bottom == o.window.Bottom;
  }
};

bool sizeOf(HANDLE out, Size& size) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out, &info)) return false;
  size = {info.dwSize, info.srWindow};
  return true;
}

std::string text(const Size& s) {
  char line[128];
  std::snprintf(line, sizeof line, "window %dx%d at (%d,%d), buffer %dx%d", s.cols(), s.rows(), s.window.Left,
                s.window.Top, s.buffer.X, s.buffer.Y);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return failed("usage: console_size_probe.exe VELLMARCH_EXE ARCHIVE_DIR ENDING REPORT");
  const std::string ending = argv[3];
  gReport = std::fopen(argv[4], "w");
  if (!gReport) return 2;
  SetConsoleCtrlHandler(ignoreCtrlC, TRUE);
  const HANDLE out = openConsole(L"CONOUT$");
  const HANDLE in = openConsole(L"CONIN$");
  if (out == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) return failed("no console");

  // A window smaller than the game's, on a buffer with lines above it, as
  // a console window with some history has.
  const COORD buffer{kSmallCols, 300};
  const SMALL_RECT window{0, 10, kSmallCols - 1, 10 + kSmallRows - 1};
  Size was;
  if (!sizeOf(out, was)) return failed("the console tells no size");
  SMALL_RECT shrink{0, 0, static_cast<SHORT>(std::min(was.cols(), kSmallCols) - 1),
                    static_cast<SHORT>(std::min(was.rows(), kSmallRows) - 1)};
  SetConsoleWindowInfo(out, TRUE, &shrink);
  if (!SetConsoleScreenBufferSize(out, buffer) || !SetConsoleWindowInfo(out, TRUE, &window))
    return failed("the console refuses a window of 100 x 30");
  Size before;
  sizeOf(out, before);

  PROCESS_INFORMATION game{};
  if (!startGame(argv[1], "", argv[2], game)) return failed("the game does not start");

  // The game sizes the window at start; the largest Wine's console allows
  // is not less than the game's.
  Size during = before;
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while ((during.cols() != kGameCols || during.rows() != kGameRows) && GetTickCount64() < deadline) {
    if (WaitForSingleObject(game.hProcess, 50) == WAIT_OBJECT_0) break;
    sizeOf(out, during);
  }
  if (during.cols() != kGameCols || during.rows() != kGameRows) {
    TerminateProcess(game.hProcess, 1);
    return failed("the game left the " + text(before) + ": " + text(during));
  }
  // The game's first screen is drawn and its keys are read by now.
  Sleep(1000);

  if (ending == "ctrl-c-key") {
    type(in, 'C', 3, LEFT_CTRL_PRESSED);
  } else if (ending == "ctrl-c-event") {
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  } else if (ending == "reset") {
    type(in, 'Z', L'z');
    type(in, '1', L'1');
    type(in, VK_RETURN, L'\r');
    type(in, VK_RETURN, L'\r');
  } else {
    TerminateProcess(game.hProcess, 1);
    return failed("no ending " + ending);
  }
  if (WaitForSingleObject(game.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(game.hProcess, 1);
    return failed(ending + " did not end the game");
  }
  DWORD status = 0;
  GetExitCodeProcess(game.hProcess, &status);
  Size after;
  sizeOf(out, after);
  if (!(after == before))
    return failed(ending + " (status " + std::to_string(status) + ") left the " + text(after) + ", not the " +
                  text(before));
  std::fprintf(gReport, "ok: %s: %s, then %s during the game, then %s again (status %lu)\n", ending.c_str(),
               text(before).c_str(), text(during).c_str(), text(after).c_str(), status);
  return 0;
}

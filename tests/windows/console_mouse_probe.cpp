// Clicks on the console the Windows game plays in, with --mouse: gives its
// own console quick edit (as a console window has by default), starts the
// game on it, waits until the game has switched the console to mouse input
// with quick edit off, clicks the respawn point at row 34, column 75 (a
// press and a release of the left button, as the console reports a click),
// which walks the player from row 35, column 80 (where the archive puts
// him) to the cell below it, clicks it again, which steps onto it, waits
// for the respawn save in the archive, ends the game with Ctrl-C, and
// checks that the console's input mode is back as it was: quick edit on
// again. (Wine's console on a terminal keeps the game's escape sequences
// as text in its buffer, so the archive tells where the player went.)
// Run by tests/checks/windows-console.py, on a Wine console.
//
// Usage: console_mouse_probe.exe VELLMARCH_EXE ARCHIVE_DIR REPORT
// Writes one line to the file REPORT (the console shows the game, not
// this); exit status 0 when every check held.

#include <windows.h>

#include <cstdio>
#include <string>

#include "ConsoleProbe.h"

namespace {

using namespace vm::probe;

constexpr SHORT kRespawnRow = 34;
constexpr SHORT kRespawnCol = 75;

SMALL_RECT windowOf(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(out, &info);
  return info.srWindow;
}

// What the archive holds for `key`; empty when it holds nothing.
std::string archiveValue(const std::string& dir, const char* key) {
  std::FILE* f = std::fopen((dir + "\\system_" + key + ".wxov").c_str(), "rb");
  if (!f) return {};
  char text[32] = {};
  const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  return std::string(text, n);
}

bool waitUntil(HANDLE game, const auto& done) {
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (!done()) {
    if (GetTickCount64() > deadline || WaitForSingleObject(game, 50) == WAIT_OBJECT_0) return false;
  }
  return true;
}

// The left button pressed and released on a cell of the window, as the
// console reports a click: buffer coordinates.
void click(HANDLE in, HANDLE out, SHORT row, SHORT col) {
  const SMALL_RECT w = windowOf(out);
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = MOUSE_EVENT;
    MOUSE_EVENT_RECORD& m = records[i].Event.MouseEvent;
    m.dwMousePosition = COORD{static_cast<SHORT>(w.Left + col), static_cast<SHORT>(w.Top + row)};
    m.dwButtonState = i == 0 ? FROM_LEFT_1ST_BUTTON_PRESSED : 0;
    m.dwEventFlags = 0;
  }
  DWORD written = 0;
  WriteConsoleInputW(in, records, 2, &written);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return failed("usage: console_mouse_probe.exe VELLMARCH_EXE ARCHIVE_DIR REPORT");
  gReport = std::fopen(argv[3], "w");
  if (!gReport) return 2;
  SetConsoleCtrlHandler(ignoreCtrlC, TRUE);
  const HANDLE out = openConsole(L"CONOUT$");
  const HANDLE in = openConsole(L"CONIN$");
  if (out == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) return failed("no console");
  const std::string archive = argv[2];

  DWORD mode = 0;
  GetConsoleMode(in, &mode);
  SetConsoleMode(in, (mode | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS) & ~static_cast<DWORD>(ENABLE_MOUSE_INPUT));
  DWORD before = 0;
  GetConsoleMode(in, &before);
  if (!(before & ENABLE_QUICK_EDIT_MODE)) return failed("the console keeps no quick edit mode");

  PROCESS_INFORMATION game{};
  if (!startGame(argv[1], "--mouse ", archive, game)) return failed("the game does not start");
  auto stop = [&](const std::string& why) {
    TerminateProcess(game.hProcess, 1);
    return failed(why);
  };

  DWORD during = 0;
  if (!waitUntil(game.hProcess, [&] { return GetConsoleMode(in, &during) && (during & ENABLE_MOUSE_INPUT); }))
    return stop("the game never turned the console's mouse input on");
  if (during & ENABLE_QUICK_EDIT_MODE) return stop("quick edit is still on: " + std::to_string(during));

  click(in, out, kRespawnRow, kRespawnCol);
  Sleep(500);
  click(in, out, kRespawnRow, kRespawnCol);
  const bool saved = waitUntil(game.hProcess, [&] {
    return archiveValue(archive, "X") == std::to_string(kRespawnRow) &&
           archiveValue(archive, "Y") == std::to_string(kRespawnCol);
  });
  if (!saved)
    return stop("the clicks left the saved place at X=" + archiveValue(archive, "X") +
                ", Y=" + archiveValue(archive, "Y") + ", not 34, 75");

  type(in, 'C', 3, LEFT_CTRL_PRESSED);
  if (WaitForSingleObject(game.hProcess, 30000) != WAIT_OBJECT_0) return stop("Ctrl-C did not end the game");
  DWORD after = 0;
  GetConsoleMode(in, &after);
  if (after != before)
    return failed("the console's input mode is " + std::to_string(after) + " after the game, not " +
                  std::to_string(before));
  std::fprintf(gReport,
               "ok: two clicks walked the player onto a respawn point; input mode %lu, %lu during the game, "
               "%lu after\n",
               before, during, after);
  return 0;
}

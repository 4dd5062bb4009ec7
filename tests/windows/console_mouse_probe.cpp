// Clicks on the console the Windows game plays in, with --mouse: gives its
// own console quick edit (as a console window has by default), starts the
// game on it, checks that the game has switched the console to mouse input
// with quick edit off, clicks a cell three to the right of the player (a
// press and a release of the left button, as the console reports a click),
// waits until the player is there, ends the game with Ctrl-C, and checks
// that the console's input mode is back as it was: quick edit on again.
// Run by tests/checks/windows-console.py, on a Wine console.
//
// Usage: console_mouse_probe.exe VELLMARCH_EXE ARCHIVE_DIR REPORT
// Writes one line to the file REPORT (the console shows the game, not
// this); exit status 0 when every check held.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The archive puts the player at row 1, column 20 (the start); the row is
// open to column 23.
constexpr SHORT kRow = 1;
constexpr SHORT kStartCol = 20;
constexpr SHORT kClickCol = 23;

std::FILE* gReport = stdout;

int failed(const std::string& why) {
  std::fprintf(gReport, "FAIL: %s\n", why.c_str());
  return 1;
}

BOOL WINAPI ignore(DWORD) { return TRUE; }

SMALL_RECT windowOf(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(out, &info);
  return info.srWindow;
}

// The character the console shows at a cell of its window.
wchar_t shownAt(HANDLE out, SHORT row, SHORT col) {
  const SMALL_RECT w = windowOf(out);
  wchar_t ch = 0;
  DWORD read = 0;
  ReadConsoleOutputCharacterW(out, &ch, 1, COORD{static_cast<SHORT>(w.Left + col), static_cast<SHORT>(w.Top + row)},
                              &read);
  return read == 1 ? ch : 0;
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

void typeCtrlC(HANDLE in) {
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    key.bKeyDown = i == 0;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = 'C';
    key.uChar.UnicodeChar = 3;
    key.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  DWORD written = 0;
  WriteConsoleInputW(in, records, 2, &written);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return failed("usage: console_mouse_probe.exe VELLMARCH_EXE ARCHIVE_DIR REPORT");
  gReport = std::fopen(argv[3], "w");
  if (!gReport) return 2;
  SetConsoleCtrlHandler(ignore, TRUE);
  const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  const HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) return failed("no console");

  DWORD mode = 0;
  GetConsoleMode(in, &mode);
  SetConsoleMode(in, (mode | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS) & ~static_cast<DWORD>(ENABLE_MOUSE_INPUT));
  DWORD before = 0;
  GetConsoleMode(in, &before);
  if (!(before & ENABLE_QUICK_EDIT_MODE)) return failed("the console keeps no quick edit mode");

  std::string command = std::string("\"") + argv[1] + "\" --mouse --archive \"" + argv[2] + "\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION game{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &game))
    return failed("the game does not start");
  auto stop = [&](const std::string& why) {
    TerminateProcess(game.hProcess, 1);
    return failed(why);
  };

  if (!waitUntil(game.hProcess, [&] { return shownAt(out, kRow, kStartCol) == L'&'; }))
    return stop("the player never showed at the start");
  DWORD during = 0;
  GetConsoleMode(in, &during);
  if (!(during & ENABLE_MOUSE_INPUT) || (during & ENABLE_QUICK_EDIT_MODE))
    return stop("the game's console mode is " + std::to_string(during) + ": no mouse input, or quick edit on");

  click(in, out, kRow, kClickCol);
  if (!waitUntil(game.hProcess, [&] { return shownAt(out, kRow, kClickCol) == L'&'; }))
    return stop("the click did not walk the player to column 23");

  typeCtrlC(in);
  if (WaitForSingleObject(game.hProcess, 30000) != WAIT_OBJECT_0) return stop("Ctrl-C did not end the game");
  DWORD after = 0;
  GetConsoleMode(in, &after);
  if (after != before)
    return failed("the console's input mode is " + std::to_string(after) + " after the game, not " +
                  std::to_string(before));
  std::fprintf(gReport, "ok: a click walked the player; input mode %lu, %lu during the game, %lu after\n", before,
               during, after);
  return 0;
}

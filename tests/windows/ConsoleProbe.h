#pragma once

// What the console probes share: their report, the console they play on,
// the game started on it, and input records written into it as a user's
// keys would come.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vm::probe {

// The probe's one report line goes here (a file: the console shows the
// game).
inline std::FILE* gReport = stdout;

inline int failed(const std::string& why) {
  std::fprintf(gReport, "FAIL: %s\n", why.c_str());
  return 1;
}

// The Ctrl-C event is meant for the game.
inline BOOL WINAPI ignoreCtrlC(DWORD) { return TRUE; }

// The console's input (CONIN$) or its active screen buffer (CONOUT$).
inline HANDLE openConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

// The game at `exe` started on this console with `options` before its
// archive; false when it does not start.
inline bool startGame(const std::string& exe, const std::string& options, const std::string& archive,
                      PROCESS_INFORMATION& game) {
  std::string command = "\"" + exe + "\" " + options + "--archive \"" + archive + "\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA start{};
  start.cb = sizeof start;
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &game) != 0;
}

// A key pressed and released, as the console reports a typed key.
inline void type(HANDLE in, WORD virtualKey, wchar_t character, DWORD controlState = 0) {
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    key.bKeyDown = i == 0;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtualKey;
    key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = controlState;
  }
  DWORD written = 0;
  WriteConsoleInputW(in, records, 2, &written);
}

}  // namespace vm::probe

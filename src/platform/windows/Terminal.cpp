#include "platform/Terminal.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/windows/ConsoleInput.h"
#include "platform/windows/Handles.h"
#include "platform/windows/TerminalSettings.h"

namespace vm::platform {

namespace {

constexpr UINT kUtf8CodePage = 65001;
constexpr UINT kGbkCodePage = 936;

SHORT widthOf(const SMALL_RECT& r) { return static_cast<SHORT>(r.Right - r.Left + 1); }
SHORT heightOf(const SMALL_RECT& r) { return static_cast<SHORT>(r.Bottom - r.Top + 1); }

// The window to cols x rows at the left of the buffer, the buffer first
// made wide enough for it (and no wider than it was or the window is, so
// that no horizontal scroll bar comes) and never shorter than it was, so
// that the lines above stay. Everything as it was when the window refuses.
bool sizeWindow(HANDLE out, const CONSOLE_SCREEN_BUFFER_INFO& was, SHORT cols, SHORT rows) {
  const COORD buffer{std::max(was.dwSize.X, cols), std::max(was.dwSize.Y, rows)};
  if (!SetConsoleScreenBufferSize(out, buffer)) return false;
  const SHORT top = std::min(was.srWindow.Top, static_cast<SHORT>(buffer.Y - rows));
  const SMALL_RECT window{0, top, static_cast<SHORT>(cols - 1), static_cast<SHORT>(top + rows - 1)};
  if (SetConsoleWindowInfo(out, TRUE, &window)) return true;
  SetConsoleScreenBufferSize(out, was.dwSize);
  return false;
}

}  // namespace

namespace windows {

void putBack(const TerminalSettings& saved) {
  if (saved.in != INVALID_HANDLE_VALUE) SetConsoleMode(saved.in, saved.inMode);
  if (saved.out != INVALID_HANDLE_VALUE) {
    SetConsoleMode(saved.out, saved.outMode);
    SetConsoleOutputCP(saved.outCodePage);
  }
  // The window shrinks first, so that it fits the old buffer.
  if (saved.sized != INVALID_HANDLE_VALUE) {
    SetConsoleWindowInfo(saved.sized, TRUE, &saved.window);
    SetConsoleScreenBufferSize(saved.sized, saved.buffer);
  }
}

}  // namespace windows

bool isTerminal(int fd) { return windows::isConsole(windows::handleOf(fd)); }

std::optional<TerminalSize> terminalSize(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(windows::handleOf(fd), &info)) return std::nullopt;
  const int cols = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (cols <= 0 || rows <= 0) return std::nullopt;
  return TerminalSize{cols, rows};
}

RawMode::RawMode() : settings_(std::make_unique<TerminalSettings>()) {}

RawMode::~RawMode() { restore(); }

// Keys come as input records (ConsoleInput reads and translates them): no
// line input, no echo, and no processed input, so that Ctrl-C is a key;
// resizes come as records too. Quick edit and the other extended flags stay
// as the user set them.
bool RawMode::enter(int fd) {
  const HANDLE in = windows::handleOf(fd);
  DWORD mode = 0;
  if (raw_ || !GetConsoleMode(in, &mode)) return false;
  DWORD raw = mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                                         ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  raw |= ENABLE_WINDOW_INPUT;
  if (!SetConsoleMode(in, raw)) return false;
  settings_->in = in;
  settings_->inMode = mode;
  windows::attachConsoleInput(in);
  fd_ = fd;
  raw_ = true;
  return true;
}

// Mouse records among the keys (ConsoleKeys makes them xterm's reports).
// Quick edit would take the clicks to select text, so it is off while the
// game has the mouse; the mode put back is the one found, with the flag
// that lets quick edit be set again.
MouseInput RawMode::enterMouse() {
  DWORD mode = 0;
  if (!raw_ || !GetConsoleMode(settings_->in, &mode)) return MouseInput::Console;
  const DWORD mouse = (mode | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS) & ~static_cast<DWORD>(ENABLE_QUICK_EDIT_MODE);
  if (SetConsoleMode(settings_->in, mouse)) settings_->inMode |= ENABLE_EXTENDED_FLAGS;
  return MouseInput::Console;
}

// The renderer's sequences are interpreted by the console itself (virtual
// terminal processing, Windows 10 and later); a line feed only moves down,
// as on a terminal, where the console allows it. The code page is that of
// the encoding the renderer writes.
bool RawMode::enterOutput(int fd, bool gbk) {
  const HANDLE out = windows::handleOf(fd);
  DWORD mode = 0;
  if (output_ || !GetConsoleMode(out, &mode)) return false;
  settings_->out = out;
  settings_->outMode = mode;
  settings_->outCodePage = GetConsoleOutputCP();
  output_ = true;
  SetConsoleOutputCP(gbk ? kGbkCodePage : kUtf8CodePage);
  const DWORD vt = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  return SetConsoleMode(out, vt | DISABLE_NEWLINE_AUTO_RETURN) || SetConsoleMode(out, vt);
}

// Windows Terminal (WT_SESSION set) shows the console through a pseudo
// console whose buffer follows its window, never the other way round: a
// size set there would only be believed, not shown. A console window
// (conhost) takes the size, or the largest its screen and font allow.
WindowRequest RawMode::requestWindow(int fd, TerminalSize want) {
  if (const char* session = std::getenv("WT_SESSION"); session && *session) return WindowRequest::Refused;
  const HANDLE out = windows::handleOf(fd);
  CONSOLE_SCREEN_BUFFER_INFO was;
  if (!GetConsoleScreenBufferInfo(out, &was)) return WindowRequest::Refused;
  const SHORT cols = std::max(widthOf(was.srWindow), static_cast<SHORT>(want.cols));
  const SHORT rows = std::max(heightOf(was.srWindow), static_cast<SHORT>(want.rows));
  if (cols == widthOf(was.srWindow) && rows == heightOf(was.srWindow)) return WindowRequest::Sized;
  const COORD largest = GetLargestConsoleWindowSize(out);
  const bool sized = sizeWindow(out, was, cols, rows) ||
                     sizeWindow(out, was, std::max(widthOf(was.srWindow), std::min(cols, largest.X)),
                                std::max(heightOf(was.srWindow), std::min(rows, largest.Y)));
  if (!sized) return WindowRequest::Refused;
  settings_->sized = out;
  settings_->buffer = was.dwSize;
  settings_->window = was.srWindow;
  output_ = true;
  return WindowRequest::Sized;
}

void RawMode::restore() {
  if (!raw_ && !output_) return;
  if (raw_) {
    windows::detachConsoleInput();
    // Keys typed after the game are not the game's.
    FlushConsoleInputBuffer(settings_->in);
  }
  windows::putBack(*settings_);
  raw_ = output_ = false;
}

}  // namespace vm::platform

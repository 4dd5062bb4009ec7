#include "platform/Terminal.h"

#include <windows.h>

#include "platform/windows/ConsoleInput.h"
#include "platform/windows/Handles.h"
#include "platform/windows/TerminalSettings.h"

namespace vm::platform {

namespace {

constexpr UINT kUtf8CodePage = 65001;
constexpr UINT kGbkCodePage = 936;

}  // namespace

namespace windows {

void putBack(const TerminalSettings& saved) {
  if (saved.in != INVALID_HANDLE_VALUE) SetConsoleMode(saved.in, saved.inMode);
  if (saved.out != INVALID_HANDLE_VALUE) {
    SetConsoleMode(saved.out, saved.outMode);
    SetConsoleOutputCP(saved.outCodePage);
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

#include "platform/Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/TerminalSettings.h"

namespace vm::platform {

bool isTerminal(int fd) { return isatty(fd) == 1; }

std::optional<TerminalSize> terminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return TerminalSize{ws.ws_col, ws.ws_row};
}

RawMode::RawMode() : settings_(std::make_unique<TerminalSettings>()) {}

RawMode::~RawMode() { restore(); }

bool RawMode::enter(int fd) {
  if (raw_ || tcgetattr(fd, &settings_->found) != 0) return false;
  termios& raw = settings_->raw;
  raw = settings_->found;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Output processing stays as it was: the renderer never relies on a bare
  // line feed either way.
  // Keys typed ahead of the start are kept.
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
  fd_ = fd;
  raw_ = true;
  return true;
}

// A POSIX terminal takes escape sequences as it is, and the encoding was
// chosen by its locale or the player.
bool RawMode::enterOutput(int, bool) { return true; }

// No system call sizes a terminal emulator's window; the terminal itself
// may do it when asked.
WindowRequest RawMode::requestWindow(int, TerminalSize) { return WindowRequest::AskTheTerminal; }

// Only the terminal sends mouse reports, once asked.
MouseInput RawMode::enterMouse() { return MouseInput::AskTheTerminal; }

void RawMode::restore() {
  if (!raw_) return;
  while (tcsetattr(fd_, TCSAFLUSH, &settings_->found) != 0 && errno == EINTR) {
  }
  raw_ = false;
}

}  // namespace vm::platform

#include "platform/Terminal.h"

#include <emscripten.h>

#include "platform/web/PageTerminal.h"

// clang-format off
EM_JS(int, vm_page_is_terminal, (int fd), { return Module.vmPage.isTerminal(fd) ? 1 : 0; });
// clang-format on

namespace vm::platform {

// The page keeps no settings: its keys arrive raw already.
struct TerminalSettings {};

// A game played from the page's keys has it as its terminal; a run given its
// input whole (a test's) is a pipe at both ends.
bool isTerminal(int fd) { return vm_page_is_terminal(fd) != 0; }

// The page's window is always the game's size; it scales the grid to fit.
std::optional<TerminalSize> terminalSize(int fd) {
  if (!isTerminal(fd)) return std::nullopt;
  return TerminalSize{web::kPageCols, web::kPageRows};
}

RawMode::RawMode() : settings_(std::make_unique<TerminalSettings>()) {}

RawMode::~RawMode() { restore(); }

bool RawMode::enter(int fd) {
  if (raw_ || !isTerminal(fd)) return false;
  fd_ = fd;
  raw_ = true;
  return true;
}

bool RawMode::enterOutput(int, bool) { return true; }

// The page's grid is always the game's size.
WindowRequest RawMode::requestWindow(int, TerminalSize) { return WindowRequest::Sized; }

// The page hands a click or a tap on a cell to the game as a mouse report.
MouseInput RawMode::enterMouse() { return MouseInput::Console; }

void RawMode::restore() { raw_ = false; }

}  // namespace vm::platform

#pragma once

#include <memory>
#include <optional>

namespace vm::platform {

// True when `fd` is a terminal.
bool isTerminal(int fd);

struct TerminalSize {
  int cols;
  int rows;
};

// The window size of the terminal on `fd`, when it tells.
std::optional<TerminalSize> terminalSize(int fd);

// What asking for a window of a given size came to.
enum class WindowRequest {
  // The platform sized the window itself, as near to the size asked as the
  // screen allows, or found it large enough; restore() gives back the size
  // it had.
  Sized,
  // Only the terminal can do it: the caller asks it with an escape sequence.
  AskTheTerminal,
  // The console does not let a program size its window.
  Refused,
};

// Where clicks of the mouse come from once asked for.
enum class MouseInput {
  // The console reads them itself and hands them on as xterm's SGR mouse
  // reports among the key bytes; restore() gives its input mode back.
  Console,
  // Only the terminal can send them: the caller asks it with escape
  // sequences.
  AskTheTerminal,
};

// A terminal's settings as they were found and as raw mode sets them; only
// the platform knows what they hold.
struct TerminalSettings;

// Raw key input on a terminal: no line buffering, no echo, Ctrl-C and
// Ctrl-Z arrive as bytes. The settings found are kept for every way out.
// On Windows it also readies the console's output for the renderer.
class RawMode {
 public:
  RawMode();
  ~RawMode();  // restores
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // False when `fd` is not a terminal or refuses the change.
  bool enter(int fd);
  // Makes the terminal on `fd` take the renderer's escape sequences and its
  // encoding, GBK when `gbk`, else UTF-8. A POSIX terminal takes them as it
  // is (the encoding was chosen to be the terminal's); a Windows console is
  // switched to virtual-terminal processing and the code page of the
  // encoding (936 or 65001). False when the terminal cannot take them (a
  // console before Windows 10): the game cannot be shown there. Undone by
  // restore().
  bool enterOutput(int fd, bool gbk);
  // Asks for a window of want.cols x want.rows on the terminal on `fd`. A
  // Windows console window and its buffer are set to that size (or the
  // largest the screen allows; a dimension already larger stays); a POSIX
  // terminal's window is the terminal's own to size.
  WindowRequest requestWindow(int fd, TerminalSize want);
  // Clicks of the mouse as input, after enter(). A Windows console is
  // switched to mouse input, with its quick-edit mode (which would take
  // the clicks for selecting text) off until restore().
  MouseInput enterMouse();
  // Puts the settings back, and the window's size (idempotent).
  void restore();
  // The settings found and the raw ones, for a signal handler to put back
  // and to set again; null when none were changed.
  const TerminalSettings* settings() const { return raw_ || output_ ? settings_.get() : nullptr; }
  // The terminal in raw mode; -1 when none is.
  int fd() const { return raw_ ? fd_ : -1; }

 private:
  int fd_ = -1;
  bool raw_ = false;
  bool output_ = false;  // enterOutput changed something
  std::unique_ptr<TerminalSettings> settings_;
};

}  // namespace vm::platform

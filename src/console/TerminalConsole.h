#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/DescriptorInput.h"
#include "console/InputReader.h"
#include "console/ModelConsole.h"
#include "console/Renderer.h"
#include "platform/Signals.h"
#include "platform/Terminal.h"
#include "text/Messages.h"

namespace vm {

// The smallest window the game is played in by default; lower rows are
// left out.
inline constexpr int kTerminalMinRows = 43;

// What a run asks of its console beyond the defaults.
struct TerminalSettings {
  int minRows = kTerminalMinRows;
  // h, j, k and l move as well (viKey).
  bool viKeys = false;
  // Clicks of the mouse are keys (key::Click); a terminal is asked for
  // xterm's mouse reports while the game has it.
  bool mouse = false;
};

// The console on a real terminal or a pipe. The picture is kept as a
// ScreenModel of 122 x 61 cells and sent as one VT100/xterm byte stream in
// the terminal's encoding (UTF-8 or GBK), whether or not standard output is
// a terminal; only what changed is sent, before every blocking read and
// pause, in one write. Answers typed on a terminal arrive in its encoding.
//
// On a terminal: the alternate screen, a hidden cursor, raw keys, answers as
// edited and echoed lines, and everything put back on every way out and for
// a stop (Ctrl-Z), and taken again with a repaint at the continue; the
// window is asked for the game's size at start, and one still smaller than
// the game gets a message until it is large enough. Piped: the
// screen is 122 x 61, nothing is queried, and standard input is one byte
// stream for keys and answer lines alike.
class TerminalConsole : public ModelConsole {
 public:
  static constexpr int kWidth = 122;
  static constexpr int kHeight = 61;
  static constexpr int kMinRows = kTerminalMinRows;

  // `locale`: the encoding of the terminal, and the language of the notice
  // of a window too small.
  TerminalConsole(int inFd, int outFd, MessageLocale locale = {}, TerminalSettings settings = {});

  // Whether a terminal of this type (TERM; nothing when unset) follows the
  // cursor motions the game draws with. Only "dumb" says it cannot; an unset
  // or empty TERM says nothing, and the game draws as on any other.
  static bool addressesCursor(const std::optional<std::string>& terminalType);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void clear() override;
  // Once, on a terminal: a Windows console window is sized (restore()
  // gives the old size back); a POSIX terminal too small for the game is
  // asked to become cols x rows (xterm's window operation) before the
  // notice of a window too small.
  void requestSize(int cols, int rows) override;
  void hideCursor() override;
  int readKey() override;
  ClickedCell clickedCell() const override { return reader_.clickedCell(); }
  void takenFromClick(int key) override { reader_.takenFromClick(key); }
  void sleep(int ms) override;
  LineReader& answers() override { return answers_; }

  // The bytes of the input descriptor: the terminal's keys, or the pipe.
  DescriptorInput& input() { return input_; }
  // Keys and answers come from `bytes` from now on: a wrapper of input()
  // (a recording), or bytes of their own (a replay's), while a terminal
  // there stays raw and in the game's hands.
  void readFrom(ByteSource& bytes) { reader_.readFrom(bytes); }
  // Stops the game as Ctrl-Z does: the terminal goes back to the shell
  // until the game is continued, then the screen is painted again.
  void suspend();

  // What the game says on standard error if it ends by another way than
  // its own (Ctrl-C, a signal), once the terminal is given back.
  void setPartingWords(std::string words);
  // Signals that would end the game from outside are held from now on
  // (SignalGuard::holdEndings): waits and pauses end early once one came,
  // and heldEndingSignal() says which, so that the caller can clean up
  // and then end by it (endByHeldSignal).
  void holdEndingSignals();
  int heldEndingSignal() const { return signals_->heldEnding(); }
  [[noreturn]] void endByHeldSignal();

  // Sends what changed since the last flush.
  void flush();
  // Puts the terminal back as it was found (idempotent).
  void restore();
  // Bytes written to standard output so far.
  std::uint64_t bytesWritten() const { return bytesWritten_; }

 private:
  [[noreturn]] void interrupted();
  void writeAll(std::string_view bytes);
  void followRepaint();
  bool fits() const { return size_.cols >= kWidth && size_.rows >= minRows_; }
  void waitUntilLargeEnough();

  int inFd_;
  int outFd_;
  MessageLocale locale_;
  bool inTty_;
  bool outTty_;
  int minRows_;
  platform::RawMode tty_;
  bool watchWake();
  std::string partingWords_;
  std::string restoreBytes_;
  std::string takeBackBytes_;  // after a stop
  std::unique_ptr<platform::SignalGuard> signals_;
  DescriptorInput input_;
  InputReader reader_;
  AnswerEcho echo_;
  LineReader answers_;
  Renderer renderer_;
  platform::TerminalSize size_{kWidth, kHeight};
  std::string frame_;
  std::string pending_;  // mode changes to send with the next frame
  bool cursorHideSent_ = false;
  bool sizeRequested_ = false;
  bool resizeRefused_ = false;  // the notice then says what to do instead
  bool restored_ = false;
  std::uint64_t bytesWritten_ = 0;
};

}  // namespace vm

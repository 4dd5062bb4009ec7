#include "console/TerminalConsole.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "console/EscapeCodes.h"
#include "console/LineEditor.h"
#include "console/Messages.h"
#include "platform/Descriptors.h"
#include "platform/Locale.h"
#include "platform/Process.h"

namespace vm {

namespace {

// Long enough for the rest of an escape sequence to arrive over a slow link,
// short enough that a lone Escape feels immediate.
constexpr int kEscapeTimeoutMs = 30;
// Frames larger than this are wrapped in a synchronized update, so that a
// terminal never shows half of a repaint; small ones arrive whole anyway.
constexpr size_t kSyncThreshold = 256;
constexpr char kCtrlC = 0x03;
// 128 + SIGINT, as a shell reports a process ended by Ctrl-C.
constexpr int kInterruptedStatus = 130;
// A terminal the game cannot be shown on, as a usage error.
constexpr int kUnusableTerminalStatus = 2;

constexpr Bilingual kNoEscapeSequences{
    "vellmarch: this console cannot show the game: it does not interpret VT100 escape sequences "
    "(Windows 10 or later has a console that does; so has Windows Terminal).\n",
    "vellmarch：此控制台无法显示游戏：它不解释 VT100 控制序列（Windows 10 及以后的控制台和 Windows Terminal "
    "可以）。\n"};

std::string tooSmallMessage(platform::TerminalSize have) {
  return std::string("\x1b[37;40m") + esc::kEraseScreen + "\x1b[H" + "Vellmarch needs a terminal of at least " +
         std::to_string(TerminalConsole::kWidth) + " columns by " + std::to_string(TerminalConsole::kMinRows) +
         " rows.\r\nThis one is " + std::to_string(have.cols) + " columns by " + std::to_string(have.rows) +
         " rows.\r\nPlease enlarge the window (or choose a smaller font); the game goes on then.";
}

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd)
    : ModelConsole(kWidth, kHeight),
      inFd_(inFd),
      outFd_(outFd),
      inTty_(platform::isTerminal(inFd)),
      outTty_(platform::isTerminal(outFd)),
      input_(inFd, inTty_ ? kEscapeTimeoutMs : -1),
      reader_([this] {
        flush();
        return readAnswerLine();
      }),
      renderer_(kWidth, kHeight) {
  if (outTty_ && !tty_.enterOutput(outFd)) {
    platform::writeAll(platform::kStandardError,
                       kNoEscapeSequences.in(languageOfLocale(platform::messagesLocaleName())));
    tty_.restore();
    platform::exitNow(kUnusableTerminalStatus);
  }
  if (inTty_) tty_.enter(inFd);
  restoreBytes_ = std::string(esc::kResetAttributes) + esc::kShowCursor;
  // A recorded run must end showing the game's last screen, so the
  // alternate screen is used only on a terminal.
  if (outTty_) restoreBytes_ += esc::kMainScreen;
  signals_ = std::make_unique<platform::SignalGuard>(outFd, restoreBytes_, inFd, tty_.saved(), outTty_);
  if (outTty_) {
    pending_ = std::string(esc::kAlternateScreen) + esc::kHideCursor;
    cursorHideSent_ = true;
    size_ = platform::terminalSize(outFd).value_or(size_);
    renderer_.setVisibleRows(size_.rows);
    input_.watch(signals_->resizeFd(), [this] { followResize(); });
  }
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::Clear() {
  ModelConsole::Clear();
  renderer_.repaintAll();
}

void TerminalConsole::HideCursor() {
  ModelConsole::HideCursor();
  if (!cursorHideSent_) pending_ += esc::kHideCursor;
  cursorHideSent_ = true;
}

int TerminalConsole::GetKey() {
  flush();
  int k = decodeKey(input_);
  if (k == key::Interrupt) {
    if (inTty_) interrupted();
    return key::Unknown;  // piped, byte 3 is just a byte
  }
  return k;
}

void TerminalConsole::Sleep(int ms) {
  flush();
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  const int wake = signals_->resizeFd();
  if (wake < 0) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    if (platform::waitReadable(-1, wake, static_cast<int>(left)).status == platform::Readiness::Status::Ready) {
      followResize();
    }
  }
}

std::optional<std::string> TerminalConsole::readAnswerLine() {
  if (!inTty_) return input_.readLine();
  LineEditor editor{input_, screen_, [this] { flush(); }, [this] { interrupted(); }};
  return editor.read();
}

void TerminalConsole::interrupted() {
  restore();
  platform::exitNow(kInterruptedStatus);
}

void TerminalConsole::flush() {
  if (restored_) return;
  frame_.clear();
  frame_.swap(pending_);
  if (outTty_ && !fits()) {
    writeAll(frame_);
    frame_.clear();
    waitUntilLargeEnough();
  }
  const size_t start = frame_.size();
  renderer_.render(screen_, frame_);
  if (frame_.size() - start > kSyncThreshold) {
    frame_.insert(start, esc::kSyncBegin);
    frame_ += esc::kSyncEnd;
  }
  if (!frame_.empty()) writeAll(frame_);
}

void TerminalConsole::followResize() {
  if (!signals_->takeResize()) return;
  size_ = platform::terminalSize(outFd_).value_or(size_);
  renderer_.setVisibleRows(size_.rows);
  renderer_.invalidate();
  flush();
}

// Shows the message and follows resizes until the game fits; Ctrl-C still
// ends the game. Keys typed meanwhile are dropped: nothing of the game is
// visible to aim them at.
void TerminalConsole::waitUntilLargeEnough() {
  const int wake = signals_->resizeFd();
  if (wake < 0) return;
  while (!fits()) {
    writeAll(tooSmallMessage(size_));
    const platform::Readiness ready = platform::waitReadable(inTty_ ? inFd_ : -1, wake, -1);
    if (ready.status != platform::Readiness::Status::Ready) continue;
    if (ready.input) {
      char typed[256];
      const platform::ReadResult got = platform::readSome(inFd_, typed);
      if (got.status == platform::ReadResult::Status::Read && std::memchr(typed, kCtrlC, got.count)) interrupted();
      if (got.status == platform::ReadResult::Status::Ended) break;  // input gone: nothing to wait for
    }
    if (signals_->takeResize()) size_ = platform::terminalSize(outFd_).value_or(size_);
  }
  renderer_.setVisibleRows(size_.rows);
  renderer_.invalidate();
}

// A short count means the reader has gone; the game plays on unseen.
void TerminalConsole::writeAll(std::string_view bytes) { bytesWritten_ += platform::writeAll(outFd_, bytes); }

void TerminalConsole::restore() {
  if (restored_) return;
  restored_ = true;
  signals_->disarm();
  writeAll(restoreBytes_);
  tty_.restore();
}

}  // namespace vm

#include "console/TerminalConsole.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "console/ControlBytes.h"
#include "console/EscapeCodes.h"
#include "platform/Descriptors.h"
#include "platform/Process.h"

namespace vm {

namespace {

// Frames larger than this are wrapped in a synchronized update, so that a
// terminal never shows half of a repaint; small ones arrive whole anyway.
constexpr size_t kSyncThreshold = 256;
// 128 + SIGINT, as a shell reports a process ended by Ctrl-C.
constexpr int kInterruptedStatus = 130;
// A terminal the game cannot be shown on, as a usage error.
constexpr int kUnusableTerminalStatus = 2;

constexpr Bilingual kNoEscapeSequences{
    "vellmarch: this console cannot show the game: it does not interpret VT100 escape sequences "
    "(the console of Windows 10 or later does, and so does Windows Terminal).\n",
    "vellmarch：此控制台无法显示游戏：它不解释 VT100 控制序列（Windows 10 及以后的控制台和 Windows Terminal "
    "可以）。\n"};

// Written raw, past the renderer, and wrapped by the terminal: each line is
// one whole statement, and no character in it has a width terminals
// disagree on, so it wraps alike everywhere.
std::string tooSmallMessage(const MessageLocale& locale, platform::TerminalSize have, int minRows, bool resizeRefused) {
  static constexpr Bilingual kTooSmall{
      "Vellmarch needs a terminal of at least {} columns by {} rows.\r\n"
      "This one is {} columns by {} rows.\r\n"
      "Please enlarge the window (or choose a smaller font); the game goes on then.",
      "Vellmarch 需要至少 {} 列、{} 行的终端。\r\n"
      "这个终端是 {} 列、{} 行。\r\n"
      "请把窗口放大（或换小一些的字体），游戏随后继续。"};
  std::string out = "\x1b[37;40m";
  out += esc::kEraseScreen;
  out += "\x1b[H";
  out += locale.say(kTooSmall, {std::to_string(TerminalConsole::kWidth), std::to_string(minRows),
                                std::to_string(have.cols), std::to_string(have.rows)});
  // Windows Terminal keeps its window to itself (docs/WINDOWS.md).
  static constexpr Bilingual kNotResizable{
      "\r\nWindows Terminal does not let a program size its window: drag its edge, or set the launch size in "
      "its settings (Startup) to {} columns by {} rows.",
      "\r\nWindows Terminal 不允许程序调整窗口大小：请拖动窗口边缘，或在设置的启动页把启动大小设为 {} 列、{} 行。"};
  if (resizeRefused) {
    out +=
        locale.say(kNotResizable, {std::to_string(TerminalConsole::kWidth), std::to_string(TerminalConsole::kHeight)});
  }
  return out;
}

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, MessageLocale locale, TerminalSettings settings)
    : ModelConsole(kWidth, kHeight),
      inFd_(inFd),
      outFd_(outFd),
      locale_(locale),
      inTty_(platform::isTerminal(inFd)),
      outTty_(platform::isTerminal(outFd)),
      minRows_(settings.minRows),
      input_(inFd, inTty_),
      reader_(input_, settings.viKeys, settings.mouse),
      echo_{screen_, locale.encoding, [this] { flush(); }, [this] { interrupted(); }, [this] { suspend(); }},
      answers_([this] {
        flush();
        return reader_.answer(&echo_);
      }),
      renderer_(kWidth, kHeight, locale.encoding) {
  if (outTty_ && !tty_.enterOutput(outFd, locale.encoding == TerminalEncoding::Gbk)) {
    platform::writeAll(platform::kStandardError, locale.say(kNoEscapeSequences));
    tty_.restore();
    platform::exitNow(kUnusableTerminalStatus);
  }
  if (inTty_) tty_.enter(inFd);
  restoreBytes_ = std::string(esc::kResetAttributes) + esc::kShowCursor;
  // A recorded run must end showing the game's last screen, so the
  // alternate screen is used only on a terminal.
  if (outTty_) {
    restoreBytes_ += esc::kMainScreen;
    takeBackBytes_ = std::string(esc::kAlternateScreen) + esc::kHideCursor;
  }
  // Clicks come from where the keys come: a console that reads them itself
  // (Windows) or a terminal asked for its reports, which are switched off
  // again on every way out and for a stop.
  if (settings.mouse && inTty_ && outTty_ && tty_.enterMouse() == platform::MouseInput::AskTheTerminal) {
    restoreBytes_.insert(0, esc::kMouseReportsOff);
    takeBackBytes_ += esc::kMouseReportsOn;
  }
  // The raw mode also holds what a Windows console's output was switched
  // from, to put back with the keys.
  signals_ = std::make_unique<platform::SignalGuard>(
      platform::TerminalHandover{outFd, restoreBytes_, takeBackBytes_, inTty_ || outTty_ ? &tty_ : nullptr}, outTty_);
  if (outTty_) {
    pending_ = takeBackBytes_;
    cursorHideSent_ = true;
    size_ = platform::terminalSize(outFd).value_or(size_);
    renderer_.setVisibleRows(size_.rows);
    watchWake();
  }
}

TerminalConsole::~TerminalConsole() { restore(); }

// While waiting for input: a resize or a continue repaints, and a held
// ending ends the wait.
bool TerminalConsole::watchWake() {
  if (input_.watching() || signals_->repaintFd() < 0) return false;
  input_.watch(signals_->repaintFd(), [this] {
    followRepaint();
    return signals_->heldEnding() == 0;
  });
  return true;
}

void TerminalConsole::setPartingWords(std::string words) {
  partingWords_ = std::move(words);
  signals_->setPartingWords(partingWords_);
}

void TerminalConsole::holdEndingSignals() {
  signals_->holdEndings();
  watchWake();
}

void TerminalConsole::endByHeldSignal() {
  restore();
  signals_->endByHeldSignal();
}

bool TerminalConsole::addressesCursor(const std::optional<std::string>& terminalType) { return terminalType != "dumb"; }

void TerminalConsole::clear() {
  ModelConsole::clear();
  renderer_.repaintAll();
}

void TerminalConsole::requestSize(int cols, int rows) {
  if (!outTty_ || sizeRequested_) return;
  sizeRequested_ = true;
  switch (tty_.requestWindow(outFd_, {cols, rows})) {
    case platform::WindowRequest::Sized:
      signals_->settingsChanged();
      size_ = platform::terminalSize(outFd_).value_or(size_);
      renderer_.setVisibleRows(size_.rows);
      break;
    // Sent with the next frame, ahead of the notice; a window the game fits
    // is left as it is, and so are the bytes sent to it.
    case platform::WindowRequest::AskTheTerminal:
      if (!fits()) esc::windowSize(pending_, rows, cols);
      break;
    case platform::WindowRequest::Refused: resizeRefused_ = true; break;
  }
}

void TerminalConsole::hideCursor() {
  ModelConsole::hideCursor();
  if (!cursorHideSent_) pending_ += esc::kHideCursor;
  cursorHideSent_ = true;
}

int TerminalConsole::readKey() {
  for (;;) {
    flush();
    const int k = reader_.key();
    if (k == key::Interrupt) interrupted();
    if (k != key::Suspend) return k;
    suspend();
  }
}

void TerminalConsole::sleep(int ms) {
  flush();
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  const int wake = signals_->repaintFd();
  if (wake < 0) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || signals_->heldEnding() != 0) return;
    if (platform::waitReadable(-1, wake, static_cast<int>(left)).status == platform::Readiness::Status::Ready) {
      followRepaint();
    }
  }
}

void TerminalConsole::interrupted() {
  restore();
  platform::writeAll(platform::kStandardError, partingWords_);
  platform::exitNow(kInterruptedStatus);
}

// The terminal goes back and is taken again in the signal guard, which a
// stop from outside goes through as well; here only the repaint is left.
void TerminalConsole::suspend() {
  flush();
  signals_->suspend();
  followRepaint();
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

// After a resize or a continue: the window may have any size now, and the
// terminal shows nothing the renderer knows of.
void TerminalConsole::followRepaint() {
  // Only a terminal is painted anew; piped output is a record of frames.
  if (!signals_->takeRepaint() || !outTty_) return;
  size_ = platform::terminalSize(outFd_).value_or(size_);
  renderer_.setVisibleRows(size_.rows);
  renderer_.invalidate();
  flush();
}

// Shows the message and follows resizes until the game fits; Ctrl-C still
// ends the game and Ctrl-Z still stops it. Other keys typed meanwhile are
// dropped: nothing of the game is visible to aim them at.
void TerminalConsole::waitUntilLargeEnough() {
  const int wake = signals_->repaintFd();
  if (wake < 0) return;
  while (!fits()) {
    writeAll(tooSmallMessage(locale_, size_, minRows_, resizeRefused_));
    const platform::Readiness ready = platform::waitReadable(inTty_ ? inFd_ : -1, wake, -1);
    if (ready.status != platform::Readiness::Status::Ready) continue;
    if (ready.input) {
      char typed[256];
      const platform::ReadResult got = platform::readSome(inFd_, typed);
      if (got.status == platform::ReadResult::Status::Read && std::memchr(typed, kCtrlC, got.count)) interrupted();
      if (got.status == platform::ReadResult::Status::Read && std::memchr(typed, kCtrlZ, got.count)) {
        signals_->suspend();
      }
      if (got.status == platform::ReadResult::Status::Ended) break;  // input gone: nothing to wait for
    }
    if (signals_->takeRepaint()) size_ = platform::terminalSize(outFd_).value_or(size_);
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

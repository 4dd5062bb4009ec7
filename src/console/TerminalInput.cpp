/*
 * Turns a descriptor, or a string given whole, into one byte stream for keys and answer lines.
 * fill() reads a block of up to 4096 bytes into buffer_, and next(), peekFollowing() and
 * readLine() hand bytes out from pos_. next() and readLine() wait as long as it takes, while
 * peekFollowing() waits at most escapeTimeoutMs_. Once ended_ is set, no more reads are made and
 * the remaining buffered bytes are all that is left.
 */
#include "console/TerminalInput.h"

#include <algorithm>
#include <chrono>

#include "console/LineReader.h"
#include "platform/Descriptors.h"

namespace vm {

TerminalInput::TerminalInput(int fd, int escapeTimeoutMs) : fd_(fd), escapeTimeoutMs_(escapeTimeoutMs) {}

// With fd_ at -1, the first fill() marks the input ended, so only these bytes are ever read.
TerminalInput::TerminalInput(std::string bytes) : fd_(-1), escapeTimeoutMs_(-1), buffer_(std::move(bytes)) {}

void TerminalInput::end() {
  // Moving pos_ to the end drops the buffered bytes, and ended_ stops fill() from reading more.
  pos_ = buffer_.size();
  ended_ = true;
}

void TerminalInput::watch(int wakeFd, std::function<void()> onWake) {
  wakeFd_ = wakeFd;
  onWake_ = std::move(onWake);
}

bool TerminalInput::fill(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (fd_ < 0) ended_ = true;  // nothing comes after what was given
  while (!ended_) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left < 0) return false;
      wait = static_cast<int>(left);
    }
    using Wait = platform::Readiness::Status;
    const platform::Readiness ready = platform::waitReadable(fd_, wakeFd_, wait);
    // A signal cut the wait short, so the loop waits again for whatever time is left before the
    // deadline.
    if (ready.status == Wait::Interrupted) continue;
    if (ready.status == Wait::Failed) {
      ended_ = true;
      break;
    }
    if (ready.status == Wait::TimedOut) return false;
    // The wake descriptor is checked before input: onWake_ runs, and then the wait resumes.
    if (ready.wake) {
      if (onWake_) onWake_();
      continue;
    }
    if (!ready.input) continue;
    char block[4096];
    const platform::ReadResult got = platform::readSome(fd_, block);
    if (got.status == platform::ReadResult::Status::Again) continue;
    if (got.status == platform::ReadResult::Status::Ended) {
      ended_ = true;
      break;
    }
    // The buffer is emptied only once every byte in it has been handed out, so unread bytes are
    // never lost.
    if (pos_ == buffer_.size()) {
      buffer_.clear();
      pos_ = 0;
    }
    buffer_.append(block, got.count);
    return true;
  }
  return false;
}

int TerminalInput::next() {
  if (pos_ == buffer_.size() && !fill(-1)) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

int TerminalInput::peekFollowing() {
  // The byte is returned without being taken. A return of -1 means the rest of an escape sequence
  // did not arrive in time, so the Escape counts as a key of its own.
  if (pos_ == buffer_.size() && !fill(escapeTimeoutMs_)) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

std::optional<std::string> TerminalInput::readLine() {
  std::string line;
  bool any = false;
  while (pos_ < buffer_.size() || fill(-1)) {
    any = true;
    const size_t end = buffer_.find('\n', pos_);
    const size_t stop = end == std::string::npos ? buffer_.size() : end + 1;
    // Once the line holds kAnswerLineBytes bytes, room is 0. The rest of the line is then skipped,
    // but pos_ still moves past it.
    const size_t room = kAnswerLineBytes - std::min(line.size(), kAnswerLineBytes);
    line.append(buffer_, pos_, std::min(stop - pos_, room));
    pos_ = stop;
    if (end == std::string::npos) continue;
    if (line.back() != '\n') line.push_back('\n');  // cut short: the line end still ends it
    break;
  }
  // nullopt comes only when not a single byte was available, so a last line without '\n' is still
  // returned.
  if (!any) return std::nullopt;
  return line;
}

}  // namespace vm

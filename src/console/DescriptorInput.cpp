/*
 * Hands out the bytes of one descriptor one at a time from a buffer that fill tops up a block at a
 * time. next waits as long as it takes; nextWithin and peekFollowing give up after a time. While
 * waiting, fill also watches the descriptor given to watch and calls onWake, and a failed wait or
 * end of input sets ended_, after which fill never waits again.
 */
#include "console/DescriptorInput.h"

#include <chrono>

#include "platform/Descriptors.h"

namespace vm {

namespace {

// Long enough for the rest of an escape sequence to arrive over a slow link,
// short enough that a lone Escape feels immediate.
constexpr int kEscapeTimeoutMs = 30;

}  // namespace

DescriptorInput::DescriptorInput(int fd, bool typed) : fd_(fd), typed_(typed) {}

void DescriptorInput::watch(int wakeFd, std::function<bool()> onWake) {
  wakeFd_ = wakeFd;
  onWake_ = std::move(onWake);
}

bool DescriptorInput::fill(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so interrupted waits and wake-ups stay within the same overall
  // limit; with -1 each wait has no limit.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ended_) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left < 0) return false;
      wait = static_cast<int>(left);
    }
    using Wait = platform::Readiness::Status;
    const platform::Readiness ready = platform::waitReadable(fd_, wakeFd_, wait);
    if (ready.status == Wait::Interrupted) continue;
    if (ready.status == Wait::Failed) {
      ended_ = true;
      break;
    }
    if (ready.status == Wait::TimedOut) return false;
    if (ready.wake) {
      // When onWake returns false the wait ends as a timeout.
      if (onWake_ && !onWake_()) return false;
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
    // The buffer is emptied only when every byte was taken, so a peeked byte stays in place.
    if (pos_ == buffer_.size()) {
      buffer_.clear();
      pos_ = 0;
    }
    buffer_.append(block, got.count);
    return true;
  }
  return false;
}

int DescriptorInput::next() { return nextWithin(-1); }

int DescriptorInput::nextWithin(int timeoutMs) {
  if (pos_ == buffer_.size() && !fill(timeoutMs)) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

int DescriptorInput::peekFollowing() {
  // On a terminal the byte after Escape is awaited only briefly; on a stream every byte is data,
  // so it waits for it. pos_ does not move.
  if (pos_ == buffer_.size() && !fill(typed_ ? kEscapeTimeoutMs : -1)) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

}  // namespace vm

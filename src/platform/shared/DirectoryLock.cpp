#include "platform/DirectoryLock.h"

#include <utility>

// What a lock is on every system; taking one and letting it go are each
// system's own (tryLock and release).

namespace vm::platform {

DirectoryLock::~DirectoryLock() { release(); }

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : state_(other.state_), error_(std::move(other.error_)), handle_(std::exchange(other.handle_, -1)) {
  other.state_ = State::Unlocked;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::exchange(other.state_, State::Unlocked);
    error_ = std::move(other.error_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

}  // namespace vm::platform

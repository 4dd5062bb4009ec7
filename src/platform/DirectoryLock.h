#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Files.h"

namespace vm::platform {

// An exclusive advisory lock on a directory, held until the object goes or
// the process ends, however it ends: nothing is left behind to clean up.
// Two holders exclude each other even within one process.
class DirectoryLock {
 public:
  enum class State {
    Unlocked,  // not tried yet
    Held,
    Busy,    // another holder has it
    Failed,  // see error()
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock on the existing directory `dir` if it is free; never
  // waits.
  static DirectoryLock tryLock(const std::filesystem::path& dir);

  State state() const { return state_; }
  const FileResult& error() const { return error_; }

 private:
  void release();

  State state_ = State::Unlocked;
  FileResult error_;
  std::intptr_t handle_ = -1;  // what the system holds the lock by
};

}  // namespace vm::platform

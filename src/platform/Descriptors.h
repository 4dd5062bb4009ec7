#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vm::platform {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// What a wait found.
struct Readiness {
  enum class Status {
    Ready,        // see the flags
    TimedOut,     // nothing within the time
    Interrupted,  // a signal came first; wait again
    Failed,       // the wait itself failed
  };
  Status status;
  bool input = false;  // `fd` has bytes, has ended or has failed: a read tells which
  bool wake = false;   // `wakeFd` has bytes
};

// Waits until `fd` or `wakeFd` is readable, at most `timeoutMs`
// milliseconds (-1: as long as it takes). A negative descriptor is not
// watched.
Readiness waitReadable(int fd, int wakeFd, int timeoutMs);

// What a read brought.
struct ReadResult {
  enum class Status {
    Read,   // `count` bytes, at least one
    Again,  // nothing yet (interrupted, or none waiting); try again
    Ended,  // end of input, or an error
  };
  Status status;
  std::size_t count = 0;
};

// Reads what is there, up to the size of `into`.
ReadResult readSome(int fd, std::span<char> into);

// Writes all of `bytes`, waiting while a non-blocking `fd` is full; stops at
// an error. Returns how many were written.
std::size_t writeAll(int fd, std::string_view bytes);

}  // namespace vm::platform

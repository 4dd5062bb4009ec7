#pragma once

#include <cstdint>
#include <string>

#include "app/RecordScanner.h"

namespace vm {

// The input records of a recording read whole once already, a piece at a
// time, the other records passed over: a replay plays a recording of any
// length in a block of memory. Gives the `total` bytes that reading counted
// and no more, so that a last record cut off is left out here too.
class RecordedInput {
 public:
  RecordedInput(RecordScanner::Reader read, std::uint64_t total) : scanner_(std::move(read)), left_(total) {}

  // Appends the next piece of input to `into`; false when none is left.
  bool more(std::string& into);

 private:
  RecordScanner scanner_;
  std::uint64_t left_;
  std::uint64_t leftInRecord_ = 0;
};

}  // namespace vm

#pragma once

#include <string>

#include "app/RecordedInput.h"
#include "app/ReplayPace.h"
#include "console/StringInput.h"

namespace vm {

// A recording's input, read as a piped standard input is, at the replay's
// pace: before each key or answer the pace may hold it, and once the replay
// is stopped the input ends there. The recording is read a piece at a time
// as the keys are taken.
class ReplayInput : public ByteSource {
 public:
  ReplayInput(RecordedInput& recorded, ReplayPace& pace) : recorded_(recorded), pace_(pace) {}

  int next() override {
    fill();
    return buffered_.next();
  }
  int peekFollowing() override {
    fill();
    return buffered_.peekFollowing();
  }
  void beforeInput() override {
    if (!pace_.beforeInput()) {
      stopped_ = true;
      buffered_.end();
    }
  }

 private:
  void fill() {
    if (stopped_ || !buffered_.unread().empty()) return;
    std::string piece;
    if (recorded_.more(piece)) {
      buffered_.append(piece);
    } else {
      stopped_ = true;
    }
  }

  RecordedInput& recorded_;
  ReplayPace& pace_;
  StringInput buffered_;
  bool stopped_ = false;
};

}  // namespace vm

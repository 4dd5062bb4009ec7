#pragma once

#include <string>

#include "app/ReplayPace.h"
#include "console/StringInput.h"

namespace vm {

// A recording's input, read as a piped standard input is, at the replay's
// pace: before each key or answer the pace may hold it, and once the replay
// is stopped the input ends there.
class ReplayInput : public ByteSource {
 public:
  ReplayInput(std::string recorded, ReplayPace& pace) : recorded_(std::move(recorded)), pace_(pace) {}

  int next() override { return recorded_.next(); }
  int peekFollowing() override { return recorded_.peekFollowing(); }
  void beforeInput() override {
    if (!pace_.beforeInput()) recorded_.end();
  }

 private:
  StringInput recorded_;
  ReplayPace& pace_;
};

}  // namespace vm

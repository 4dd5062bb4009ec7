#pragma once

#include <string_view>

#include "app/Recording.h"
#include "console/ByteSource.h"

namespace vm {

// The game's input passed through unchanged, with every key and answer the
// game takes written to the recording as it is taken.
class RecordingInput : public ByteSource {
 public:
  RecordingInput(ByteSource& inner, RecordingWriter& writer) : inner_(inner), writer_(writer) {}

  int next() override { return inner_.next(); }
  int peekFollowing() override { return inner_.peekFollowing(); }
  bool typed() const override { return inner_.typed(); }
  void beforeInput() override { inner_.beforeInput(); }
  void taken(std::string_view asPiped) override {
    inner_.taken(asPiped);
    writer_.input(asPiped);
  }

 private:
  ByteSource& inner_;
  RecordingWriter& writer_;
};

}  // namespace vm

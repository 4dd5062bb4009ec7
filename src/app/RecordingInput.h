#pragma once

#include <functional>
#include <string_view>

#include "app/Recording.h"
#include "console/ByteSource.h"

namespace vm {

// The game's input passed through unchanged, with every key and answer the
// game takes written to the recording as it is taken. `failed` runs once,
// when a record first cannot be written.
class RecordingInput : public ByteSource {
 public:
  RecordingInput(ByteSource& inner, RecordingWriter& writer, std::function<void()> failed)
      : inner_(inner), writer_(writer), failed_(std::move(failed)) {}

  int next() override { return inner_.next(); }
  int peekFollowing() override { return inner_.peekFollowing(); }
  bool typed() const override { return inner_.typed(); }
  void beforeInput() override { inner_.beforeInput(); }
  bool listensToTaken() const override { return true; }
  void taken(std::string_view asPiped) override {
    inner_.taken(asPiped);
    const bool wasOk = writer_.ok();
    writer_.input(asPiped);
    if (wasOk && !writer_.ok() && failed_) failed_();
  }

 private:
  ByteSource& inner_;
  RecordingWriter& writer_;
  std::function<void()> failed_;
};

}  // namespace vm

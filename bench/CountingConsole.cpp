#include "CountingConsole.h"

namespace vm::bench {

int RepeatingInput::next() {
  const unsigned char b = static_cast<unsigned char>(script_[pos_]);
  pos_ = pos_ + 1 == script_.size() ? 0 : pos_ + 1;
  return b;
}

int RepeatingInput::peekFollowing() { return static_cast<unsigned char>(script_[pos_]); }

CountingConsole::CountingConsole(std::string scriptBytes)
    : RepeatedScript{RepeatingInput(scriptBytes)},
      MemoryConsole(keys),
      scripted_(!scriptBytes.empty()),
      renderer_(kWidth, kHeight) {}

void CountingConsole::clear() {
  MemoryConsole::clear();
  renderer_.repaintAll();
}

int CountingConsole::readKey() {
  flush();
  if (keysLeft_ <= 0 || !scripted_) return key::EndOfInput;
  --keysLeft_;
  return MemoryConsole::readKey();
}

void CountingConsole::flush() {
  frame_.clear();
  renderer_.render(screen_, frame_);
  bytes_ += frame_.size();
}

}  // namespace vm::bench

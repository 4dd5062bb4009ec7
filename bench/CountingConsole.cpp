#include "CountingConsole.h"

namespace vm::bench {

CountingConsole::CountingConsole(std::string scriptBytes)
    : MemoryConsole(scriptBytes), script_(std::move(scriptBytes)), renderer_(kWidth, kHeight) {}

void CountingConsole::clear() {
  MemoryConsole::clear();
  renderer_.repaintAll();
}

int CountingConsole::readKey() {
  flush();
  if (keysLeft_ <= 0 || script_.empty()) return key::EndOfInput;
  --keysLeft_;
  // A whole pass of the script unread holds the next key whole.
  if (unread().size() < script_.size()) feed(script_);
  return MemoryConsole::readKey();
}

void CountingConsole::flush() {
  frame_.clear();
  renderer_.render(screen_, frame_);
  bytes_ += frame_.size();
}

}  // namespace vm::bench

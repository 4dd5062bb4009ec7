#pragma once

#include <cstdint>
#include <string>

#include "console/MemoryConsole.h"
#include "console/Renderer.h"

namespace vm::bench {

// The in-memory console with no terminal behind it: before every key read
// and pause the picture goes through the real renderer into a byte counter,
// and keys come from a script fed again whenever less than one pass of it
// is left, for as many keys as it is given. Nothing is written anywhere, so
// a benchmark times the game and the renderer alone.
class CountingConsole : public MemoryConsole {
 public:
  static constexpr int kWidth = 122;
  static constexpr int kHeight = 61;

  explicit CountingConsole(std::string scriptBytes);

  // The next `keys` key reads take keys from the script; the one after
  // them finds the end of input.
  void giveKeys(std::int64_t keys) { keysLeft_ = keys; }

  void clear() override;
  int readKey() override;
  void sleep(int) override { flush(); }

  // Renders what changed since the last flush and counts its bytes.
  void flush();
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::string script_;
  std::int64_t keysLeft_ = 0;
  Renderer renderer_;
  std::string frame_;
  std::uint64_t bytes_ = 0;
};

}  // namespace vm::bench

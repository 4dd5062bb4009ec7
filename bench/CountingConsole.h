#pragma once

#include <cstdint>
#include <string>

#include "console/ByteSource.h"
#include "console/MemoryConsole.h"
#include "console/Renderer.h"

namespace vm::bench {

// A script read over and over, as a piped standard input carries it.
class RepeatingInput : public ByteSource {
 public:
  explicit RepeatingInput(std::string script) : script_(std::move(script)) {}
  int next() override;
  int peekFollowing() override;

 private:
  std::string script_;
  std::size_t pos_ = 0;
};

// Holds the script ahead of the console that reads it.
struct RepeatedScript {
  RepeatingInput keys;
};

// The in-memory console with no terminal behind it: before every key read
// and pause the picture goes through the real renderer into a byte counter,
// and keys come from a script that repeats, for as many keys as it is
// given. Nothing is written anywhere, so a benchmark times the game and the
// renderer alone.
class CountingConsole : private RepeatedScript, public MemoryConsole {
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
  // The script is keys only, and endless: an answer would never end, so
  // there is none (the walks open no dialogue).
  LineReader& answers() override { return noAnswers_; }

  // Renders what changed since the last flush and counts its bytes.
  void flush();
  std::uint64_t bytes() const { return bytes_; }

 private:
  bool scripted_;
  std::int64_t keysLeft_ = 0;
  LineReader noAnswers_{[] { return std::optional<std::string>(); }};
  Renderer renderer_;
  std::string frame_;
  std::uint64_t bytes_ = 0;
};

}  // namespace vm::bench

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Reads the records of a recording from its bytes a block at a time, so
// that reading a long recording takes a block of memory, not the file.
class RecordScanner {
 public:
  // Fills `into` with up to its size: the count, 0 at the end, nothing when
  // the bytes cannot be read.
  using Reader = std::function<std::optional<std::size_t>(std::span<char>)>;

  explicit RecordScanner(Reader read);

  // What the next line is.
  enum class Line {
    Words,    // a whole line, its words in words()
    None,     // no whole line is left: the end, or a last line cut off
    TooLong,  // longer than any record's line: not a recording
  };
  Line line();
  const std::vector<std::string>& words() const { return words_; }

  // What the bytes after a record's line are.
  enum class Body {
    Whole,      // all `count` of them, and the line end behind them
    Cut,        // the recording ends before them
    NoLineEnd,  // something other than a line end follows them
  };
  // The `count` bytes after a record's line and the line end behind them,
  // appended to `into`, or passed over when `into` is null.
  Body take(std::uint64_t count, std::string* into);
  // Up to `count` of the bytes after a record's line (at most a block),
  // appended to `into`; how many, 0 at the end. The line end is left.
  std::size_t takeSome(std::uint64_t count, std::string& into);

  // Whether reading the bytes failed (they then end there).
  bool failed() const { return failed_; }

  // Longer than any line the game writes: "file", a key, a count.
  static constexpr std::size_t kLongestLine = 256;

 private:
  std::size_t buffered() const { return end_ - begin_; }
  // Reads more behind what is buffered; false at the end.
  bool fill();

  Reader read_;
  std::vector<char> block_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  std::vector<std::string> words_;
};

// A count or a talent in a record: decimal digits only, as an int.
std::optional<int> recordNumber(std::string_view word);

// A reader over bytes all in memory.
RecordScanner::Reader readerOf(std::string_view bytes);

}  // namespace vm

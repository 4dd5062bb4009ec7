/*
 * Reads a stream through a Reader callback into a fixed 64 KiB block and splits it into lines of
 * space-separated words or bodies of a known byte count. fill moves the unread bytes begin_..end_
 * to the front and reads into the rest, while line, take and takeSome consume from begin_. Once a
 * read fails or returns zero, ended_ stays set and fill reads no more.
 */
#include "app/RecordScanner.h"

#include <algorithm>
#include <cstring>

#include "text/IntegerText.h"

namespace vm {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

}  // namespace

RecordScanner::RecordScanner(Reader read) : read_(std::move(read)), block_(kBlock) {}

bool RecordScanner::fill() {
  if (ended_) return false;
  // Compacting keeps the unread bytes contiguous, so a whole line can be searched with one memchr.
  if (begin_ > 0) {
    std::memmove(block_.data(), block_.data() + begin_, buffered());
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == block_.size()) return true;  // full already
  const std::optional<std::size_t> got = read_(std::span<char>(block_).subspan(end_));
  // A failed read sets failed_, and a zero read does not; both end the stream.
  if (!got) failed_ = true;
  if (!got || *got == 0) {
    ended_ = true;
    return false;
  }
  end_ += *got;
  return true;
}

RecordScanner::Line RecordScanner::line() {
  // Bytes already searched are skipped after each fill; fill moves them to the front, so offsets
  // from start stay valid.
  std::size_t searched = 0;
  for (;;) {
    const char* start = block_.data() + begin_;
    const void* found = std::memchr(start + searched, '\n', buffered() - searched);
    if (found != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
      if (length > kLongestLine) return Line::TooLong;
      words_.clear();
      std::string_view text(start, length);
      // "a  b" gives "a", "", "b"; a trailing blank adds no empty word.
      while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        words_.emplace_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
      }
      begin_ += length + 1;
      return Line::Words;
    }
    searched = buffered();
    if (searched > kLongestLine) return Line::TooLong;
    // A last line with no '\n' gives None, and its bytes stay unread.
    if (!fill()) return Line::None;
  }
}

std::size_t RecordScanner::takeSome(std::uint64_t count, std::string& into) {
  // Reads at most once and returns no more than is buffered, so a caller loops for larger counts.
  if (count == 0 || (buffered() == 0 && !fill())) return 0;
  const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffered()));
  into.append(block_.data() + begin_, n);
  begin_ += n;
  return n;
}

RecordScanner::Body RecordScanner::take(std::uint64_t count, std::string* into) {
  while (count > 0) {
    if (buffered() == 0 && !fill()) return Body::Cut;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffered()));
    if (into != nullptr) into->append(block_.data() + begin_, n);
    begin_ += n;
    count -= n;
  }
  // A body must be followed by '\n': Cut when the stream ends first, NoLineEnd otherwise, with
  // that byte left unread.
  if (buffered() == 0 && !fill()) return Body::Cut;
  if (block_[begin_] != '\n') return Body::NoLineEnd;
  ++begin_;
  return Body::Whole;
}

std::optional<int> recordNumber(std::string_view word) {
  // Only digits pass, so signs and blanks are refused before parseInteger.
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return parseInteger(word).value;
}

RecordScanner::Reader readerOf(std::string_view bytes) {
  // Serves the bytes in chunks no larger than the span, then returns 0 to mark the end; it never
  // reports a failure.
  return [bytes](std::span<char> into) mutable -> std::optional<std::size_t> {
    const std::size_t n = std::min(into.size(), bytes.size());
    std::memcpy(into.data(), bytes.data(), n);
    bytes.remove_prefix(n);
    return n;
  };
}

}  // namespace vm

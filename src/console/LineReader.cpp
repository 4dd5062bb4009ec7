/*
 * Extracts integers, words and single bytes from a buffer holding one source line at a time; fill
 * takes a new line only once pos_ reaches the buffer's end, so skipWhite may cross several lines.
 */
#include "console/LineReader.h"

#include "text/IntegerText.h"

namespace vm {

bool LineReader::fill() {
  if (pos_ < buffer_.size()) return true;
  if (ended_) return false;
  std::optional<std::string> line = source_();
  if (!line) {
    ended_ = true;
    return false;
  }
  buffer_ = std::move(*line);
  pos_ = 0;
  // An empty line is skipped by filling again, so a true result means a byte waits at pos_.
  return !buffer_.empty() || fill();
}

bool LineReader::skipWhite() {
  for (;;) {
    if (!fill()) return false;
    while (pos_ < buffer_.size() && isBlank(buffer_[pos_])) ++pos_;
    if (pos_ < buffer_.size()) return true;
  }
}

bool LineReader::readInt(int& out) {
  if (!skipWhite()) return false;
  ParsedInteger n = parseInteger(buffer_, pos_);
  if (!n.value) {
    discardBuffered();
    return false;
  }
  pos_ = n.end;
  out = *n.value;
  return true;
}

bool LineReader::readWord(std::string& out) {
  if (!skipWhite()) return false;
  size_t p = pos_;
  while (p < buffer_.size() && !isBlank(buffer_[p])) ++p;
  out.assign(buffer_, pos_, p - pos_);
  pos_ = p;
  return true;
}

int LineReader::get() {
  if (!fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

}  // namespace vm

#pragma once

#include <string>
#include <string_view>

#include "console/ByteSource.h"

namespace vm {

// Input that is all there from the start: a test's script, a recording's
// keys. Read as a piped standard input is, or, when `typed`, as a raw
// terminal delivers keys typed all at once (an escape sequence is never cut
// short by the wait for its rest).
class StringInput : public ByteSource {
 public:
  enum class Delivery { Piped, Typed };

  explicit StringInput(std::string bytes = {}, Delivery delivery = Delivery::Piped)
      : bytes_(std::move(bytes)), typed_(delivery == Delivery::Typed) {}

  int next() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
  int peekFollowing() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
  bool typed() const override { return typed_; }

  // More bytes behind those given. What was read goes once it is most of
  // the string, so input fed for ever (a benchmark's) takes no more memory
  // than twice what is left.
  void append(std::string_view bytes) {
    if (pos_ > bytes_.size() / 2) {
      bytes_.erase(0, pos_);
      pos_ = 0;
    }
    bytes_.append(bytes);
  }
  // The bytes not read yet.
  std::string_view unread() const { return std::string_view(bytes_).substr(pos_); }
  // Ends the input here: what is left is never read.
  void end() { pos_ = bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  bool typed_;
};

}  // namespace vm

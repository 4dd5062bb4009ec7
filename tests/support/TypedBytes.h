#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "console/KeyDecoder.h"

namespace vm::test {

// Typed bytes as a raw terminal delivers them, for the key decoder and the
// line editor; the end of the bytes is the end of input.
class Typed : public ByteSource {
 public:
  explicit Typed(std::string bytes) : bytes_(std::move(bytes)) {}
  int next() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
  int peekFollowing() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace vm::test

#pragma once

#include <string>
#include <utility>

#include "console/KeyDecoder.h"

namespace vm::test {

// Typed bytes as a raw terminal delivers them, all at once: an escape
// sequence is never cut short by the wait for its rest.
class TypedBytes : public ByteSource {
 public:
  explicit TypedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  int next() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
  int peekFollowing() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace vm::test

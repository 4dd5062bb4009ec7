#pragma once

#include <functional>
#include <string>

#include "console/ByteSource.h"

namespace vm {

// The bytes of a descriptor (standard input), read in blocks and handed
// out one at a time, so that keys and answer lines share one stream. While
// it waits it also watches a wake-up descriptor (the repaint self-pipe) and
// runs `onWake` when that becomes readable; when that says not to wait any
// longer, the wait ends as if its time was up.
class DescriptorInput : public ByteSource {
 public:
  // `typed`: a terminal, where the rest of an escape sequence is waited for
  // at most kEscapeTimeoutMs, so that a lone Escape is a key of its own.
  DescriptorInput(int fd, bool typed);

  void watch(int wakeFd, std::function<bool()> onWake);
  bool watching() const { return wakeFd_ >= 0; }

  int next() override;
  int peekFollowing() override;
  bool typed() const override { return typed_; }

  // The next byte if one comes within `timeoutMs` milliseconds (-1: as
  // long as it takes), else -1; ended() tells a timeout from the end.
  int nextWithin(int timeoutMs);
  // Whether the input has ended and every byte of it was taken.
  bool ended() const { return ended_ && pos_ == buffer_.size(); }

 private:
  // Reads more input; false on end of input or when `timeoutMs` passed.
  bool fill(int timeoutMs);

  int fd_;
  bool typed_;
  int wakeFd_ = -1;
  std::function<bool()> onWake_;
  std::string buffer_;
  size_t pos_ = 0;
  bool ended_ = false;
};

}  // namespace vm

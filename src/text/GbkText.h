#pragma once

#include <string>

namespace vm {

// A fixed text of the game, written in the source as UTF-8 and shown as
// GBK. It is converted once, on first use, and kept: the panel and the
// talent box are drawn after every key, and converting their texts each
// time would cost more than drawing them.
class GbkText {
 public:
  GbkText(const char* utf8) : utf8_(utf8) {}  // NOLINT: a table of texts reads best without the type name

  const std::string& gbk() const {
    if (!converted_) convert();
    return gbk_;
  }
  const char* utf8() const { return utf8_; }

 private:
  void convert() const;

  const char* utf8_;
  mutable std::string gbk_;
  mutable bool converted_ = false;
};

}  // namespace vm

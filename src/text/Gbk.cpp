#include "text/Gbk.h"

#include "platform/CodePage.h"

namespace vm {

namespace {

// What a character that cannot be converted takes of the input: a whole
// UTF-8 sequence as its lead byte announces it (cut at the end of the
// input), or a valid GBK pair; any other byte alone.
size_t utf8SequenceLength(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return n > s.size() ? s.size() : n;
}

size_t gbkSequenceLength(std::string_view s) {
  int n = gbkCharLength(s, 0);
  return n == 2 ? 2 : 1;
}

}  // namespace

std::string gbk(std::string_view utf8Text) { return platform::utf8ToGbk(utf8Text, utf8SequenceLength); }

std::string utf8(std::string_view gbkText) { return platform::gbkToUtf8(gbkText, gbkSequenceLength); }

}  // namespace vm

/*
 * Converts between UTF-8 and GBK through iconv, putting one '?' in place of each sequence that
 * will not convert. Each direction has one function-local static Converter, opened on its first
 * call. If iconv_open fails, the constructor throws; the static then counts as never built, so the
 * next call tries again. The caller's badLength says how many bytes each bad sequence spans.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace vm::platform {

namespace {

// One conversion descriptor per direction, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string convert(std::string_view in, BadSequenceLength badLength) {
    std::string out;
    // Four output bytes per input byte plus 8 is only a starting size, e.g. 3 input bytes give 20;
    // E2BIG grows it as needed.
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    // Resets the shift state first, since every call shares the one static descriptor.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (srcLeft > 0) {
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      // Any return other than the error value means iconv consumed all the remaining input.
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        // Resizing may move the buffer, so dst is rebuilt from the count of bytes already written.
        size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
        continue;
      }
      // EILSEQ or EINVAL: replace the offending bytes.
      size_t step = badLength(std::string_view(src, srcLeft));
      // iconv leaves src at the first bad byte; badLength decides how many bytes to skip, and one
      // '?' stands for all of them.
      src += step;
      srcLeft -= step;
      if (dstLeft < 1) {
        size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
      }
      *dst++ = '?';
      --dstLeft;
      // Resets the state after the bad sequence, so the next bytes are converted from a clean
      // start.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // Trims the spare room down to the bytes actually written.
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string utf8ToGbk(std::string_view utf8, BadSequenceLength badLength) {
  static Converter toGbk("GBK", "UTF-8");
  return toGbk.convert(utf8, badLength);
}

std::string gbkToUtf8(std::string_view gbk, BadSequenceLength badLength) {
  static Converter toUtf8("UTF-8", "GBK");
  return toUtf8.convert(gbk, badLength);
}

}  // namespace vm::platform

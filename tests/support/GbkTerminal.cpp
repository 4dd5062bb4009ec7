/*
 * Converts between UTF-8 and GBK with iconv, and rewrites a GBK byte stream so that a UTF-8
 * terminal emulator shows each double-byte character in exactly two cells. Each function opens its
 * own Iconv descriptor, which is closed when the function returns.
 */
#include "support/GbkTerminal.h"

#include <iconv.h>

#include <stdexcept>

namespace vm::test {

namespace {

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// The C library's conversion, independent of the game's.
std::string pairToUtf8(iconv_t cd, const char pair[2]) {
  char in[2] = {pair[0], pair[1]};
  char out[8];
  char* src = in;
  char* dst = out;
  size_t srcLeft = 2;
  size_t dstLeft = sizeof out;
  // Resets the conversion state, so nothing from one pair carries over to the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A pair that iconv rejects shows as a single '?'.
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return "?";
  return std::string(out, static_cast<size_t>(dst - out));
}

// One conversion descriptor for the call.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv has no ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::string toGbk(std::string_view utf8) {
  Iconv cd("GBK", "UTF-8");
  std::string in(utf8);
  // No GBK text is longer than its UTF-8 form, so twice the input plus four bytes leaves spare
  // room.
  std::string out(in.size() * 2 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size();
  size_t dstLeft = out.size();
  if (iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
    throw std::runtime_error("not convertible to GBK: " + in);
  out.resize(out.size() - dstLeft);
  return out;
}

std::string gbkStreamForEmulator(std::string_view gbk) {
  Iconv cd("UTF-8", "GBK");
  std::string out;
  for (size_t i = 0; i < gbk.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(gbk[i]);
    // A non-lead byte, a lead at the end, or a lead without a valid trail passes through
    // unchanged.
    if (!isLead(b) || i + 1 >= gbk.size() || !isTrail(static_cast<unsigned char>(gbk[i + 1]))) {
      out += gbk[i];
      continue;
    }
    // Save the cursor, erase the two cells, write the character, and step
    // two cells on from where it started.
    out +=
        "\x1b"
        "7\x1b[2X";
    out += pairToUtf8(cd.get(), &gbk[i]);
    out +=
        "\x1b"
        "8\x1b[2C";
    // Skips the trail byte, already converted with its lead.
    ++i;
  }
  return out;
}

}  // namespace vm::test

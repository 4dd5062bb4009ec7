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
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return "?";
  return std::string(out, static_cast<size_t>(dst - out));
}

}  // namespace

std::string gbkStreamForEmulator(std::string_view gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no GBK");
  std::string out;
  for (size_t i = 0; i < gbk.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(gbk[i]);
    if (!isLead(b) || i + 1 >= gbk.size() || !isTrail(static_cast<unsigned char>(gbk[i + 1]))) {
      out += gbk[i];
      continue;
    }
    // Save the cursor, erase the two cells, write the character, and step
    // two cells on from where it started.
    out +=
        "\x1b"
        "7\x1b[2X";
    out += pairToUtf8(cd, &gbk[i]);
    out +=
        "\x1b"
        "8\x1b[2C";
    ++i;
  }
  iconv_close(cd);
  return out;
}

}  // namespace vm::test

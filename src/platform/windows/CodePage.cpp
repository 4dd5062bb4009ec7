#include "platform/CodePage.h"

#include <windows.h>

namespace vm::platform {

namespace {

constexpr UINT kGbkCodePage = 936;

// The private use area: code page 936 maps its user-defined pairs there,
// which GBK leaves without a character.
bool privateUse(wchar_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// The UTF-16 of one whole character of `code page` at the start of `bytes`;
// 0 units when the bytes are no character.
int toWide(UINT codePage, std::string_view bytes, wchar_t (&wide)[2]) {
  const int n =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 2);
  if (n == 1 && privateUse(wide[0])) return 0;
  return n;
}

// Converts character by character, so that what cannot be converted is
// replaced exactly as the portable rules say; ASCII is the same in both.
template <typename Convert>
std::string convertEach(std::string_view in, BadSequenceLength badLength, Convert convert) {
  std::string out;
  out.reserve(in.size() * 2);
  std::size_t i = 0;
  while (i < in.size()) {
    const unsigned char lead = static_cast<unsigned char>(in[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    const std::string_view rest = in.substr(i);
    const std::size_t took = convert(rest, out);
    if (took == 0) {
      out.push_back('?');
      i += badLength(rest);
    } else {
      i += took;
    }
  }
  return out;
}

// A UTF-8 sequence as long as its lead byte announces (cut at the end of
// the input); how many bytes it took, 0 when it is not a GBK character.
std::size_t utf8CharToGbk(std::string_view rest, std::string& out) {
  const unsigned char lead = static_cast<unsigned char>(rest[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length > rest.size()) return 0;
  wchar_t wide[2];
  const int units = toWide(CP_UTF8, rest.substr(0, length), wide);
  if (units == 0) return 0;
  char gbk[4];
  BOOL usedDefault = FALSE;
  const int n =
      WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, wide, units, gbk, sizeof gbk, nullptr, &usedDefault);
  // A double-byte character, or the euro sign, GBK's one single byte
  // beyond ASCII (0x80); no other character becomes one byte.
  if (n < 1 || n > 2 || usedDefault || static_cast<unsigned char>(gbk[0]) < 0x80) return 0;
  out.append(gbk, static_cast<std::size_t>(n));
  return length;
}

// A GBK pair, or the euro sign's single byte; how many bytes it took, 0
// when it is not a character.
std::size_t gbkCharToUtf8(std::string_view rest, std::string& out) {
  const unsigned char lead = static_cast<unsigned char>(rest[0]);
  const std::size_t length = lead == 0x80 ? 1 : 2;
  if (lead == 0xFF || rest.size() < length) return 0;
  wchar_t wide[2];
  const int units = toWide(kGbkCodePage, rest.substr(0, length), wide);
  if (units != 1) return 0;
  char utf8[4];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
  if (n <= 0) return 0;
  out.append(utf8, static_cast<std::size_t>(n));
  return length;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8, BadSequenceLength badLength) {
  return convertEach(utf8, badLength, utf8CharToGbk);
}

std::string gbkToUtf8(std::string_view gbk, BadSequenceLength badLength) {
  return convertEach(gbk, badLength, gbkCharToUtf8);
}

}  // namespace vm::platform

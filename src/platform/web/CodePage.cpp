#include "platform/CodePage.h"

#include <emscripten.h>

#include <unordered_map>
#include <vector>

// The browser's C library converts GBK to Unicode but not back, so the code
// page comes from the browser's own GBK decoder (the Encoding Standard's),
// read once into a table of every double-byte pair, and its reverse.

// clang-format off
EM_JS(void, vm_gbk_pairs, (char32_t* table), {
  // Each pair followed by a line feed: a pair the decoder cannot map gives
  // U+FFFD (and its trail byte again when that is ASCII), never one character.
  const bytes = new Uint8Array(126 * 191 * 3);
  let n = 0;
  for (let lead = 0x81; lead <= 0xFE; ++lead) {
    for (let trail = 0x40; trail <= 0xFE; ++trail) {
      bytes[n++] = lead;
      bytes[n++] = trail;
      bytes[n++] = 10;
    }
  }
  const lines = new TextDecoder('gbk').decode(bytes.subarray(0, n)).split('\n');
  let i = 0;
  for (let lead = 0x81; lead <= 0xFE; ++lead) {
    for (let trail = 0x40; trail <= 0xFE; ++trail) {
      const chars = Array.from(lines[i++]);
      const cp = chars.length === 1 ? chars[0].codePointAt(0) : 0;
      HEAPU32[(table >> 2) + (lead << 8 | trail)] = cp === 0xFFFD ? 0 : cp;
    }
  }
});
// clang-format on

namespace vm::platform {

namespace {

struct CodePage {
  std::vector<char32_t> unicodeOfPair = std::vector<char32_t>(0x10000, 0);
  std::unordered_map<char32_t, std::uint16_t> pairOfUnicode;

  CodePage() {
    vm_gbk_pairs(unicodeOfPair.data());
    for (std::uint32_t pair = 0; pair < unicodeOfPair.size(); ++pair) {
      // The first pair of a character is the one it is written as.
      if (unicodeOfPair[pair] != 0) pairOfUnicode.emplace(unicodeOfPair[pair], static_cast<std::uint16_t>(pair));
    }
  }
};

const CodePage& codePage() {
  static const CodePage page;
  return page;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The character of a whole UTF-8 sequence at the start of `s` and its
// length; 0 when the bytes there are not one.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || n > s.size()) return {0, 0};
  char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    cp = cp << 6 | (b & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, n};
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8, BadSequenceLength badLength) {
  const CodePage& page = codePage();
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto [cp, n] = decodeUtf8(utf8);
    if (n == 1) {
      out += static_cast<char>(cp);
      utf8.remove_prefix(1);
      continue;
    }
    const auto pair = n == 0 ? page.pairOfUnicode.end() : page.pairOfUnicode.find(cp);
    if (pair == page.pairOfUnicode.end()) {
      out += '?';
      utf8.remove_prefix(badLength(utf8));
      continue;
    }
    out += static_cast<char>(pair->second >> 8);
    out += static_cast<char>(pair->second & 0xFF);
    utf8.remove_prefix(n);
  }
  return out;
}

std::string gbkToUtf8(std::string_view gbk, BadSequenceLength badLength) {
  const CodePage& page = codePage();
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  while (!gbk.empty()) {
    const auto lead = static_cast<unsigned char>(gbk[0]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      gbk.remove_prefix(1);
      continue;
    }
    const char32_t cp =
        gbk.size() >= 2 ? page.unicodeOfPair[static_cast<std::size_t>(lead << 8 | static_cast<unsigned char>(gbk[1]))]
                        : 0;
    if (cp == 0) {
      out += '?';
      gbk.remove_prefix(badLength(gbk));
      continue;
    }
    appendUtf8(out, cp);
    gbk.remove_prefix(2);
  }
  return out;
}

}  // namespace vm::platform

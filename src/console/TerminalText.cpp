#include "console/TerminalText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "console/Gbk.h"

namespace vm {

std::string terminalTextOfGbk(std::string_view gbkText) { return utf8(gbkText); }

std::string terminalTextOfUtf8(std::string_view utf8Text) { return std::string(utf8Text); }

Charset charsetOfLocale(std::string_view localeName) {
  // "language_TERRITORY.codeset@modifier": the codeset, in capitals and
  // without dashes or underscores.
  const size_t dot = localeName.find('.');
  if (dot == std::string_view::npos) return Charset::Utf8;
  std::string_view codeset = localeName.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string name;
  for (char c : codeset)
    if (c != '-' && c != '_') name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  constexpr std::array<std::string_view, 5> kGbkCodesets = {"GBK", "CP936", "GB2312", "EUCCN", "GB18030"};
  return std::find(kGbkCodesets.begin(), kGbkCodesets.end(), name) != kGbkCodesets.end() ? Charset::Gbk : Charset::Utf8;
}

std::optional<std::string> gbkOfLocaleText(std::string_view text, Charset charset) {
  // A conversion puts "?" for what it cannot convert: the text converts
  // only when it comes back unchanged from the other side.
  if (charset == Charset::Gbk) {
    if (gbk(utf8(text)) != text) return std::nullopt;
    return std::string(text);
  }
  std::string converted = gbk(text);
  if (utf8(converted) != text) return std::nullopt;
  return converted;
}

}  // namespace vm

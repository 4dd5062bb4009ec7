#include "text/TerminalEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text/Gbk.h"

namespace vm {

namespace {

// Upper case without "-" and "_": "euc-cn", "EUC_CN" and "EUCCN" are one name.
std::string folded(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

TerminalEncoding encodingOfCodeset(std::string_view codeset) {
  // CP936 is the Windows console's name for GBK.
  static constexpr std::array<std::string_view, 5> kGbkNames = {"GBK", "GB2312", "GB18030", "EUCCN", "CP936"};
  const std::string name = folded(codeset);
  return std::find(kGbkNames.begin(), kGbkNames.end(), name) != kGbkNames.end() ? TerminalEncoding::Gbk
                                                                                : TerminalEncoding::Utf8;
}

std::optional<TerminalEncoding> encodingOfOption(std::string_view name) {
  const std::string n = folded(name);
  if (n == "UTF8") return TerminalEncoding::Utf8;
  if (n == "GBK") return TerminalEncoding::Gbk;
  return std::nullopt;
}

TerminalEncoding chooseEncoding(std::optional<TerminalEncoding> option, std::string_view codeset) {
  return option ? *option : encodingOfCodeset(codeset);
}

std::string inEncoding(std::string_view utf8, TerminalEncoding encoding) {
  return encoding == TerminalEncoding::Gbk ? gbk(utf8) : std::string(utf8);
}

std::string gbkInEncoding(std::string_view gbkText, TerminalEncoding encoding) {
  return encoding == TerminalEncoding::Gbk ? std::string(gbkText) : utf8(gbkText);
}

std::optional<std::string> gbkOfTyped(std::string_view text, TerminalEncoding encoding) {
  // A conversion puts "?" for what it cannot convert: the text converts
  // only when it comes back unchanged from the other side.
  if (encoding == TerminalEncoding::Gbk) {
    if (gbk(utf8(text)) != text) return std::nullopt;
    return std::string(text);
  }
  std::string converted = gbk(text);
  if (utf8(converted) != text) return std::nullopt;
  return converted;
}

}  // namespace vm

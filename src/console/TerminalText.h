#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Text the game writes to its standard output and error outside its screen
// (the monster manual, messages), from the game's GBK or from UTF-8 source
// text. Always UTF-8 for now: this is the one place where the character
// set of the locale would choose another.
std::string terminalTextOfGbk(std::string_view gbk);
std::string terminalTextOfUtf8(std::string_view utf8);

// The character set a locale name gives (LC_ALL, LC_CTYPE or LANG, as
// "zh_CN.GBK" or "en_US.UTF-8"): GBK for the codesets whose two-byte
// characters are GBK's (GBK, CP936, GB2312, EUC-CN, GB18030), UTF-8 for any
// other.
enum class Charset { Utf8, Gbk };
Charset charsetOfLocale(std::string_view localeName);

// Text typed in the locale's character set (a command-line argument) as
// GBK; nothing when it holds a character GBK lacks or bytes that are not
// text in that character set.
std::optional<std::string> gbkOfLocaleText(std::string_view text, Charset charset);

}  // namespace vm

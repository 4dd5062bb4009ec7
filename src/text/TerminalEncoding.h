#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// What the bytes sent to the terminal are in. The game's text is GBK; a
// GBK terminal takes it as it is, any other gets it converted to UTF-8.
enum class TerminalEncoding { Utf8, Gbk };

// The encoding of a character set as the C library names it ("GBK",
// "gb2312", "GB18030", "EUC-CN", "UTF-8", "ANSI_X3.4-1968", ""...): GBK for
// the Chinese national sets (GBK is GB2312's superset and GB18030's two-byte
// part), UTF-8 for everything else.
TerminalEncoding encodingOfCodeset(std::string_view codeset);

// The encoding --encoding names ("utf-8", "utf8", "gbk", in any case), or
// nothing for a name it does not take.
std::optional<TerminalEncoding> encodingOfOption(std::string_view name);

// The option wins over the terminal's character set.
TerminalEncoding chooseEncoding(std::optional<TerminalEncoding> option, std::string_view codeset);

// A UTF-8 text as the terminal is to get it.
std::string inEncoding(std::string_view utf8, TerminalEncoding encoding);

// The game's GBK text written outside its screen (the monster manual) as
// the terminal is to get it.
std::string gbkInEncoding(std::string_view gbk, TerminalEncoding encoding);

// Text typed in the terminal's encoding (a command-line argument) as GBK;
// nothing when it holds a character GBK lacks, or bytes that are no text in
// that encoding.
std::optional<std::string> gbkOfTyped(std::string_view text, TerminalEncoding encoding);

}  // namespace vm

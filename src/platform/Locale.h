#pragma once

#include <optional>
#include <string>

namespace vm::platform {

// The locale name that decides the language of messages: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, else "".
std::string messagesLocaleName();

// The character set the player's terminal is set up for, as the system
// names it ("UTF-8", "GBK", "GB2312", "ANSI_X3.4-1968"...): the character
// set of the locale that LC_ALL, LC_CTYPE or LANG names. When the C library
// lacks that locale, the name's own ".charset" part, since the terminal is
// what the name says whether or not the locale was generated; "" when it
// has none.
std::string terminalCodeset();

// The terminal type the environment names (TERM), or nothing when unset.
std::optional<std::string> terminalType();

}  // namespace vm::platform

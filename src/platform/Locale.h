#pragma once

#include <string>

namespace vm::platform {

// The locale name that decides the language of messages: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, else "".
std::string messagesLocaleName();

// The locale name that decides the character set of text typed on the
// command line: the first of LC_ALL, LC_CTYPE and LANG that is set and not
// empty, else "".
std::string charsetLocaleName();

}  // namespace vm::platform

#pragma once

#include <string>

namespace vm::platform {

// The locale name that decides the language of messages: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, else "".
std::string messagesLocaleName();

}  // namespace vm::platform

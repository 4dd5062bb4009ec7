#include "platform/Locale.h"

#include <cstdlib>
#include <initializer_list>

namespace vm::platform {

namespace {

// The first of the variables that is set and not empty.
std::string firstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

std::string messagesLocaleName() { return firstSet({"LC_ALL", "LC_MESSAGES", "LANG"}); }

std::string charsetLocaleName() { return firstSet({"LC_ALL", "LC_CTYPE", "LANG"}); }

}  // namespace vm::platform

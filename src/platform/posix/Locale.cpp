#include "platform/Locale.h"

#include <cstdlib>

namespace vm::platform {

std::string messagesLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace vm::platform

#include "platform/Locale.h"

#include "platform/shared/LocaleVariables.h"

// The page sets LANG from the browser's language before the game starts.

namespace vm::platform {

std::string messagesLocaleName() {
  const char* value = shared::firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
  return value != nullptr ? value : "";
}

// The page always shows Unicode.
std::string terminalCodeset() { return "UTF-8"; }

}  // namespace vm::platform

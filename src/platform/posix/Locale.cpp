#include "platform/Locale.h"

#include <langinfo.h>

#include <clocale>

#include "platform/shared/LocaleVariables.h"

namespace vm::platform {

using shared::charsetOfLocaleName;
using shared::firstSetVariable;

std::string messagesLocaleName() {
  const char* value = firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
  return value != nullptr ? value : "";
}

// The environment's locale is taken only long enough to ask for its
// character set: the rest of the game runs in the "C" locale it starts in,
// so no library call of it behaves differently under another locale.
std::string terminalCodeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr)
    return charsetOfLocaleName(firstSetVariable({"LC_ALL", "LC_CTYPE", "LANG"}));
  std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

}  // namespace vm::platform

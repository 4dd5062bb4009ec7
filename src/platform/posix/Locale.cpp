#include "platform/Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>

namespace vm::platform {

namespace {

const char* firstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

// "zh_CN.GBK@modifier" -> "GBK".
std::string charsetOfName(const char* locale) {
  if (locale == nullptr) return "";
  std::string name(locale);
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return "";
  return name.substr(dot + 1, name.find('@', dot) - dot - 1);
}

}  // namespace

std::string messagesLocaleName() {
  const char* value = firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
  return value != nullptr ? value : "";
}

// The environment's locale is taken only long enough to ask for its
// character set: the rest of the game runs in the "C" locale it starts in,
// so no library call of it behaves differently under another locale.
std::string terminalCodeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return charsetOfName(firstSet({"LC_ALL", "LC_CTYPE", "LANG"}));
  std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

std::optional<std::string> terminalType() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace vm::platform

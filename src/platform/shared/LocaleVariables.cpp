/*
 * Reads locale settings from the environment: the first non-empty variable of a list, the charset
 * part of a locale name, and TERM.
 */
#include "platform/shared/LocaleVariables.h"

#include <cstdlib>
#include <optional>

#include "platform/Locale.h"

namespace vm::platform {

namespace shared {

const char* firstSetVariable(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

std::string charsetOfLocaleName(const char* locale) {
  if (locale == nullptr) return "";
  std::string name(locale);
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return "";
  // With no '@', find gives npos, so the length wraps and substr takes the rest: "en_US.UTF-8"
  // gives "UTF-8".
  return name.substr(dot + 1, name.find('@', dot) - dot - 1);
}

}  // namespace shared

// TERM means the same on every system.
std::optional<std::string> terminalType() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace vm::platform

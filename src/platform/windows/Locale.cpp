#include "platform/Locale.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace vm::platform {

// The variables a POSIX shell would set come first, so that a user (and a
// test) can choose; else the user's locale in Windows, "zh-CN" given as
// "zh_CN".
std::string messagesLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return "";
  std::string ascii;
  for (const wchar_t* c = name; *c != L'\0'; ++c) ascii.push_back(*c == L'-' ? '_' : static_cast<char>(*c & 0x7F));
  return ascii;
}

}  // namespace vm::platform

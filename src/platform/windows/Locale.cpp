#include "platform/Locale.h"

#include <windows.h>

#include <string>

#include "platform/Descriptors.h"
#include "platform/shared/LocaleVariables.h"
#include "platform/windows/Handles.h"

namespace vm::platform {

using shared::charsetOfLocaleName;
using shared::firstSetVariable;

// The variables a POSIX shell would set come first, so that a player (and
// a test) can choose as elsewhere; else the user's locale in Windows,
// "zh-CN" given as "zh_CN".
std::string messagesLocaleName() {
  if (const char* value = firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"})) return value;
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return "";
  std::string ascii;
  for (const wchar_t* c = name; *c != L'\0'; ++c) ascii.push_back(*c == L'-' ? '_' : static_cast<char>(*c & 0x7F));
  return ascii;
}

// A locale variable's character set when one is set, as on POSIX; else the
// console's own output code page ("CP936" for GBK), or, when standard
// output is no console, the system's ANSI code page, which is what a
// Windows program's text is in by default.
std::string terminalCodeset() {
  if (const char* value = firstSetVariable({"LC_ALL", "LC_CTYPE", "LANG"})) return charsetOfLocaleName(value);
  const bool console = windows::isConsole(windows::handleOf(kStandardOutput));
  std::string name = "CP";
  name.append(std::to_string(console ? GetConsoleOutputCP() : GetACP()));
  return name;
}

}  // namespace vm::platform

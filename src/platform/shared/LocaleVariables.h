#pragma once

#include <initializer_list>
#include <string>

// The locale variables as every system reads them (POSIX names them; a
// Windows player may set them too).

namespace vm::platform::shared {

// The value of the first of `names` that is set and not empty; null when
// none is.
const char* firstSetVariable(std::initializer_list<const char*> names);

// The character set a locale name states: "zh_CN.GBK@modifier" -> "GBK";
// "" when it states none (or `locale` is null).
std::string charsetOfLocaleName(const char* locale);

}  // namespace vm::platform::shared

#pragma once

#include <string_view>

namespace vm {

// The language of the messages the game shows outside its screens (the
// terminal-size notice, warnings on standard error, usage errors): Chinese
// under a "zh" locale, English under any other.
enum class Language { English, Chinese };

// The language of a locale name as LC_ALL, LC_MESSAGES or LANG give it
// ("zh_CN.UTF-8", "zh_TW", "C", "en_GB.UTF-8", ""...).
Language languageOfLocale(std::string_view localeName);

// A message in both languages, UTF-8; the console converts what it shows.
struct Bilingual {
  std::string_view english;
  std::string_view chinese;

  std::string_view in(Language l) const { return l == Language::Chinese ? chinese : english; }
};

}  // namespace vm

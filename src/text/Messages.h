#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/TerminalEncoding.h"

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

// `text` with each "{}" replaced by the next of `values`, in order; a "{}"
// beyond them stays as it is.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);

// Whom a message is for: the player's language, and the encoding of the
// terminal (and of the standard error that shows beside it).
struct MessageLocale {
  Language language = Language::English;
  TerminalEncoding encoding = TerminalEncoding::Utf8;

  // The message in the player's language, as bytes for the terminal.
  std::string say(const Bilingual& m, std::initializer_list<std::string_view> values = {}) const {
    return inEncoding(fillIn(m.in(language), values), encoding);
  }
};

}  // namespace vm

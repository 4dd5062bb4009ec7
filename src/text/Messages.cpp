/*
 * Chooses the message language from a locale name and fills "{}" placeholders with values, in
 * order.
 */
#include "text/Messages.h"

namespace vm {

Language languageOfLocale(std::string_view localeName) {
  return localeName.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  const std::string_view* value = values.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // Once the values run out, any later "{}" is copied as plain text, and values left over are
    // ignored.
    if (text.compare(i, 2, "{}") == 0 && value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vm

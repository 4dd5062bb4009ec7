/*
 * Names beginning "zh" mean Chinese; any other, even empty, means English.
 */
#include "console/Messages.h"

namespace vm {

Language languageOfLocale(std::string_view localeName) {
  return localeName.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

}  // namespace vm

/*
 * Builds one "vellmarch: " line in the messages locale's language, with optional detail, and
 * writes it to standard error with a flush.
 */
#include "app/Notice.h"

#include <iostream>
#include <string>

#include "console/TerminalText.h"
#include "platform/Locale.h"

namespace vm {

void notice(const Bilingual& message, std::string_view detail) {
  std::string line = "vellmarch: ";
  line += terminalTextOfUtf8(message.in(languageOfLocale(platform::messagesLocaleName())));
  if (!detail.empty()) {
    line += ": ";
    line += detail;
  }
  line += '\n';
  std::cerr << line << std::flush;
}

}  // namespace vm

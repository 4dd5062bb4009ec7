/*
 * Pairs the messages locale's language with the encoding chooseEncoding picks from the option and
 * the terminal's codeset.
 */
#include "app/PlayerLocale.h"

#include "platform/Locale.h"

namespace vm {

MessageLocale playerLocale(std::optional<TerminalEncoding> encodingOption) {
  return {languageOfLocale(platform::messagesLocaleName()),
          chooseEncoding(encodingOption, platform::terminalCodeset())};
}

}  // namespace vm

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/KeyDecoder.h"
#include "console/ScreenModel.h"
#include "text/TerminalEncoding.h"

namespace vm {

// One answer typed on a raw terminal: printable characters are echoed into
// the screen model at its output position (so the model stays what the
// terminal shows), Backspace takes back the last character, Enter ends the
// line and echoes a line end. What is typed arrives in the terminal's
// encoding and is kept as GBK, like everything else the game handles: UTF-8
// is converted, GBK kept as it is. A character GBK lacks becomes "?".
// Characters beyond kAnswerLineBytes are neither kept nor echoed.
struct LineEditor {
  ByteSource& in;
  ScreenModel& screen;
  TerminalEncoding encoding;
  std::function<void()> show;       // sends the echo to the terminal
  std::function<void()> interrupt;  // Ctrl-C; does not return
  std::function<void()> suspend;    // Ctrl-Z; returns when the game goes on

  // The line with its '\n'; at end of input what was typed so far without
  // one, or nothing when nothing was.
  std::optional<std::string> read();
};

}  // namespace vm

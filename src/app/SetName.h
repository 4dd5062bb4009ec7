#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "text/TerminalEncoding.h"

namespace vm {

// A name as --set-name takes it: converted to GBK and cut to what the panel
// shows, or why it is refused.
struct NameResult {
  std::optional<std::string> gbk;  // the name to write; none when refused
  bool clipped = false;            // the panel shows less than was given
  bool blank = false;              // refused: empty, or holding a blank
};
NameResult nameFromArgument(std::string_view typed, TerminalEncoding encoding);

// --set-name: writes system_name.wxov and system_ks.wxov, each replaced
// atomically, and starts no game. Returns the exit status.
int setName(const Options& options);

}  // namespace vm

#pragma once

#include <optional>

#include "platform/Files.h"

namespace vm::platform::shared {

// What a whole-file read answers from a look at the entry alone, before it
// opens anything: a missing file, something that is no file, a look that
// failed. Nothing when there is a file to open.
std::optional<FileContent> answerBeforeOpening(const Entry& entry);

}  // namespace vm::platform::shared

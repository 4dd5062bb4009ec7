#pragma once

namespace vm::platform {

// Ends the process at once with `status`: no destructors, no handlers run,
// nothing buffered is flushed.
[[noreturn]] void exitNow(int status);

}  // namespace vm::platform

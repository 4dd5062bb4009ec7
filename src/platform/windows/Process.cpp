/*
 * Ends the process at once with a status, through _exit.
 */
#include "platform/Process.h"

#include <stdlib.h>

namespace vm::platform {

void exitNow(int status) { _exit(status); }

}  // namespace vm::platform

/*
 * Lets the shared fault hook refuse a file step, leaving errno at EIO when it does.
 */
#include "platform/shared/FileFaults.h"

#include <cerrno>

#include "platform/posix/FileSteps.h"

namespace vm::platform {

bool mayTake(FileStep step, const std::filesystem::path& path) {
  if (shared::hookAllows(step, path)) return true;
  errno = EIO;
  return false;
}

}  // namespace vm::platform

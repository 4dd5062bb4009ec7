#include "platform/DirectoryLock.h"

#include <emscripten.h>

#include <cerrno>

#include "platform/posix/FileSteps.h"

// The archive's lock across the browser's tabs: a Web Lock named after the
// directory, held until the game lets it go or its page goes (closed,
// reloaded, crashed), so nothing is left behind. Returns a handle above 0
// when taken, 0 when another tab holds it, -1 when the page cannot lock.

// clang-format off
EM_ASYNC_JS(int, vm_lock_directory, (const char* dir), { return await Module.vmPage.lockDirectory(UTF8ToString(dir)); });
EM_JS(void, vm_unlock_directory, (int handle), { Module.vmPage.unlockDirectory(handle); });
// clang-format on

namespace vm::platform {

DirectoryLock DirectoryLock::tryLock(const std::filesystem::path& dir) {
  DirectoryLock lock;
  if (!mayTake(FileStep::Lock, dir) || entryAt(dir).kind != EntryKind::Directory) {
    lock.state_ = State::Failed;
    lock.error_ = failureOf(errno != 0 ? errno : ENOENT);
    return lock;
  }
  const int handle = vm_lock_directory(dir.string().c_str());
  if (handle > 0) {
    lock.state_ = State::Held;
    lock.handle_ = handle;
  } else {
    lock.state_ = handle == 0 ? State::Busy : State::Failed;
    lock.error_ = failureOf(handle == 0 ? EWOULDBLOCK : ENOLCK);
  }
  return lock;
}

void DirectoryLock::release() {
  if (handle_ > 0) vm_unlock_directory(static_cast<int>(handle_));
  handle_ = -1;
  if (state_ == State::Held) state_ = State::Unlocked;
}

}  // namespace vm::platform

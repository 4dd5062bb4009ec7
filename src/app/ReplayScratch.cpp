/*
 * Makes, locks and removes a replay's temporary directory, and clears directories left by dead
 * replays. Each new scratch first removes leftovers, then creates and locks its own directory with
 * an archive directory inside.
 */
#include "app/ReplayScratch.h"

#include <string_view>

#include "platform/Files.h"

namespace vm {

namespace {

constexpr std::string_view kPrefix = "vellmarch-replay-";

}  // namespace

ReplayScratch::ReplayScratch() {
  removeLeftoverReplays();
  const std::optional<std::filesystem::path> made = platform::createTemporaryDirectory(kPrefix);
  if (!made) return;
  lock_ = platform::DirectoryLock::tryLock(*made);
  // If the lock or the archive directory fails, the new directory is removed and path_ stays
  // empty, so made() is false.
  if (lock_.state() != platform::DirectoryLock::State::Held || !platform::createDirectories(*made / "archive").ok()) {
    lock_ = {};
    platform::removeTree(*made);
    return;
  }
  path_ = *made;
}

void ReplayScratch::remove() {
  if (path_.empty()) return;
  platform::removeTree(path_);
  path_.clear();
  lock_ = {};
}

void removeLeftoverReplays() {
  const std::optional<std::filesystem::path> base = platform::temporaryDirectory();
  if (!base) return;
  for (const std::string& name : platform::listDirectory(*base).names) {
    if (!name.starts_with(kPrefix)) continue;
    const std::filesystem::path place = *base / name;
    if (platform::entryAt(place).kind != platform::EntryKind::Directory) continue;
    const platform::DirectoryLock lock = platform::DirectoryLock::tryLock(place);
    if (lock.state() != platform::DirectoryLock::State::Held) continue;
    const platform::Listing inside = platform::listDirectory(place);
    // A place that cannot be listed, or is empty, is left alone.
    if (inside.error.ok() && !inside.names.empty()) platform::removeTree(place);
  }
}

}  // namespace vm

// Paths as the file system resolves them, the same on every platform.

#include <algorithm>
#include <system_error>

#include "platform/Files.h"

namespace vm::platform {

// A link whose target is not there yet is followed too: writing through it
// makes the target, as opening it would.
std::filesystem::path resolvedPath(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
    const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
  return ec ? p : resolved;
}

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& dir) {
  const std::filesystem::path p = resolvedPath(path);
  const std::filesystem::path d = resolvedPath(dir);
  // A trailing separator is an empty last element: it says nothing. The
  // iterator is stepped back itself: libc++ calls it an input iterator, and
  // std::prev then leaves it where it was.
  auto dEnd = d.end();
  if (dEnd != d.begin()) {
    auto last = dEnd;
    --last;
    if (last->empty()) dEnd = last;
  }
  return std::mismatch(d.begin(), dEnd, p.begin(), p.end()).first == dEnd;
}

std::optional<std::filesystem::path> temporaryDirectory() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  return dir;
}

}  // namespace vm::platform

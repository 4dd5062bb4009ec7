#pragma once

#include <filesystem>
#include <string_view>

namespace vm::test {

// A new directory of its own under the system's temporary directory, named
// `prefix` and a unique suffix, removed with everything in it when the
// object goes. Every test that needs a place on disk takes one of these.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "vellmarch-test-");
  // The same under the directory `base` rather than the temporary one.
  TempDir(std::string_view prefix, const std::filesystem::path& base);
  // A directory whose files live in memory (/dev/shm) where the system has
  // one, the temporary directory otherwise: for the soak and the fuzzers,
  // which save thousands of times, and every save flushes its files to the
  // disk.
  static std::filesystem::path inMemoryParent();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Removes everything inside and keeps the directory, for a test that
  // runs several cases against one empty directory.
  void clear() const;

 private:
  std::filesystem::path path_;
};

}  // namespace vm::test

#include "support/TempDir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace vm::test {

TempDir::TempDir(std::string_view prefix) : TempDir(prefix, std::filesystem::temp_directory_path()) {}

#ifdef _WIN32
// Windows has no mkdtemp: random names are tried until one is created
// anew (creating a directory fails on a name that is taken), so two test
// processes running at once never share a directory either.
TempDir::TempDir(std::string_view prefix, const std::filesystem::path& base) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(prefix);
    name.append(std::to_string(random() % 1000000000));
    std::filesystem::path candidate = base / name;
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}
#else
// mkdtemp picks a name no one else holds and creates it in one step, so two
// test processes running at once never share a directory.
TempDir::TempDir(std::string_view prefix, const std::filesystem::path& base) {
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary directory: " + std::string(std::strerror(errno)));
  path_ = pattern;
}
#endif

#ifdef _WIN32
// Windows keeps no file system in memory for a program to use.
std::filesystem::path TempDir::inMemoryParent() { return std::filesystem::temp_directory_path(); }
#else
std::filesystem::path TempDir::inMemoryParent() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}
#endif

void TempDir::clear() const {
  for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace vm::test

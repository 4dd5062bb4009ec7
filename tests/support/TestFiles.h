#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vm::test {

// Every entry of a directory by name, with its bytes; an entry that is not a
// regular file shows as "<not a file>".
std::map<std::string, std::string> filesIn(const std::filesystem::path& dir);

// Whole content of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, std::string_view content);

}  // namespace vm::test

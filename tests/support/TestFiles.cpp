/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged, and snapshots a
 * directory's contents for comparison.
 */
#include "support/TestFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vm::test {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  // Copies the whole buffer; an empty file gives an empty string.
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  // Not recursive. The map is ordered by name, so two snapshots compare equal only with the same
  // names and bytes.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    out[entry.path().filename().string()] = entry.is_regular_file() ? readFile(entry.path()) : "<not a file>";
  return out;
}

void writeFile(const std::filesystem::path& p, std::string_view content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open or write leaves the stream failed, so this one check covers both.
  if (!out.flush()) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace vm::test

/*
 * Reads back the fixture's in-memory screen and its archive files: text turns screen cells into
 * UTF-8, and the archive helpers write and read each key's file directly.
 */
#include "support/GameFixture.h"

#include <fstream>
#include <sstream>

namespace vm::test {

std::string GameFixture::text(int col, int r, int cells) const {
  std::string bytes;
  // Each cell holds one byte, so the bytes are gathered first and converted together, keeping a
  // double-byte character whole.
  for (int i = 0; i < cells; ++i) bytes.push_back(con.screen().cell(r, col + i).byte);
  return utf8(bytes);
}

void GameFixture::writeArchiveFile(const std::string& key, const std::string& content) const {
  std::ofstream(archive.fileOf(key), std::ios::binary) << content;
}

std::string GameFixture::readArchiveFile(const std::string& key) const {
  std::ifstream in(archive.fileOf(key), std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vm::test

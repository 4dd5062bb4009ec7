#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Session.h"
#include "archive/Archive.h"
#include "console/MemoryConsole.h"
#include "game/Game.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

namespace vm::test {

// A fresh game on an in-memory screen with an empty temporary archive. The
// talent draw returns `randomValue`.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : archive(dir.path()), ctx{{g, con}, archive, [this] { return randomValue; }} {}

  // Text of a screen row as UTF-8, trailing blanks removed.
  std::string row(int r) const { return con.screen().rowText(r); }
  // UTF-8 text of `cells` cells from (col, row).
  std::string text(int col, int r, int cells) const;
  // The map cell as a character.
  char cell(int r, int c) const { return g.at({r, c}); }
  void setCell(int r, int c, char ch) { g.at({r, c}) = ch; }
  // Writes a file of the archive directly.
  void writeArchiveFile(const std::string& key, const std::string& content) const;
  // Reads a file of the archive; "<missing>" when it does not exist.
  std::string readArchiveFile(const std::string& key) const;

  TempDir dir;  // the archive directory
  Game g;
  MemoryConsole con;
  Archive archive;
  unsigned randomValue = 0;
  // The rules see its game and console; the loop's functions also its
  // archive and random source.
  Session ctx;
};

}  // namespace vm::test

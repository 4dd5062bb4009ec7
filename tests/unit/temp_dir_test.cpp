// The one temporary directory every test on disk uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Two levels of subdirectory plus a top-level file, so only a recursive removal empties the
// directory.
void fillWithNestedFiles(const fs::path& dir) {
  fs::create_directories(dir / "a" / "b");
  std::ofstream(dir / "a" / "b" / "deep") << "x";
  std::ofstream(dir / "top") << "y";
}

// Two directories made with the same prefix must still get different paths.
TEST(TempDirTest, EachIsANewDirectoryOfItsOwnUnderTheTemporaryDirectory) {
  TempDir one("vellmarch-same-");
  TempDir two("vellmarch-same-");
  EXPECT_NE(one.path(), two.path());
  for (const TempDir* d : {&one, &two}) {
    EXPECT_TRUE(fs::is_directory(d->path()));
    EXPECT_TRUE(fs::is_empty(d->path()));
    // Compared as canonical paths: the Windows build's
    // std::filesystem::equivalent fails on directories under Wine.
    EXPECT_EQ(fs::canonical(d->path().parent_path()), fs::canonical(fs::temp_directory_path())) << d->path();
    // rfind at position 0 is true only when the name begins with the prefix.
    EXPECT_EQ(d->path().filename().string().rfind("vellmarch-same-", 0), 0u) << d->path();
  }
}

// The path is copied out so that it can be checked after the TempDir's destructor has run at the
// end of the inner scope.
TEST(TempDirTest, GoesWithEverythingInIt) {
  fs::path kept;
  {
    TempDir d;
    kept = d.path();
    fillWithNestedFiles(kept);
  }
  EXPECT_FALSE(fs::exists(kept));
}

// clear must remove the nested files and subdirectories but leave the directory itself.
TEST(TempDirTest, ClearEmptiesItAndKeepsIt) {
  TempDir d;
  fillWithNestedFiles(d.path());
  d.clear();
  EXPECT_TRUE(fs::is_directory(d.path()));
  EXPECT_TRUE(fs::is_empty(d.path()));
}

}  // namespace
}  // namespace vm::test

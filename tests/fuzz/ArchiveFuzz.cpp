#include "app/GameLoop.h"
#include "archive/Archive.h"
#include "console/MemoryConsole.h"
#include "fuzz/ArchiveInput.h"
#include "fuzz/FuzzTargets.h"
#include "support/GameChecks.h"
#include "support/TempDir.h"

namespace vm::fuzz {

namespace {

constexpr size_t kAllFiles = static_cast<size_t>(-1);
// Two huge files load in some 50 ms under the sanitizers and the
// fuzzer's instrumentation; more would slow every input made from them.
constexpr size_t kHugeBytes = 2 * kHugeFile;

}  // namespace

std::string fuzzArchive(std::string_view input) {
  static const test::TempDir dir("vellmarch-fuzz-archive-", test::TempDir::inMemoryParent());
  writeArchive(dir.path(), takeArchive(input, kAllFiles, kHugeBytes));

  // As a game starts: the archive opened (a set a crash cut short
  // completed, leftovers removed, the files read), loaded, then the
  // start-up, which draws the map and the player over what was loaded.
  Archive archive(dir.path());
  if (archive.open().inUse) return "the archive is in use, with no other game";
  Game loaded;
  archive.load(loaded);
  if (loaded.itemCount < 0 || loaded.itemCount > kItemCapacity)
    return "the load took " + std::to_string(loaded.itemCount) + " items";

  Game g;
  test::CheckingConsole con;
  Session s{{g, con}, archive, [] { return 0u; }};
  startUp(s);
  return test::brokenRule(g, con, Ending::Running);
}

std::string archiveFuzzInput(const std::vector<ArchiveFile>& files) {
  std::string input;
  for (const ArchiveFile& file : files) input += archiveRecord(file);
  return input;
}

}  // namespace vm::fuzz

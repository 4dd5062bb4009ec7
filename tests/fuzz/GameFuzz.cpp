#include "archive/Archive.h"
#include "fuzz/ArchiveInput.h"
#include "fuzz/FuzzTargets.h"
#include "support/GameChecks.h"
#include "support/TempDir.h"

namespace vm::fuzz {

namespace {

constexpr size_t kMostRecords = 0x1F;
// No huge files: every save writes the whole item list back, and a game
// may save at every step (the archive fuzzer loads huge files).
constexpr size_t kHugeBytes = 0;
// Under the fuzzer's instrumentation a key that redraws the whole screen
// takes a millisecond or more; an input must finish within a second. The
// soak plays long games.
constexpr long kMostKeys = 256;

}  // namespace

// The input: one byte for the talent draw's random source, one byte saying
// how many archive records follow (up to 31), the records, then the bytes
// of standard input, of which the game takes 256 keys at most.
std::string fuzzGame(std::string_view input) {
  static const test::TempDir dir("vellmarch-fuzz-game-", test::TempDir::inMemoryParent());
  const unsigned random = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  input.remove_prefix(std::min<size_t>(input.size(), 1));
  const size_t records = input.empty() ? 0 : static_cast<unsigned char>(input[0]) & kMostRecords;
  input.remove_prefix(std::min<size_t>(input.size(), 1));
  writeArchive(dir.path(), takeArchive(input, records, kHugeBytes));

  Archive archive(dir.path());
  if (archive.open().inUse) return "the archive is in use, with no other game";
  Game g;
  // Clicks walk, as with --mouse: without it a mouse report is an unknown
  // key, which the walk's own keys cover anyway.
  test::CheckingConsole con{std::string(input), true};
  Session s{{g, con}, archive, [random] { return random; }};
  s.clickScreen = &con.screen();
  return test::runChecked(s, con, kMostKeys).broken;
}

std::string gameFuzzInput(unsigned char random, const std::vector<ArchiveFile>& files, std::string_view stream) {
  std::string input(1, static_cast<char>(random));
  input += static_cast<char>(files.size());
  for (const ArchiveFile& file : files) input += archiveRecord(file);
  input += stream;
  return input;
}

}  // namespace vm::fuzz

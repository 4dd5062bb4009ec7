// Writes the seed inputs of the fuzzers into <corpus>/archive, input and
// game: every recorded run of golden/RunCorpus, and inputs made to reach
// what those runs never do (NUL bytes, invalid GBK, huge files, directories
// in a file's place, numbers out of range, a typed line edited on a
// terminal). Inputs found by fuzzing are added beside them by hand.
//
//   build/tests/fuzz_seed_writer tests/fuzz/corpus

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "golden/RunCorpus.h"

namespace vm::fuzz {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::vector<ArchiveFile> filesOf(const std::vector<std::pair<std::string, std::string>>& archive) {
  std::vector<ArchiveFile> files;
  for (const auto& [key, content] : archive) files.push_back({key, content});
  return files;
}

std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

void archiveSeeds(const fs::path& dir) {
  std::set<std::string> written;
  for (const test::CorpusRun& run : test::corpusRuns()) {
    std::string input = archiveFuzzInput(filesOf(run.archive));
    if (written.insert(input).second) write(dir, "golden-" + run.name, input);
  }
  std::string manyItems;
  for (int i = 0; i < 150; ++i) manyItems += "item" + std::to_string(i) + "\n";
  const std::vector<std::pair<std::string, std::vector<ArchiveFile>>> made = {
      {"nul-bytes",
       {{"HP", std::string("1\0\0002", 4)},
        {"name", std::string("ab\0cd", 5)},
        {"qt", std::string("x\0y\n\0\n", 6)},
        {"tf", std::string("\0", 1)}}},
      {"invalid-gbk",
       {{"name",
         "\x81\xFF\x80"
         "abc"},
        {"qt", "\xFE\n\x81\n\xA1\x7F\n\xB0"},
        {"ks", "0"}}},
      {"long-lines", {{"name", repeated("\xB0\xA1", 1500)}, {"qt", repeated(repeated("z", 5000) + "\n", 3)}}},
      {"many-items", {{"qt", manyItems}}},
      {"numbers-out-of-range",
       {{"HP", "99999999999"},
        {"ATK", "-2147483649"},
        {"DEF", "2147483647"},
        {"X", "-1"},
        {"Y", "119"},
        {"GOLD", "+5"},
        {"tf", "7"},
        {"ks", "-2147483648"}}},
      {"line-ends", {{"qt", "a\r\nb\r\r\nc\r"}, {"name", "\r\n  x\r\n"}, {"HP", "\r\n 12\r\n"}}},
      {"empty-files", {{"tf", ""}, {"X", ""}, {"HP", ""}, {"name", ""}, {"qt", ""}}},
      {"directories", {{"tf", "", true}, {"HP", "", true}, {"qt", "", true}, {"name", "", true}}},
  };
  for (const auto& [name, files] : made) write(dir, name, archiveFuzzInput(files));
  // Huge files, two to an input: a number and a name, an item list and a
  // position of blanks, each 256 KiB long.
  const std::pair<const char*, std::vector<ArchiveFile>> huge[] = {
      {"huge-number-and-name", {{"HP", "9"}, {"name", "\xB0\xA1"}}},
      {"huge-items-and-blanks", {{"qt", "item\n"}, {"X", " "}}},
  };
  for (const auto& [name, files] : huge) {
    std::string input;
    for (const ArchiveFile& file : files) input += archiveRecord(file, true);
    write(dir, name, input);
  }
}

void inputSeeds(const fs::path& dir) {
  for (const test::CorpusRun& run : test::corpusRuns()) {
    if (run.name == "walk-route" || run.name == "self-destruct" || run.name == "random-0" || run.name == "random-13")
      write(dir, "keys-" + run.name, inputFuzzInput("0", false, run.input));
  }
  const std::string editor = "prk-vud\n1\n100\n20\n30\n1\n2\n3\n999\n\n";
  write(dir, "editor-pipe", inputFuzzInput("0211111111133", false, editor));
  write(dir, "editor-terminal", inputFuzzInput("0211111111133", true, editor));
  write(dir, "reset-answers", inputFuzzInput("0103", false, "z2\nz1\nzq\n"));
  write(dir, "numbers", inputFuzzInput("1", false, "  -2147483648 2147483648 +7 -x 00012\n999999999999\n+\n"));
  write(dir, "escapes", inputFuzzInput("0", false, "\x1b[1;5A\x1b[\x1bO\x1b\x1bOZ\x1b[?25h\x1b[200~x\x03"));
  write(dir, "terminal-editing",
        inputFuzzInput("2", true,
                       "\xE5\x8B\x87\xE8\x80\x85\b\bx\x7F\xE6\xB1\x89\xE5\xAD\x97\x1b[A\x1bOB\xF0\x9F\x98\x80\xC3\r" +
                           repeated("\xE4\xB8\xAD", 70) + "\b\b\n"));
  write(dir, "terminal-interrupt",
        inputFuzzInput("2", true,
                       "ab\x03"
                       "cd\n"));
}

void gameSeeds(const fs::path& dir) {
  for (const test::CorpusRun& run : test::corpusRuns())
    write(dir, "golden-" + run.name, gameFuzzInput(0, filesOf(run.archive), run.input));
  // A first start draws the talent from the random source: one seed each.
  for (unsigned char draw = 0; draw < 5; ++draw)
    write(dir, "first-start-draw-" + std::to_string(draw), gameFuzzInput(draw, {}, "\x1b[C\x1b[Ca\x1b[Ba"));
}

}  // namespace
}  // namespace vm::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seed_writer CORPUS_DIR\n");
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  vm::fuzz::archiveSeeds(corpus / "archive");
  vm::fuzz::inputSeeds(corpus / "input");
  vm::fuzz::gameSeeds(corpus / "game");
  return 0;
}

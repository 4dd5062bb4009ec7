// Writes the seed inputs of the fuzzers into <corpus>/archive, input, game
// and recording: every recorded run of golden/RunCorpus, and inputs made to reach
// what those runs never do (NUL bytes, invalid GBK, huge files, directories
// in a file's place, numbers out of range, saves a crash cut short, a typed
// line edited on a terminal). Inputs found by fuzzing are added beside them by hand.
//
//   build/tests/fuzz_seed_writer tests/fuzz/corpus

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "archive/SlotFormat.h"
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
  for (const auto& [key, content] : archive) files.push_back({archiveFileName(key), content});
  return files;
}

// The files named by their keys in the archive table.
std::vector<ArchiveFile> byKey(std::vector<ArchiveFile> files) {
  for (ArchiveFile& file : files) file.name = archiveFileName(file.name);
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
  // Files named by their keys.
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
  for (auto [name, files] : made) write(dir, name, archiveFuzzInput(byKey(std::move(files))));
  // Saves a crash cut short: a whole commit record with its staged files,
  // one that deletes, a damaged one, and staged files without a record.
  const std::string record = "vellmarch commit record 1\n";
  const std::vector<std::pair<std::string, std::vector<ArchiveFile>>> cutShort = {
      {"commit-record-put",
       {{".system_commit",
         record + "put .system_HP.wxov.0.tmp system_HP.wxov\nput .system_qt.wxov.1.tmp system_qt.wxov\nend\n"},
        {".system_HP.wxov.0.tmp", "777"},
        {".system_qt.wxov.1.tmp", "\xCC\xFA\xBD\xA3\n"},
        {"system_HP.wxov", "5"}}},
      {"commit-record-delete",
       {{".system_commit", record + "delete system_X.wxov\ndelete system_GOLD.wxov\nend\n"},
        {"system_X.wxov", "30"},
        {"system_GOLD.wxov", "9"}}},
      {"commit-record-damaged",
       {{".system_commit", record + "put .system_name.wxov.2.tmp ../escape\nend"}, {".system_name.wxov.2.tmp", "x"}}},
      {"leftovers", {{".system_HP.wxov.0.tmp", "1"}, {".system_qt.wxov.1.tmp", "a\n"}, {"system_HP.wxov", "50"}}},
  };
  for (const auto& [name, files] : cutShort) write(dir, name, archiveFuzzInput(files));
  // Huge files, two to an input: a number and a name, an item list and a
  // position of blanks, each 256 KiB long.
  const std::pair<const char*, std::vector<ArchiveFile>> huge[] = {
      {"huge-number-and-name", {{"HP", "9"}, {"name", "\xB0\xA1"}}},
      {"huge-items-and-blanks", {{"qt", "item\n"}, {"X", " "}}},
  };
  for (const auto& [name, files] : huge) {
    std::string input;
    for (const ArchiveFile& file : byKey(files)) input += archiveRecord(file, true);
    write(dir, name, input);
  }
}

void inputSeeds(const fs::path& dir) {
  for (const test::CorpusRun& run : test::corpusRuns()) {
    if (run.name == "walk-route" || run.name == "self-destruct" || run.name == "random-0" || run.name == "random-13")
      write(dir, "keys-" + run.name, inputFuzzInput("0", Answers::Pipe, run.input));
  }
  const std::string editor = "prk-vud\n1\n100\n20\n30\n1\n2\n3\n999\n\n";
  write(dir, "editor-pipe", inputFuzzInput("0211111111133", Answers::Pipe, editor));
  write(dir, "editor-terminal", inputFuzzInput("0211111111133", Answers::Utf8Terminal, editor));
  write(dir, "reset-answers", inputFuzzInput("0103", Answers::Pipe, "z2\nz1\nzq\n"));
  write(dir, "numbers", inputFuzzInput("1", Answers::Pipe, "  -2147483648 2147483648 +7 -x 00012\n999999999999\n+\n"));
  write(dir, "escapes", inputFuzzInput("0", Answers::Pipe, "\x1b[1;5A\x1b[\x1bO\x1b\x1bOZ\x1b[?25h\x1b[200~x\x03"));
  write(dir, "terminal-editing",
        inputFuzzInput("2", Answers::Utf8Terminal,
                       "\xE5\x8B\x87\xE8\x80\x85\b\bx\x7F\xE6\xB1\x89\xE5\xAD\x97\x1b[A\x1bOB\xF0\x9F\x98\x80\xC3\r" +
                           repeated("\xE4\xB8\xAD", 70) + "\b\b\n"));
  write(dir, "gbk-terminal-editing",
        inputFuzzInput("2", Answers::GbkTerminal,
                       "\xD3\xC2\xD5\xDF\b\xB0\xA1\x81\x7F\xFF\x80" + repeated("\xB0\xA1", 70) + "\r"));
  const std::string clicks =
      "\x1b[<0;25;2M\x1b[<0;25;2m\x1b[<32;30;4M\x1b[<64;1;1M\x1b[<2;5;5M\x1b[<0;0;9M"
      "\x1b[<0;99999;1M\x1b[<0;5M\x1b[<0;5;5;5M\x1b[<;;M\x1b[<0;122;61M\x1b[<0;5;5";
  write(dir, "mouse-reports", inputFuzzInput("4", Answers::Pipe, clicks));
  write(dir, "mouse-terminal-answers", inputFuzzInput("41", Answers::Utf8Terminal, clicks + "12\x1b[<0;3;3M4\r"));
  write(dir, "terminal-interrupt",
        inputFuzzInput("2", Answers::Utf8Terminal,
                       "ab\x03"
                       "cd\n"));
}

void gameSeeds(const fs::path& dir) {
  for (const test::CorpusRun& run : test::corpusRuns())
    write(dir, "golden-" + run.name, gameFuzzInput(0, filesOf(run.archive), run.input));
  // A name and item lines far longer than the panel and the inventory show.
  std::string longLines;
  for (int i = 0; i < 40; ++i) longLines += repeated("\xCC\xFA", 150) + "\n";
  write(dir, "long-name-and-item-lines",
        gameFuzzInput(0, byKey({{"tf", "3"}, {"ks", "0"}, {"name", repeated("\xD3\xC2", 4000)}, {"qt", longLines}}),
                      "m\x1b[Cmbb"));
  // A first start draws the talent from the random source: one seed each.
  for (unsigned char draw = 0; draw < 5; ++draw)
    write(dir, "first-start-draw-" + std::to_string(draw), gameFuzzInput(draw, {}, "\x1b[C\x1b[Ca\x1b[Ba"));
  // Clicks that walk along the first row to the key, beside a door and on
  // to it, onto a wall, off the map, and while the help screen is open.
  write(dir, "clicks",
        gameFuzzInput(0, byKey({{"tf", "3"}}),
                      "\x1b[<0;24;2M\x1b[<0;25;2M\x1b[<0;25;2M\x1b[<0;31;4M\x1b[<0;29;2M\x1b[<0;29;2M"
                      "\x1b[<0;1;1M\x1b[<0;100;50Mb\x1b[<0;22;2Mb\x1b[<0;60;36M"));
}

// Recordings as the game writes them, one of each recorded run, and some
// that end part-way or break the format.
void recordingSeeds(const fs::path& dir) {
  for (const test::CorpusRun& run : test::corpusRuns()) {
    std::string bytes = "vellmarch-recording 1\n";
    for (const auto& [key, content] : run.archive)
      bytes += "file " + key + " " + std::to_string(content.size()) + "\n" + content + "\n";
    bytes += "input " + std::to_string(run.input.size()) + "\n" + run.input + "\n";
    write(dir, "golden-" + run.name, bytes);
  }
  const std::string head = "vellmarch-recording 1\noption assist\nfile HP 3\n100\n";
  write(dir, "talent-and-end", head + "talent 4\ninput 1\na\nfinal HP 2\n99\nend\n");
  write(dir, "cut-in-a-record", head + "input 10\nabc");
  write(dir, "record-after-end", head + "end\ninput 1\na\n");
  write(dir, "not-an-archive-key", head + "file ../HP 1\n1\n");
  write(dir, "count-past-32-bits", head + "input 99999999999\na\n");
  write(dir, "no-line-end-after-bytes", head + "input 1\nab\n");
}

// Slot files as the game writes them, of a fresh game and of one with a
// changed map, and one cut short.
void slotSeeds(const fs::path& dir) {
  Game fresh;
  write(dir, "fresh-game", slotText(fresh, 1765629600));
  Game changed;
  changed.HP = 35;
  changed.name = "hero";
  changed.qt[1] = "rope";
  changed.itemCount = 1;
  changed.at({1, 24}) = ' ';
  changed.helpOpen = true;
  const std::string text = slotText(changed, 0);
  write(dir, "changed-game", text);
  write(dir, "cut-short", text.substr(0, text.size() / 2));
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
  vm::fuzz::recordingSeeds(corpus / "recording");
  vm::fuzz::slotSeeds(corpus / "slot");
  return 0;
}

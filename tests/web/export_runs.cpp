// Writes the recorded runs of tests/golden for the browser tests
// (tests/web/golden_runs_test.py): for each run a folder with its input,
// its starting archive and the screen the POSIX game ends on, as the page
// shows it: each row's text with a wide character once, and each shown
// character's colours (console colours). The screen is the run's recorded
// output replayed in the terminal emulator; a character that emulator
// gives one cell, followed by the blank the renderer erased for its second
// (■ and —), is one character of two cells, as in the page.
//
// Usage: web_golden_runs OUT_DIR

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "archive/FileNames.h"
#include "golden/RunCorpus.h"
#include "support/Emulator.h"
#include "support/TestFiles.h"

#ifndef VELLMARCH_GOLDEN_DIR
#error "VELLMARCH_GOLDEN_DIR must name tests/golden/expected"
#endif

namespace {

using vm::test::EmulatedScreen;

// libvterm's palette is SGR's order (black, red, green, yellow, blue, ...);
// the console's is black, blue, green, cyan, red, ...
int consoleColour(int sgrIndex, int fallback) {
  static constexpr int kConsoleOfSgr[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (sgrIndex < 0) return fallback;
  return kConsoleOfSgr[sgrIndex & 7] + (sgrIndex >= 8 ? 8 : 0);
}

nlohmann::json shownRows(const EmulatedScreen& screen) {
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; r < screen.rows; ++r) {
    std::string text;
    nlohmann::json colours = nlohmann::json::array();
    for (int c = 0; c < screen.cols; ++c) {
      const auto& cell = screen.at(c, r);
      if (cell.width == 0) continue;
      text += cell.ch.empty() ? " " : cell.ch;
      colours.push_back({consoleColour(cell.fg, 7), consoleColour(cell.bg, 0)});
      const bool beyondAscii = !cell.ch.empty() && static_cast<unsigned char>(cell.ch[0]) >= 0x80;
      if (beyondAscii && cell.width == 1 && c + 1 < screen.cols) {
        const auto& next = screen.at(c + 1, r);
        if (next.ch.empty() || next.ch == " ") ++c;
      }
    }
    rows.push_back({text, colours});
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: web_golden_runs OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path expected = VELLMARCH_GOLDEN_DIR;
  for (const vm::test::CorpusRun& run : vm::test::corpusRuns()) {
    const std::filesystem::path dir = out / run.name;
    std::filesystem::create_directories(dir / "archive");
    vm::test::writeFile(dir / "input", run.input);
    for (const auto& [key, bytes] : run.archive) vm::test::writeFile(dir / "archive" / vm::archiveFileName(key), bytes);
    const std::string output = vm::test::readFile(expected / (run.name + ".out"));
    vm::test::writeFile(dir / "screen.json", shownRows(vm::test::emulate(output)).dump());
  }
  return 0;
}

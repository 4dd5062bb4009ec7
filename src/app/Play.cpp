#include "app/Play.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

#include "app/ArchiveMessages.h"
#include "app/GameLoop.h"
#include "app/PlayerLocale.h"
#include "archive/Archive.h"
#include "console/TerminalConsole.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"
#include "platform/Locale.h"
#include "platform/Terminal.h"

namespace vm {

namespace {

// The status of a start refused (a terminal without cursor addressing, no
// home for the default archive, an archive another game holds), like that
// of a wrong command line.
constexpr int kCannotStart = 2;

constexpr Bilingual kNoCursorAddressing{
    "vellmarch: this terminal (TERM=dumb) cannot move the cursor; the game needs a terminal with cursor addressing.\n",
    "vellmarch：这个终端（TERM=dumb）不能移动光标，游戏需要能定位光标的终端。\n"};

// Seeded from the clock in seconds on every draw.
unsigned clockRandom() {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::minstd_rand rng(static_cast<unsigned>(seconds.count()));
  return static_cast<unsigned>(rng());
}

}  // namespace

int play(const Options& options) {
  const MessageLocale locale = playerLocale(options.encoding);
  // Checked before the terminal is touched: piped output goes anywhere.
  if (platform::isTerminal(platform::kStandardOutput) && !TerminalConsole::addressesCursor(platform::terminalType())) {
    std::cerr << locale.say(kNoCursorAddressing);
    return kCannotStart;
  }
  std::optional<std::filesystem::path> dir = options.archiveDir;
  if (dir->empty()) dir = platform::defaultArchiveDir();
  if (!dir) {
    std::cerr << noHomeLine(locale);
    return kCannotStart;
  }
  // Everything about the archive is said before the terminal is touched.
  Archive archive(*dir);
  ArchiveOpening opening = archive.open();
  if (opening.inUse) {
    std::cerr << archiveInUseLine(*dir, locale);
    return kCannotStart;
  }
  for (const ArchiveWarning& w : opening.warnings) std::cerr << archiveWarningLine(*dir, w, locale);

  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput, locale);
  Game game;
  Session session{{game, console}, archive, clockRandom};
  Ending ending = runGame(session);
  if (ending != Ending::InputEnded) exitPause(console);
  console.flush();
  console.restore();
  return 0;
}

}  // namespace vm

#include "app/Play.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

#include "app/ArchiveMessages.h"
#include "app/GameLoop.h"
#include "archive/Archive.h"
#include "console/Messages.h"
#include "console/TerminalConsole.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"
#include "platform/Locale.h"

namespace vm {

namespace {

// No archive to play on: no home for the default one, or another game
// holds it.
constexpr int kCannotStart = 2;

// Seeded from the clock in seconds on every draw.
unsigned clockRandom() {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::minstd_rand rng(static_cast<unsigned>(seconds.count()));
  return static_cast<unsigned>(rng());
}

}  // namespace

int play(const Options& options) {
  const Language language = languageOfLocale(platform::messagesLocaleName());
  std::optional<std::filesystem::path> dir = options.archiveDir;
  if (dir->empty()) dir = platform::defaultArchiveDir();
  if (!dir) {
    std::cerr << noHomeLine(language) << '\n';
    return kCannotStart;
  }
  // Everything about the archive is said before the terminal is touched.
  Archive archive(*dir);
  ArchiveOpening opening = archive.open();
  if (opening.inUse) {
    std::cerr << archiveInUseLine(*dir, language) << '\n';
    return kCannotStart;
  }
  for (const ArchiveWarning& w : opening.warnings) std::cerr << archiveWarningLine(*dir, w, language) << '\n';

  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput);
  Game game;
  Session session{{game, console}, archive, clockRandom};
  Ending ending = runGame(session);
  if (ending != Ending::InputEnded) exitPause(console);
  console.flush();
  console.restore();
  return 0;
}

}  // namespace vm

#include "app/Play.h"

#include <chrono>
#include <random>

#include "app/GameLoop.h"
#include "archive/Archive.h"
#include "console/TerminalConsole.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"

namespace vm {

namespace {

// Seeded from the clock in seconds on every draw.
unsigned clockRandom() {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::minstd_rand rng(static_cast<unsigned>(seconds.count()));
  return static_cast<unsigned>(rng());
}

}  // namespace

int play(const Options& options) {
  Archive archive(options.archiveDir.empty() ? platform::defaultArchiveDir() : options.archiveDir);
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

#include "app/Play.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

#include "app/ArchiveMessages.h"
#include "app/ExitStatus.h"
#include "app/GameLoop.h"
#include "app/PlayerLocale.h"
#include "app/Recording.h"
#include "app/RecordingInput.h"
#include "archive/Archive.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"
#include "platform/Locale.h"
#include "platform/Terminal.h"

namespace vm {

namespace {

// The status of a start refused (a terminal without cursor addressing, no
// home for the default archive, an archive another game holds), like that
// of a wrong command line.
constexpr int kCannotStart = kUsageError;

constexpr Bilingual kNoCursorAddressing{
    "vellmarch: this terminal (TERM=dumb) cannot move the cursor; the game needs a terminal with cursor addressing.\n",
    "vellmarch：这个终端（TERM=dumb）不能移动光标，游戏需要能定位光标的终端。\n"};
constexpr Bilingual kCannotRecord{"vellmarch: cannot write the recording {}\n", "vellmarch：无法写入录像 {}\n"};
constexpr Bilingual kRecordingIncomplete{"vellmarch: the recording {} could not be written to the end\n",
                                         "vellmarch：录像 {} 未能完整写入\n"};

// Seeded from the clock in seconds on every draw.
unsigned clockRandom() {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  std::minstd_rand rng(static_cast<unsigned>(seconds.count()));
  return static_cast<unsigned>(rng());
}

}  // namespace

TerminalSettings terminalSettings(bool assist) {
  TerminalSettings settings;
  if (assist) settings.minRows = TerminalConsole::kHeight;
  return settings;
}

Ending playToEnd(Session& s, Console& con) {
  Ending ending = runGame(s);
  if (ending != Ending::InputEnded) exitPause(con);
  return ending;
}

std::optional<std::filesystem::path> archiveDirOf(const Options& options, const MessageLocale& locale) {
  if (!options.archiveDir.empty()) return options.archiveDir;
  std::optional<std::filesystem::path> dir = platform::defaultArchiveDir();
  if (!dir) std::cerr << noHomeLine(locale);
  return dir;
}

bool canDrawOnStandardOutput(const MessageLocale& locale) {
  if (!platform::isTerminal(platform::kStandardOutput) || TerminalConsole::addressesCursor(platform::terminalType()))
    return true;
  std::cerr << locale.say(kNoCursorAddressing);
  return false;
}

int play(const Options& options) {
  const MessageLocale locale = playerLocale(options.encoding);
  if (!canDrawOnStandardOutput(locale)) return kCannotStart;
  const std::optional<std::filesystem::path> dir = archiveDirOf(options, locale);
  if (!dir) return kCannotStart;
  std::optional<RecordingWriter> recording;
  if (!options.recordFile.empty()) {
    recording.emplace(options.recordFile);
    if (!recording->ok()) {
      std::cerr << locale.say(kCannotRecord, {options.recordFile.string()});
      return kFileError;
    }
  }
  // Everything about the archive is said before the terminal is touched.
  Archive archive(*dir);
  ArchiveOpening opening = archive.open();
  if (opening.inUse) {
    std::cerr << archiveInUseLine(*dir, locale);
    return kCannotStart;
  }
  for (const ArchiveWarning& w : opening.warnings) std::cerr << archiveWarningLine(*dir, w, locale);
  // The archive as this run loads it: a set a crash cut short is complete.
  if (recording) recording->begin(archive.files(), options.assist);

  TerminalSettings settings = terminalSettings(options.assist);
  settings.viKeys = options.viKeys;
  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput, locale, settings);
  RandomSource random = clockRandom;
  std::optional<RecordingInput> recorded;
  if (recording) {
    console.readFrom(recorded.emplace(console.input(), *recording));
    // The draw is kept as the talent it gave, which the replay's source
    // gives back: a talent drawn from itself is itself.
    random = [&recording] {
      const unsigned raw = clockRandom();
      recording->talent(archiveNumber(drawTalent([raw] { return raw; })));
      return raw;
    };
  }
  Game game;
  Session session{{game, console}, archive, random};
  AssistRows assist;
  if (options.assist) session.assist = &assist;
  playToEnd(session, console);
  console.flush();
  console.restore();
  if (recording) {
    recording->end(archive.files());
    if (!recording->ok()) std::cerr << locale.say(kRecordingIncomplete, {options.recordFile.string()});
  }
  return 0;
}

}  // namespace vm

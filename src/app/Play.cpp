#include "app/Play.h"

#include <chrono>
#include <optional>
#include <random>

#include "app/GameLoop.h"
#include "app/Notice.h"
#include "app/Recording.h"
#include "archive/Archive.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"

namespace vm {

namespace {

const Bilingual kCannotRecord{"cannot write the recording", "无法写入录像"};
const Bilingual kRecordingIncomplete{"the recording could not be written to the end", "录像未能完整写入"};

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

int play(const Options& options) {
  Archive archive(options.archiveDir.empty() ? platform::defaultArchiveDir() : options.archiveDir);
  std::optional<RecordingWriter> recording;
  if (!options.recordFile.empty()) {
    recording.emplace(options.recordFile);
    recording->begin(archive.files(), options.assist);
    if (!recording->ok()) {
      notice(kCannotRecord, options.recordFile.string());
      return kFileError;
    }
  }
  TerminalSettings settings = terminalSettings(options.assist);
  settings.viKeys = options.viKeys;
  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput, settings);
  RandomSource random = clockRandom;
  if (recording) {
    console.setInputLog([&recording](std::string_view bytes) { recording->input(bytes); });
    // The draw is kept as the talent it gave, which the replay's source
    // gives back: a talent drawn from itself is itself.
    random = [&recording] {
      const unsigned raw = clockRandom();
      recording->talent(drawTalent([raw] { return raw; }));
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
    if (!recording->ok()) notice(kRecordingIncomplete, options.recordFile.string());
  }
  return 0;
}

}  // namespace vm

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
#include "app/RecordingPath.h"
#include "archive/Archive.h"
#include "platform/ArchiveDirectory.h"
#include "platform/Descriptors.h"
#include "platform/Locale.h"
#include "platform/Terminal.h"
#include "screens/SaveNotice.h"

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
constexpr Bilingual kRecordingNotAFile{
    "vellmarch: the recording {} must be a file; it is a directory, a pipe or a device\n",
    "vellmarch：录像 {} 必须是普通文件，而它是目录、管道或设备\n"};
constexpr Bilingual kRecordingInArchive{
    "vellmarch: the recording {} cannot be kept inside the archive {}; choose a place outside it\n",
    "vellmarch：录像 {} 不能放在存档目录 {} 中，请换一个位置\n"};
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
  const std::string recordName = options.recordFile.string();
  if (!options.recordFile.empty()) {
    switch (recordingPathProblem(options.recordFile, *dir)) {
      case RecordingPathProblem::NotAFile:
        std::cerr << locale.say(kRecordingNotAFile, {recordName});
        return kCannotStart;
      case RecordingPathProblem::InsideArchive:
        std::cerr << locale.say(kRecordingInArchive, {recordName, dir->string()});
        return kCannotStart;
      case RecordingPathProblem::None: break;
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
  // Only now, with the archive this game's, is the recording's file
  // touched; it starts with the archive as this run loads it (a set a
  // crash cut short complete).
  std::optional<RecordingWriter> recording;
  if (!options.recordFile.empty() &&
      !recording.emplace()
           .begin(options.recordFile, archive.files(), {options.assist, options.undo, options.slots})
           .ok()) {
    std::cerr << locale.say(kCannotRecord, {recordName});
    return kFileError;
  }

  TerminalSettings settings = terminalSettings(options.assist);
  settings.viKeys = options.viKeys;
  settings.mouse = options.mouse;
  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput, locale, settings);
  RandomSource random = clockRandom;
  std::optional<RecordingInput> recorded;
  // A recording that cannot be written on is said at once under the map,
  // and at the end on standard error, however the game ends.
  auto recordingFailed = [&console, &locale, &recordName] {
    drawNotice(console, Notice::NotRecorded);
    console.setPartingWords(locale.say(kRecordingIncomplete, {recordName}));
  };
  if (recording) {
    console.readFrom(recorded.emplace(console.input(), *recording, recordingFailed));
    // The draw is kept as the talent it gave, which the replay's source
    // gives back: a talent drawn from itself is itself.
    random = [&recording, recordingFailed] {
      const unsigned raw = clockRandom();
      const bool wasOk = recording->ok();
      recording->talent(archiveNumber(drawTalent([raw] { return raw; })));
      if (wasOk && !recording->ok()) recordingFailed();
      return raw;
    };
  }
  Game game;
  Session session{{game, console}, archive, random};
  AssistRows assist(console.screen());
  if (options.assist) session.assist = &assist;
  TakeBack takeBack(console);
  if (options.undo) session.takeBack = &takeBack;
  session.slots = options.slots;
  if (options.mouse) session.clickScreen = &console.screen();
  playToEnd(session);
  console.flush();
  console.restore();
  if (recording) {
    recording->end(archive.files());
    if (!recording->ok()) std::cerr << locale.say(kRecordingIncomplete, {options.recordFile.string()});
  }
  return 0;
}

}  // namespace vm

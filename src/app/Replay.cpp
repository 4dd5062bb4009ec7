/*
 * Plays a recording back on a temporary archive and reports whether its end matches. The recording
 * is read twice from one source. First, readRecording checks it whole with the input only counted.
 * Then RecordedInput feeds that input through ReplayInput, paced by ReplayPace, into the console
 * that playToEnd drives. A source that can be read only once is first copied into the
 * ReplayScratch, which also holds the archive the replay plays on.
 */
#include "app/Replay.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

#include "app/ExitStatus.h"
#include "app/GameLoop.h"
#include "app/Play.h"
#include "app/PlayerLocale.h"
#include "app/RecordedInput.h"
#include "app/Recording.h"
#include "app/ReplayInput.h"
#include "app/ReplayPace.h"
#include "app/ReplayScratch.h"
#include "archive/FileNames.h"
#include "console/TerminalConsole.h"
#include "platform/Descriptors.h"
#include "platform/Files.h"

namespace vm {

namespace {

constexpr Bilingual kUnreadable{"vellmarch: cannot read the recording {}\n", "vellmarch：无法读取录像 {}\n"};
constexpr Bilingual kNotARecording{"vellmarch: {} is not a recording this version of the game can play\n",
                                   "vellmarch：{} 不是本版本游戏能回放的录像\n"};
constexpr Bilingual kNoPlace{"vellmarch: cannot make a temporary archive for the replay\n",
                             "vellmarch：无法为回放建立临时存档\n"};
constexpr Bilingual kMatches{"vellmarch: replay: the final archive matches the recorded run's\n",
                             "vellmarch：回放：最终存档与录制时一致\n"};
constexpr Bilingual kDiffers{"vellmarch: replay: the final archive differs from the recorded run's in: {}\n",
                             "vellmarch：回放：最终存档与录制时不同，不同的文件：{}\n"};
constexpr Bilingual kCut{
    "vellmarch: replay: the recording ends before its run did; there is no final archive to compare\n",
    "vellmarch：回放：录像在游戏结束前中断，没有最终存档可比较\n"};
constexpr Bilingual kStopped{"vellmarch: replay: stopped before the end; the final archive was not compared\n",
                             "vellmarch：回放：在结束前停止，未比较最终存档\n"};

// A read error becomes nullopt, which the scanner records as failed, and a count of 0 is the end.
// The lambda holds `in` by reference, so the file must outlive the scanner.
RecordScanner::Reader readerOf(platform::InputFile& in) {
  return [&in](std::span<char> into) -> std::optional<std::size_t> {
    const platform::InputFile::Chunk chunk = in.read(into);
    if (!chunk.error.ok()) return std::nullopt;
    return chunk.count;
  };
}

// A copy of a recording that can be read only once (a pipe) in the
// replay's place, a block at a time, to be read twice from there.
bool copyInto(const std::filesystem::path& from, const std::filesystem::path& to) {
  platform::InputFile in;
  platform::OutputFile out;
  if (!in.open(from).ok() || !out.open(to, platform::OutputFile::Opening::New).ok()) return false;
  // 1 << 16 is a 64 KiB block. The copy fails on any open, read, write or close failure, and what
  // was copied stays in the scratch until it is removed.
  std::vector<char> block(std::size_t{1} << 16);
  for (;;) {
    const platform::InputFile::Chunk chunk = in.read(block);
    if (!chunk.error.ok()) return false;
    if (chunk.count == 0) return out.close().ok();
    if (!out.append(std::string_view(block.data(), chunk.count)).ok()) return false;
  }
}

// Joins the keys' archive file names with ", "; no keys give an empty string.
std::string joined(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    if (!text.empty()) text += ", ";
    text += archiveFileName(key);
  }
  return text;
}

}  // namespace

// Example: got {a: x, b: y}, want {a: x, b: z, c: w}. The first loop finds b with other bytes, the
// second finds c missing from got, so the result is [b, c]. No key is listed twice, since the
// second loop takes only keys absent from got.
std::vector<std::string> differingFiles(const ArchiveFiles& got, const ArchiveFiles& want) {
  std::vector<std::string> keys;
  for (const auto& [key, bytes] : got) {
    auto w = want.find(key);
    if (w == want.end() || w->second != bytes) keys.push_back(key);
  }
  for (const auto& [key, bytes] : want)
    if (!got.contains(key)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

int replay(const Options& options) {
  const MessageLocale locale = playerLocale(options.encoding);
  // The recording is read twice, a block at a time: whole before the
  // replay starts, so that one that is not a recording is refused before
  // anything is shown, then its input as the keys are played.
  std::optional<ReplayScratch> scratch;
  std::filesystem::path source = options.replayFile;
  // Errors name the path as given, not its copy in the scratch.
  auto unreadable = [&] {
    std::cerr << locale.say(kUnreadable, {options.replayFile.string()});
    return kFileError;
  };
  // A pipe or other non-file entry is copied into a scratch made here, which is kept for the
  // archive below rather than made twice.
  if (platform::entryAt(source).kind == platform::EntryKind::Other) {
    scratch.emplace();
    if (!scratch->made()) {
      std::cerr << locale.say(kNoPlace);
      return kFileError;
    }
    source = scratch->path() / "recording";
    if (!copyInto(options.replayFile, source)) return unreadable();
  }
  platform::InputFile whole;
  if (!whole.open(source).ok()) return unreadable();
  RecordScanner scanner(readerOf(whole));
  const std::optional<Recording> recording = readRecording(scanner, InputKept::Counted);
  // failed() is checked before the result, since readRecording also gives nothing on a read error,
  // and that must be reported as unreadable rather than as a wrong format.
  if (scanner.failed()) return unreadable();
  if (!recording) {
    std::cerr << locale.say(kNotARecording, {options.replayFile.string()});
    return kFileError;
  }
  platform::InputFile again;
  // A second opening starts over from the format line. RecordedInput passes the head again and
  // stops after the inputBytes counted whole, so a record cut off in the first reading is left out
  // here too.
  if (!again.open(source).ok()) return unreadable();
  RecordedInput recordedInput(readerOf(again), recording->inputBytes);
  // Checked only once the recording is known good, and before any archive is made.
  if (!canDrawOnStandardOutput(locale)) return kUsageError;
  if (!scratch) scratch.emplace();
  if (!scratch->made()) {
    std::cerr << locale.say(kNoPlace);
    return kFileError;
  }
  // The starting files and slots go in before the archive is opened: the
  // opening reads what the game loads.
  Archive archive(scratch->archiveDir());
  // An archive already in use counts as no place, as a failed write does.
  if (!archive.writeFiles(recording->start) || !archive.writeSlotFiles(recording->slotsAtStart) ||
      archive.open().inUse) {
    std::cerr << locale.say(kNoPlace);
    return kFileError;
  }

  TerminalConsole console(platform::kStandardInput, platform::kStandardOutput, locale,
                          terminalSettings(recording->assist));
  // A signal from outside ends the replay by its own way, so that the
  // temporary archive goes too; the process then ends by the signal.
  console.holdEndingSignals();
  ReplayPace pace(console, options.delayMs);
  ReplayInput input(recordedInput, pace);
  console.readFrom(input);
  // A recording without a talent record draws 0; every draw in the replay returns this one value.
  const unsigned talent = static_cast<unsigned>(recording->talent.value_or(0));
  Game game;
  Session session{{game, console}, archive, [talent] { return talent; }};
  AssistRows assist(console.screen());
  if (recording->assist) session.assist = &assist;
  TakeBack takeBack(console);
  if (recording->undo) session.takeBack = &takeBack;
  session.slots = recording->slots;
  playToEnd(session);
  console.flush();
  pace.holdFinalScreen();
  console.restore();
  // endByHeldSignal ends the process, so the scratch is removed first rather than left to its
  // destructor.
  if (console.heldEndingSignal() != 0) {
    scratch->remove();
    console.endByHeldSignal();
  }

  // A stop by the player is checked before a cut recording; both return 0, since nothing was found
  // to differ.
  if (pace.stopped()) {
    std::cerr << locale.say(kStopped);
    return 0;
  }
  if (!recording->final) {
    std::cerr << locale.say(kCut);
    return 0;
  }
  // A difference here is the only failing outcome once play has run.
  const std::vector<std::string> differing = differingFiles(archive.files(), *recording->final);
  if (!differing.empty()) {
    std::cerr << locale.say(kDiffers, {joined(differing)});
    return kFileError;
  }
  std::cerr << locale.say(kMatches);
  return 0;
}

}  // namespace vm

/*
 * Checks one fuzz input as a recording. It is parsed whole and also read as a stream, and both
 * readers must accept or refuse it alike. The streamed input bytes must equal the parsed ones. An
 * accepted recording is written again with RecordingWriter and must parse back equal. An empty
 * string means every rule held or the input was refused; any other string names the rule that
 * broke.
 */
#include "app/RecordedInput.h"
#include "app/Recording.h"
#include "fuzz/FuzzTargets.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace vm::fuzz {

namespace {

std::string describe(const Recording& r) {
  std::string text = r.assist ? "assist\n" : "";
  if (r.undo) text += "undo\n";
  // Files show only their key and byte count, so two recordings whose bytes differ but whose sizes
  // match describe alike; sameRecording, not this text, decides whether the check fails.
  for (const auto& [key, bytes] : r.start) text += "file " + key + " " + std::to_string(bytes.size()) + "\n";
  if (r.talent) text += "talent " + std::to_string(*r.talent) + "\n";
  text += "input " + std::to_string(r.input.size()) + "\n";
  if (r.final)
    for (const auto& [key, bytes] : *r.final) text += "final " + key + " " + std::to_string(bytes.size()) + "\n";
  return text;
}

bool sameRecording(const Recording& a, const Recording& b) {
  return a.assist == b.assist && a.undo == b.undo && a.start == b.start && a.talent == b.talent && a.input == b.input &&
         a.final == b.final;
}

}  // namespace

std::string fuzzRecording(std::string_view input) {
  const std::optional<Recording> read = parseRecording(input);
  // The replay reads it as a stream, twice: the same recording, the same
  // input.
  RecordScanner scanner(readerOf(input));
  const std::optional<Recording> streamed = readRecording(scanner, InputKept::Counted);
  if (streamed.has_value() != read.has_value()) return "read as a stream, it is refused otherwise";
  if (!read) return "";
  std::string played;
  // Played from streamed's byte count rather than read's, so a count the stream reader got wrong
  // shows up as a mismatch in the comparison below.
  RecordedInput pieces(readerOf(input), streamed->inputBytes);
  while (pieces.more(played)) {
  }
  if (played != read->input) return "played as a stream, its input differs";
  // What a replay would take from the file, written again as the game
  // writes a recording, must read back as the same run.
  static const test::TempDir dir("vellmarch-fuzz-recording-", test::TempDir::inMemoryParent());
  const std::filesystem::path file = dir.path() / "run.vellmarch-recording";
  {
    RecordingWriter writer;
    writer.begin(file, read->start, read->assist, read->undo);
    if (read->talent) writer.talent(*read->talent);
    writer.input(read->input);
    if (read->final) writer.end(*read->final);
    if (!writer.ok()) return "the recording could not be written again";
  }
  const std::optional<Recording> again = parseRecording(test::readFile(file));
  if (!again) return "the recording written again does not read back";
  if (!sameRecording(*read, *again))
    return "the recording written again reads back otherwise:\n" + describe(*read) + "against\n" + describe(*again);
  return "";
}

}  // namespace vm::fuzz

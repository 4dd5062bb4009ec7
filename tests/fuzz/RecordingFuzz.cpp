#include "app/Recording.h"
#include "fuzz/FuzzTargets.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace vm::fuzz {

namespace {

std::string describe(const Recording& r) {
  std::string text = r.assist ? "assist\n" : "";
  for (const auto& [key, bytes] : r.start) text += "file " + key + " " + std::to_string(bytes.size()) + "\n";
  if (r.talent) text += "talent " + std::to_string(*r.talent) + "\n";
  text += "input " + std::to_string(r.input.size()) + "\n";
  if (r.final)
    for (const auto& [key, bytes] : *r.final) text += "final " + key + " " + std::to_string(bytes.size()) + "\n";
  return text;
}

bool sameRecording(const Recording& a, const Recording& b) {
  return a.assist == b.assist && a.start == b.start && a.talent == b.talent && a.input == b.input && a.final == b.final;
}

}  // namespace

std::string fuzzRecording(std::string_view input) {
  const std::optional<Recording> read = parseRecording(input);
  if (!read) return "";
  // What a replay would take from the file, written again as the game
  // writes a recording, must read back as the same run.
  static const test::TempDir dir("vellmarch-fuzz-recording-", test::TempDir::inMemoryParent());
  const std::filesystem::path file = dir.path() / "run.vellmarch-recording";
  {
    RecordingWriter writer;
    writer.begin(file, read->start, read->assist);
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

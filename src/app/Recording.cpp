/*
 * Writes a run's recording record by record and reads one back. readRecording pulls lines from a
 * RecordScanner, checks the format line, then fills a Recording from each record, taking the bytes
 * of file, slot, final and input records through take(). A last record cut off ends the reading
 * and is left out; a malformed record refuses the whole recording. RecordingWriter::begin must
 * succeed first, since write() does nothing while ok_ is false; it stops writing for good after
 * the first failure.
 */
#include "app/Recording.h"

#include <algorithm>
#include <random>
#include <vector>

#include "archive/ArchiveFields.h"

namespace vm {

namespace {

// "KEYWORD ARGUMENT N\n" and the N bytes, then a line end.
std::string recordWithBytes(std::string_view keyword, std::string_view argument, std::string_view bytes) {
  std::string record(keyword);
  // With an empty argument the line has only the keyword and the count: recordWithBytes("input",
  // "", "ab") gives "input 2\nab\n".
  if (!argument.empty()) {
    record += ' ';
    record += argument;
  }
  record += ' ';
  record += std::to_string(bytes.size());
  record += '\n';
  record += bytes;
  record += '\n';
  return record;
}

bool isArchiveKey(std::string_view key) {
  const auto fields = archiveFields();
  return std::any_of(fields.begin(), fields.end(), [key](const ArchiveField& f) { return f.key == key; });
}

// An absent number, a negative one or kSlotCount itself is refused.
bool isSlotNumber(std::optional<int> n) { return n && *n >= 0 && *n < kSlotCount; }

}  // namespace

std::optional<Recording> readRecording(RecordScanner& scanner, InputKept kept) {
  using Line = RecordScanner::Line;
  using Body = RecordScanner::Body;
  // A first line that is missing, cut off or too long refuses the recording here.
  if (scanner.line() != Line::Words) return std::nullopt;
  // w points at the scanner's word list, which each later line() refills, so it always holds the
  // current line's words.
  const std::vector<std::string>* w = &scanner.words();
  if (w->size() != 2 || (*w)[0] != kRecordingFormat || recordNumber((*w)[1]) != std::optional<int>(kRecordingVersion))
    return std::nullopt;
  Recording r;
  ArchiveFiles finalFiles;
  // Line::None, the end or a last line cut off, ends the loop and keeps what was read so far.
  for (Line line = scanner.line(); line != Line::None; line = scanner.line()) {
    // Only "end" sets r.final, so any line after it refuses the recording.
    if (line == Line::TooLong || r.final) return std::nullopt;  // "end" is the last record
    const std::string keyword = w->empty() ? std::string() : (*w)[0];
    if (keyword == "option" && w->size() == 2 && (*w)[1] == "assist") {
      r.assist = true;
    } else if (keyword == "option" && w->size() == 2 && (*w)[1] == "undo") {
      r.undo = true;
    } else if (keyword == "option" && w->size() == 2 && (*w)[1] == "slots") {
      r.slots = true;
    } else if (keyword == "talent" && w->size() == 2 && recordNumber((*w)[1])) {
      // A later talent record replaces an earlier one.
      r.talent = recordNumber((*w)[1]);
    } else if (keyword == "end" && w->size() == 1) {
      // Gathered final records become r.final only here; a recording that stops before "end" keeps
      // none of them.
      r.final = std::move(finalFiles);
    } else if ((keyword == "file" || keyword == "final") && w->size() == 3 && isArchiveKey((*w)[1]) &&
               recordNumber((*w)[2])) {
      std::string content;
      const Body body = scanner.take(static_cast<std::uint64_t>(*recordNumber((*w)[2])), &content);
      // Cut means the recording ends inside the bytes, so this record is dropped and reading
      // stops; NoLineEnd means the count and the bytes disagree, so it is not a recording.
      if (body == Body::Cut) break;
      if (body == Body::NoLineEnd) return std::nullopt;
      (keyword == "file" ? r.start : finalFiles)[(*w)[1]] = std::move(content);
    } else if (keyword == "slot" && w->size() == 3 && isSlotNumber(recordNumber((*w)[1])) && recordNumber((*w)[2])) {
      std::string content;
      const Body body = scanner.take(static_cast<std::uint64_t>(*recordNumber((*w)[2])), &content);
      if (body == Body::Cut) break;
      if (body == Body::NoLineEnd) return std::nullopt;
      // A slot given twice keeps its later bytes, as a repeated file or final key does.
      r.slotsAtStart[*recordNumber((*w)[1])] = std::move(content);
    } else if (keyword == "input" && w->size() == 2 && recordNumber((*w)[1])) {
      const auto count = static_cast<std::uint64_t>(*recordNumber((*w)[1]));
      const std::size_t before = r.input.size();
      // Counted passes the bytes over; Joined appends them to r.input.
      const Body body = scanner.take(count, kept == InputKept::Joined ? &r.input : nullptr);
      if (body == Body::Cut) {
        // Drops whatever part of the cut record take() may have appended: with 10 bytes joined
        // before it, r.input goes back to 10.
        r.input.resize(before);
        break;
      }
      if (body == Body::NoLineEnd) return std::nullopt;
      // inputBytes counts only whole records; RecordedInput replays exactly this many bytes.
      r.inputBytes += count;
    } else {
      // Any other line, including a known keyword with the wrong number of words or a number that
      // does not read, refuses the recording.
      return std::nullopt;
    }
  }
  // A read failure also ends the lines as None, so it is told apart here and refused rather than
  // kept as a cut recording.
  if (scanner.failed()) return std::nullopt;
  return r;
}

std::optional<Recording> parseRecording(std::string_view bytes) {
  RecordScanner scanner(readerOf(bytes));
  return readRecording(scanner, InputKept::Joined);
}

namespace {

// The line before a record's bytes: "KEYWORD ARGUMENT N\n".
std::string recordLine(std::string_view keyword, std::string_view argument, std::size_t count) {
  // Unlike recordWithBytes, the argument is always written: recordLine("slot", "3", 5) gives "slot
  // 3 5\n".
  std::string line(keyword);
  line += ' ';
  line += argument;
  line += ' ';
  line += std::to_string(count);
  line += '\n';
  return line;
}

// The head, piece by piece: the archive's files are not copied into one
// string, however large they are.
platform::FileResult writeHead(platform::OutputFile& out, const ArchiveFiles& start, const RecordedOptions& options,
                               const SlotFiles& slots) {
  std::string first(kRecordingFormat);
  first += ' ';
  first += std::to_string(kRecordingVersion);
  first += '\n';
  if (options.assist) first += "option assist\n";
  if (options.undo) first += "option undo\n";
  if (options.slots) first += "option slots\n";
  // Each later step runs only while r is ok, so the first failure is the one returned and nothing
  // is written after it.
  platform::FileResult r = out.append(first);
  for (const auto& [key, bytes] : start) {
    if (r.ok()) r = out.append(recordLine("file", key, bytes.size()));
    if (r.ok()) r = out.append(bytes);
    if (r.ok()) r = out.append("\n");
  }
  // The talent is not part of the head; talent() writes it later in the run.
  for (const auto& [n, bytes] : slots) {
    if (r.ok()) r = out.append(recordLine("slot", std::to_string(n), bytes.size()));
    if (r.ok()) r = out.append(bytes);
    if (r.ok()) r = out.append("\n");
  }
  if (r.ok()) r = out.flush();
  return r;
}

// A name beside `file` that no other file has: "." and its name, a number,
// ".tmp".
platform::FileResult createBeside(platform::OutputFile& out, const std::filesystem::path& file,
                                  std::filesystem::path& created) {
  // Up to 8 names are tried, each with a fresh random number. Only a name already taken leads to
  // another try; any other problem is returned at once, as is an eighth Exists.
  std::random_device seed;
  platform::FileResult r;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = ".";
    // For run.rec in games/, a try is games/.run.rec.<number>.tmp.
    name.append(file.filename().string()).append(".").append(std::to_string(seed())).append(".tmp");
    created = file.parent_path() / name;
    r = out.open(created, platform::OutputFile::Opening::New);
    if (r.problem != platform::FileProblem::Exists) break;
  }
  return r;
}

}  // namespace

platform::FileResult RecordingWriter::begin(const std::filesystem::path& file, const ArchiveFiles& start,
                                            const RecordedOptions& options, const SlotFiles& slots) {
  // resolvedPath follows a link, so both the file beside and the rename land next to the file it
  // points to.
  const std::filesystem::path target = platform::resolvedPath(file);
  std::filesystem::path beside;
  platform::FileResult r = createBeside(out_, target, beside);
  if (r.ok()) {
    r = writeHead(out_, start, options, slots);
    // The rename puts a whole head at the target in one step; the directory is flushed only after
    // the rename has succeeded.
    if (r.ok()) r = platform::renameFile(beside, target);
    if (r.ok()) {
      platform::flushDirectory(target.parent_path());
    } else {
      // On a failed write or rename, the file beside is closed and removed.
      out_.close();
      platform::removeFile(beside);
    }
  } else if ((r.problem == platform::FileProblem::AccessDenied || r.problem == platform::FileProblem::ReadOnly) &&
             platform::entryAt(target).kind == platform::EntryKind::File) {
    r = out_.open(target, platform::OutputFile::Opening::Replace);
    if (r.ok()) r = writeHead(out_, start, options, slots);
  }
  // Every later record depends on this.
  ok_ = r.ok();
  return r;
}

// A record that could not be written ends the recording there: what
// follows it would not read as the run.
void RecordingWriter::write(const std::string& record) {
  // Both the append and the flush must succeed; after a first failure ok_ stays false and every
  // later record, "end" included, is dropped.
  if (ok_) ok_ = out_.append(record).ok() && out_.flush().ok();
}

void RecordingWriter::talent(int drawn) {
  // talent(7) writes "talent 7\n".
  std::string record = "talent ";
  record += std::to_string(drawn);
  record += '\n';
  write(record);
}

void RecordingWriter::input(std::string_view bytes) { write(recordWithBytes("input", "", bytes)); }

void RecordingWriter::end(const ArchiveFiles& left) {
  std::string tail;
  // The final records and "end" go in one write, so they are appended and flushed together.
  for (const auto& [key, bytes] : left) tail += recordWithBytes("final", key, bytes);
  tail += "end\n";
  write(tail);
}

}  // namespace vm
